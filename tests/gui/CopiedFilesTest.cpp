// What a file manager puts on the clipboard when files are copied, and the UTF-8 check of names read from files.
#include "gui/CopiedFiles.h"
#include "gui/Utf8Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(CopiedFilesTest, TheFirstLineSaysCopyOrCutAndTheRestAreTheFiles)
{
    struct Case {
        const char* why;
        const char* text;
        std::vector<std::string> paths;
        std::optional<std::string> refused;
    } cases[] = {
        {"copied", "copy\nfile:///x/one\nfile:///x/two%20words", {"/x/one", "/x/two words"}, {}},
        {"cut files are copied too", "cut\nfile:///x/one\n", {"/x/one"}, {}},
        {"CR LF", "copy\r\nfile:///x/100%25\r\n", {"/x/100%"}, {}},
        {"nothing after the first line", "copy\n", {}, {}},
        {"a list without the first line", "file:///x/one\n", {"/x/one"}, {}},
        {"the word only counts on the first line", "file:///x/one\ncopy\n", {}, "copy"},
        {"a file of another kind refuses all", "copy\nfile:///x/one\nsftp://host/x/two\n", {}, "sftp://host/x/two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const gui::DroppedFiles files = gui::localFilesOfCopiedFiles(c.text);
        EXPECT_EQ(files.refused, c.refused);
        if (!c.refused) {
            EXPECT_EQ(files.paths, c.paths);
        }
    }
}

TEST(CopiedFilesTest, Utf8TextIsWellFormedAndHasNoNul)
{
    struct Case {
        std::string bytes;
        bool text;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},          // é
        {"\xF0\x9F\x98\x80", true},  // U+1F600, four bytes
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last there is
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {std::string("a\0b", 3), false},
        {"\x80", false}, // a continuation byte alone
        {"\xC3", false}, // cut short
        {"\xE2\x82", false},
        {"\xC1\xBF", false}, // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xBF\xBF", false}, // a surrogate
        {"\xFE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(gui::isUtf8Text(c.bytes), c.text);
    }
}

} // namespace
