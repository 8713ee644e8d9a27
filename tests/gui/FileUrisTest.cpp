// The file URIs other programs hand over on the clipboard: which become PC files and which refuse the list.
#include "gui/FileUris.h"
#include "gui/Utf8Text.h"
#include "text/Utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using ::testing::ElementsAre;

TEST(FileUrisTest, OnlyLocalFileUrisWithUtf8NamesAreFiles)
{
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    struct Case {
        std::string uri;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///home/me/a.txt", "/home/me/a.txt"},
        {"file:///home/me/two%20words.txt", "/home/me/two words.txt"},
        {"file:///home/me/100%25.txt", "/home/me/100%.txt"},
        {"file:///home/me/%C3%A9t%C3%A9.txt", "/home/me/été.txt"},
        {"file:///home/me/été.txt", "/home/me/été.txt"}, // unescaped UTF-8, as some programs write it
        {"FILE:///x", "/x"},
        {"file://localhost/x", "/x"},
        {"file://" + std::string(host) + "/x", "/x"},
        {"file:/x", "/x"},
        {"file://elsewhere.example/x", std::nullopt}, // another machine's file
        {"http://example.com/a.txt", std::nullopt},
        {"sftp:///home/me/a.txt", std::nullopt},
        {"trash:///a.txt", std::nullopt},
        {"file:relative.txt", std::nullopt},
        {"file://", std::nullopt},
        {"file:///a%", std::nullopt},   // an escape cut short
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt}, // not hexadecimal
        {"file:///a%00b", std::nullopt}, // NUL cannot be in a name
        {"file:///a%FF.txt", std::nullopt}, // not UTF-8 once decoded
        {"file:///a%C3(.txt", std::nullopt},
        {"file:///a%ED%A0%80", std::nullopt}, // a surrogate written as UTF-8
        {"file:///a%C0%AF", std::nullopt},    // an overlong "/"
        {"file:///a?b=1", std::nullopt},
        {"file:///a#b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(gui::localFileOfUri(c.uri), c.path);
    }
}

TEST(FileUrisTest, ListsGiveTheirFilesInOrderOrRefuseAtTheFirstUriThatIsNotALocalFile)
{
    const gui::FileUriList uriList =
        gui::filesOfUriList("# from a file manager\r\nfile:///a%20b\r\n\r\nfile:///c;d\r\nfile:///e\"f\"\n");
    EXPECT_THAT(uriList.paths, ElementsAre("/a b", "/c;d", "/e\"f\""));
    EXPECT_EQ(uriList.refused, std::nullopt);

    const gui::FileUriList copied = gui::filesOfCopiedFiles("copy\nfile:///x/one\nfile:///x/two");
    EXPECT_THAT(copied.paths, ElementsAre("/x/one", "/x/two"));
    EXPECT_EQ(copied.refused, std::nullopt);
    // Cut files are copied too; the first line is the only one that can say so.
    EXPECT_THAT(gui::filesOfCopiedFiles("cut\nfile:///x/one\n").paths, ElementsAre("/x/one"));
    EXPECT_EQ(gui::filesOfCopiedFiles("file:///x/one\ncopy\n").refused, "copy");

    const gui::FileUriList mixed = gui::filesOfUriList("file:///ok\r\nhttps://example.com/x\r\nsmb://server/y\r\n");
    EXPECT_EQ(mixed.refused, "https://example.com/x");
    EXPECT_TRUE(gui::filesOfCopiedFiles("copy\n").paths.empty());

    EXPECT_EQ(Lang::Platform::toUtf8(gui::refusedUriText("https://example.com/x")),
              "Only local files can be dropped: https://example.com/x");
}

TEST(FileUrisTest, Utf8TextIsWellFormedAndHasNoNul)
{
    struct Case {
        std::string bytes;
        bool text;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},         // é
        {"\xF0\x9F\x98\x80", true}, // U+1F600, four bytes
        {"\xF4\x8F\xBF\xBF", true}, // U+10FFFF, the last there is
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {std::string("a\0b", 3), false},
        {"\x80", false},             // a continuation byte alone
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},
        {"\xC1\xBF", false},         // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xBF\xBF", false},     // a surrogate
        {"\xFE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(gui::isUtf8Text(c.bytes), c.text);
    }
}

} // namespace
