// Which entries of a dropped `text/uri-list` are local files, and the names they decode to.
#include "gui/UriList.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

TEST(UriListTest, LocalFileUrisDecodeToTheirNames)
{
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    } cases[] = {
        {"file:///home/a/notes.txt\r\n", {"/home/a/notes.txt"}},
        {"file:///tmp/with%20space/100%25%20sure\r\nfile://localhost/tmp/b\r\n", {"/tmp/with space/100% sure", "/tmp/b"}},
        {"FILE://LocalHost/tmp/x", {"/tmp/x"}},                  // scheme and host in any case, no last line end
        {"# dragged from somewhere\r\n\r\nfile:///tmp/x\n", {"/tmp/x"}}, // comments, empty lines, a bare LF
        {"file:///tmp/Gr%C3%BC%C3%9Fe", {"/tmp/Grüße"}},
        {"file:///tmp/Grüße", {"/tmp/Grüße"}},                   // raw UTF-8, as some programs send it
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const gui::DroppedFiles dropped = gui::localFilesOf(c.list);
        EXPECT_FALSE(dropped.refused);
        EXPECT_EQ(dropped.paths, c.paths);
    }
}

TEST(UriListTest, AnEntryThatIsNotALocalFileRefusesTheWholeDrop)
{
    struct Case {
        const char* list;
        const char* refused;
    } cases[] = {
        {"file:///tmp/a\r\nhttp://example.com/b\r\n", "http://example.com/b"},
        {"file://server/share/a", "file://server/share/a"}, // another machine's file
        {"file:/tmp/a", "file:/tmp/a"},                     // no host part at all
        {"/tmp/a", "/tmp/a"},
        {"file:///tmp/%zz", "file:///tmp/%zz"},           // a broken escape
        {"file:///tmp/a%2", "file:///tmp/a%2"},
        {"file:///tmp/%FF%FE", "file:///tmp/%FF%FE"},     // not UTF-8
        {"file:///tmp/%C0%AF", "file:///tmp/%C0%AF"},     // an overlong "/"
        {"file:///tmp/%ED%A0%80", "file:///tmp/%ED%A0%80"}, // a surrogate
        {"file:///tmp/a%00b", "file:///tmp/a%00b"},
        {"file://", "file://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const gui::DroppedFiles dropped = gui::localFilesOf(c.list);
        ASSERT_TRUE(dropped.refused);
        EXPECT_EQ(*dropped.refused, c.refused);
        EXPECT_TRUE(dropped.paths.empty());
    }
}

TEST(UriListTest, AFileUriEscapesWhatAUriCannotHoldAndDecodesBack)
{
    EXPECT_EQ(gui::fileUriOf("/tmp/a b/100%/Grü#?.txt"), "file:///tmp/a%20b/100%25/Gr%C3%BC%23%3F.txt");
    const std::string path = "/tmp/x y/ä%;\\";
    EXPECT_EQ(gui::localFilesOf(gui::fileUriOf(path)).paths, std::vector<std::string>{path});
}

} // namespace
} // namespace guitest
