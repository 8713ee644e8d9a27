// What the window remembers between runs: the settings file as it is read and written, and two windows
// one after the other on the same phone, the second one opening as the first one closed.
#include "WindowFixture.h"

#include "gui/WindowSettings.h"
#include "host/core/ViewDriver.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "text/Utf8.h"

#include <gmock/gmock.h>

#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include <cstdlib>

namespace guitest {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::UnorderedElementsAre;

// Table-driven: each row writes one file and lists what must be read from it. An unusable line
// costs only its own value, so "colour=red" between a width and a height leaves 640 and 480 both
// read.
TEST(WindowSettingsFileTest, EachValueIsTakenOnlyWhenItIsUsable)
{
    const TempFolder folder("settings-file");
    const std::filesystem::path file = folder.path() / "window.conf";
    struct Case {
        const char* why;
        std::string text;
        // Rows are positional: width, height, splitter, view, folder. An empty optional says that
        // the reader must report nothing for that name, which is different from reporting zero.
        std::optional<int> width, height, splitter, view;
        std::optional<std::string> folder;
    } cases[] = {
        {"all of it", "width=800\nheight=500\nsplitter=250\nview=3\nfolder=docs/old\n", 800, 500, 250, 3, "docs/old"},
        {"comments, blank lines, CR LF and unknown names", "# x\n\r\nwidth=640\r\ncolour=red\nheight=480\n", 640, 480, {}, {}, {}},
        {"garbage", "\x01\xff\xfe binary ===\n=\nwidth\nheight=abc\nsplitter= 200\nview=-1\n", {}, {}, {}, {}, {}},
        {"truncated in the middle of a name", "width=900\nheight=600\nspli", 900, 600, {}, {}, {}},
        {"truncated in the middle of a number", "width=900\nheight=6", 900, 6, {}, {}, {}},
        {"numbers beyond any screen or int", "width=99999999999999999999\nheight=100001\nsplitter=4294967296\n", {}, {}, {}, {}, {}},
        {"zero and negative sizes", "width=0\nheight=-5\n", {}, {}, {}, {}, {}},
        {"a view the list does not have", "view=4\n", {}, {}, {}, {}, {}},
        {"trailing text after a number", "width=800px\nsplitter=12 \n", {}, {}, {}, {}, {}},
        {"a folder that is not UTF-8", "folder=docs\xc3(\n", {}, {}, {}, {}, {}},
        {"an empty folder", "folder=\n", {}, {}, {}, {}, {}},
        {"a folder with spaces, percent signs and non-ASCII letters", "folder=Mes fichiers/100% été\n", {}, {}, {}, {},
         "Mes fichiers/100% été"},
        {"the last of a repeated name", "width=700\nwidth=710\n", 710, {}, {}, {}, {}},
    };
    // Reading checks values, not whether they make sense on a screen: a file cut off after
    // "height=6" yields 6, and fitting to the screen is a separate step, tested further down. In
    // the folder row, byte C3 opens a two-byte UTF-8 sequence that "(" cannot complete, so the
    // folder is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one path, so each write has to replace the text of the case before it.
        writeFile(file, c.text);
        const gui::WindowSettings read = gui::readWindowSettings(file);
        // Two optionals are equal when both are empty or both hold the same value, so a refused
        // width that came back as 0 would fail here.
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
        EXPECT_EQ(read.splitter, c.splitter);
        EXPECT_EQ(read.listView, c.view);
        EXPECT_EQ(read.folder, c.folder);
    }

    std::filesystem::remove(file);
    const gui::WindowSettings missing = gui::readWindowSettings(file);
    // The optionals are tested for presence, not for value. With no file at all the reader gives
    // empty settings and needs no special handling by its caller.
    EXPECT_FALSE(missing.width || missing.height || missing.splitter || missing.listView || missing.folder);
    // A folder where the file should be is not a file.
    std::filesystem::create_directories(file);
    // The file removed above freed the name for this folder. Opening or reading a folder fails
    // differently from a missing file, and must still end in empty settings.
    EXPECT_FALSE(gui::readWindowSettings(file).width);
}

// Covers both outcomes of a write: nullopt when the settings are on disk, or a text with the
// reason when they are not.
TEST(WindowSettingsFileTest, WritingReplacesTheFileWholeAndReadsBackTheSame)
{
    const TempFolder folder("settings-write");
    const std::filesystem::path file = folder.path() / "kivexp" / "window.conf";
    // The stale values differ from the ones written below, so a write that silently did nothing
    // would show up when the file is read back.
    writeFile(file, "width=1\nfolder=stale\n");
    gui::WindowSettings settings;
    settings.width = 1024;
    settings.height = 700;
    settings.splitter = 333;
    settings.listView = 2;
    settings.folder = "Mes fichiers/100% été";
    EXPECT_EQ(gui::writeWindowSettings(file, settings), std::nullopt);
    const gui::WindowSettings read = gui::readWindowSettings(file);
    // Optional(1024) matches only an optional that holds a value, so a missing width fails here
    // rather than being dereferenced.
    EXPECT_THAT(read.width, Optional(1024));
    EXPECT_THAT(read.height, Optional(700));
    EXPECT_THAT(read.splitter, Optional(333));
    EXPECT_THAT(read.listView, Optional(2));
    EXPECT_THAT(read.folder, Optional(std::string("Mes fichiers/100% été")));
    // No temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    // ElementsAre wants exactly this one name, so any extra file in the folder fails the test.
    EXPECT_THAT(names, ElementsAre("window.conf"));

    // A folder that cannot be made (a file stands where it would go): a reason, and nothing written.
    const std::filesystem::path blocked = folder.path() / "plain-file" / "kivexp" / "window.conf";
    // A path that runs through a regular file cannot be created even with full rights, so the
    // failure does not depend on who runs the test.
    writeFile(folder.path() / "plain-file", "not a folder");
    const std::optional<std::string> failure = gui::writeWindowSettings(blocked, settings);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, ::testing::HasSubstr("plain-file"));
    EXPECT_EQ(readFile(folder.path() / "plain-file"), "not a folder");
}

// Order of choice: an absolute XDG_CONFIG_HOME, then .config under HOME, then an empty path when
// neither is available.
TEST(WindowSettingsFileTest, TheFileIsInTheConfigFolderTheEnvironmentNames)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The text behind a getenv pointer may change once setenv is called, so it is copied first.
    // The pointers themselves are used later only to tell whether the variable was set.
    const std::string savedConfig = config ? config : "";
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/kiv-config", 1);
    EXPECT_EQ(gui::windowSettingsFile(), "/tmp/kiv-config/kivexp/window.conf");
    // A relative folder is not one the environment may name; the home's is taken.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/person", 1);
    EXPECT_EQ(gui::windowSettingsFile(), "/home/person/.config/kivexp/window.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(gui::windowSettingsFile(), "/home/person/.config/kivexp/window.conf");
    ::unsetenv("HOME");
    // An empty path is the answer for "nowhere to keep settings", so callers have to be ready for
    // it.
    EXPECT_EQ(gui::windowSettingsFile(), "");
    // A variable that was unset is unset again rather than left as an empty string. The checks
    // above are all EXPECT, which do not leave the test, so a failed one still reaches this
    // restoring.
    config ? ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

// Width and height are limited separately, first up to the smallest window and then down to the
// screen: 10 by 6 grows to 320 by 240, and 5000 by 4000 shrinks to 1280 by 900.
TEST(WindowSettingsFileTest, SizesAreFittedToTheScreen)
{
    const gui::WindowSize screen{1280, 900};
    EXPECT_EQ(gui::fittedToScreen({800, 500}, screen), (gui::WindowSize{800, 500}));
    EXPECT_EQ(gui::fittedToScreen({5000, 4000}, screen), (gui::WindowSize{1280, 900}));
    EXPECT_EQ(gui::fittedToScreen({10, 6}, screen), (gui::WindowSize{320, 240}));
    // A screen smaller than the smallest window: the screen wins.
    EXPECT_EQ(gui::fittedToScreen({800, 500}, {300, 200}), (gui::WindowSize{300, 200}));
}

// Runs the window twice in one test. The first window is the base fixture's frame(); closeWindow
// ends it and reopen makes the second, which picks up what the first one left in settingsFile().
class RememberedWindowTest : public WindowTest {
protected:
    // Has to follow gui::windowSettingsFile, which appends the same folder and file name to the
    // config folder.
    std::filesystem::path settingsFile() const { return config() / "kivexp" / "window.conf"; }
    host::ViewDriver views(gui::MainFrame& window) { return host::ViewDriver(window.host().control().window()); }
    // The path comes from the model's tree, not from the widget. It has no leading slash below the
    // root ("docs/old"), while the root itself is "/"; treeItem takes the form with the slash.
    std::string treeSelection(gui::MainFrame& window)
    {
        const host::ViewDriver driver = views(window);
        return Lang::Platform::toUtf8(driver.treePath(driver.tree().GetSelectedItem()));
    }
    // Goes through the control's call-by-name interface, where a number may come back as a 16-bit
    // or a longer integer; the variant's type decides which accessor is used.
    long property(gui::MainFrame& window, const char16_t* name)
    {
        const host::MemberResult result = window.host().control().call(name, {});
        return result.value.vt() == com::VT_I2 ? result.value.asShort() : result.value.asLong();
    }

    // Closes the test's window as the person does, which keeps its settings.
    void closeWindow()
    {
        frame().Close();
        // wx deletes a closed top-level window later, from its event loop, so the test has to keep
        // the loop running until the list of windows is empty.
        ASSERT_TRUE(settle([] { return wxTopLevelWindows.empty(); })) << "the window did not close";
        // The frame has been deleted by now, so the fixture must let go of it, and a test may not
        // use frame() after this.
        forgetFrame();
    }

    // A second run of the window: opened like the first, not placed by the test, and started.
    gui::MainFrame& reopen()
    {
        second_ = new gui::MainFrame(options(), KIVEXP_MODULE); // a top-level window: wx deletes it after Destroy
        second_->Show();
        // The window is started only once it is on screen. These are EXPECT checks because a
        // function that returns a reference cannot use ASSERT; the reference is returned even when
        // one of them fails.
        EXPECT_TRUE(settle([this] { return second_->IsShownOnScreen(); }));
        settleBriefly();
        EXPECT_TRUE(second_->start());
        settleBriefly();
        return *second_;
    }

    void TearDown() override
    {
        // A second window still open is destroyed here, and the loop runs until wx has really
        // deleted it, before the base fixture takes down what it set up.
        if (second_) {
            second_->Destroy();
            settle([] { return wxTopLevelWindows.empty(); });
        }
        WindowTest::TearDown();
    }

    // Not owned. Null until reopen, and to be set back to null by a test whose second window has
    // closed itself, or TearDown would call into a deleted object.
    gui::MainFrame* second_ = nullptr;
};

TEST_F(RememberedWindowTest, TheNextWindowOpensWithTheSizeSplitterViewAndFolderOfTheLastOne)
{
    // Small enough for the test's screen, since a remembered size beyond it would be cut when the
    // next window opens.
    frame().SetSize(820, 560);
    settleBriefly();
    const wxTreeItemId docs = treeItem("/docs");
    clickAt(tree(), treePoint(docs));
    tree().Expand(docs);
    // The child has to be in the tree before its position can be asked for, so the click on it
    // waits for this.
    ASSERT_TRUE(settle([&] { return treeItem("/docs/old").IsOk(); }));
    clickAt(tree(), treePoint(treeItem("/docs/old")));
    ASSERT_TRUE(settle([&] { return treeSelection(frame()) == "docs/old"; }));
    // Two pixels to the left of the list lies on the band between tree and list. A first run puts
    // the splitter at 160, so dragging it 150 pixels to the right should leave it near 310, above
    // the 300 asked for below.
    const int band = list().GetRect().GetLeft() - 2;
    dragFrom(frame().panel(), {band, 200}, {band + 150, 200});
    const long splitter = property(frame(), u"SplitterPos");
    ASSERT_GT(splitter, 300) << "a drag reaches positions beyond the property's own range";
    (void)frame().host().control().call(u"ViewList", {});
    // View 3 is not the first-run view, which is 1, so finding 3 in the next window shows that it
    // was restored.
    ASSERT_EQ(property(frame(), u"GetListState"), 3);
    closeWindow();
    ASSERT_TRUE(std::filesystem::exists(settingsFile()));

    gui::MainFrame& next = reopen();
    EXPECT_EQ(next.GetSize(), wxSize(820, 560));
    EXPECT_EQ(property(next, u"SplitterPos"), splitter);
    EXPECT_EQ(property(next, u"GetListState"), 3);
    EXPECT_EQ(treeSelection(next), "docs/old");
    std::vector<std::string> shown;
    for (long row = 0; row < next.panel().list().GetItemCount(); ++row)
        shown.push_back(next.panel().list().GetItemText(row, 0).utf8_string());
    EXPECT_THAT(shown, ElementsAre("x.txt"));
    // The list on screen and the list in the model must agree on the number of rows, or the
    // restored folder was shown by only one of them.
    EXPECT_EQ(next.panel().list().GetItemCount(), views(next).list().GetItemCount());
}

TEST_F(RememberedWindowTest, AFolderThePhoneNoLongerHasAndSizesBeyondTheScreenOpenAsOnAFirstRun)
{
    // Closing writes the settings, so it has to come before the file is replaced, or it would
    // overwrite the text below.
    closeWindow();
    // "splitter=x" and "view=9" already fail when the file is read, but "docs/gone" is a
    // well-formed folder and can only turn out to be missing when the phone's folders are looked
    // up.
    writeFile(settingsFile(), "width=90000\nheight=70000\nfolder=docs/gone\nsplitter=x\nview=9\n");
    gui::MainFrame& next = reopen();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(next.GetSize().GetWidth(), screen.width);
    EXPECT_LE(next.GetSize().GetHeight(), screen.height);
    // From here on, the first-run values: the root folder, the splitter at 160 and view 1.
    EXPECT_EQ(treeSelection(next), "/");
    EXPECT_EQ(property(next, u"SplitterPos"), 160);
    EXPECT_EQ(property(next, u"GetListState"), 1);
    std::vector<std::string> shown;
    for (long row = 0; row < next.panel().list().GetItemCount(); ++row)
        shown.push_back(next.panel().list().GetItemText(row, 0).utf8_string());
    EXPECT_THAT(shown, UnorderedElementsAre("docs", "music", "readme.txt"));
}

TEST_F(RememberedWindowTest, AConfigFolderThatCannotBeWrittenLetsTheWindowCloseWithoutABox)
{
    // The first window closes while the config folder can still be written, so only the second one
    // meets the blocked folder.
    closeWindow();
    // A file where the folder would be: nothing can be made there, whoever runs the test.
    writeFile(config() / "blocked", "a file");
    ::setenv("XDG_CONFIG_HOME", (config() / "blocked").c_str(), 1);
    gui::MainFrame& next = reopen();
    bool boxShown = false;
    next.Close();
    const bool closed = settle([&] {
        // Each pass of the wait also looks for a message box among the top-level windows. The flag
        // is never cleared, so a box that came and went between two passes of the loop body's
        // later checks still counts once seen.
        for (wxWindow* window : wxTopLevelWindows)
            boxShown = boxShown || dynamic_cast<wxGenericMessageDialog*>(window) != nullptr;
        return wxTopLevelWindows.empty();
    });
    EXPECT_TRUE(closed) << "the window did not close";
    // A closed window has been deleted by wx, so TearDown must not destroy it again. One that
    // failed to close stays in second_ and is cleaned up there.
    if (closed)
        second_ = nullptr;
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(readFile(config() / "blocked"), "a file");
}

} // namespace
} // namespace guitest
