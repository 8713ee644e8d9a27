// The main window as a person uses it: the tree and the list, the headings, the splitter, the keys, the
// menus and the message boxes, checked against the phone's folder, the control's models and the widgets.
#include "WindowFixture.h"

#include "ScreenGrab.h"

#include "gui/ConfirmReplace.h"
#include "gui/WindowDesktop.h"
#include "host/core/ViewDriver.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "text/Utf8.h"

#include <gmock/gmock.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <chrono>
#include <set>

namespace guitest {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The control's models speak UTF-16, while the expectations here are UTF-8.
std::string narrow(const std::u16string& text) { return Lang::Platform::toUtf8(text); }

// Looks at the window from both sides: tree() and list() are the native widgets, while views() and
// modelSelection() read the models inside the control. Many tests act on a widget and then check
// that the model followed, or the other way round.
class MainWindowTest : public WindowTest {
protected:
    host::ViewDriver views() { return host::ViewDriver(frame().host().control().window()); }
    // The path of the directory the control's tree selected, from the root ("/docs").
    std::string modelSelection()
    {
        // The root's path already is "/"; the others come without a leading slash, so "docs"
        // becomes "/docs".
        const std::string path = narrow(views().treePath(views().tree().GetSelectedItem()));
        return path == "/" ? path : "/" + path;
    }

    // Clicks the native item and waits until the control's own tree has selected the directory, so
    // that a caller can read the list next. A failed ASSERT leaves only this helper: the failure
    // is recorded, but the calling test runs on.
    void openDirectory(const std::string& path)
    {
        const wxTreeItemId item = treeItem(path);
        ASSERT_TRUE(item.IsOk()) << "the tree shows no " << path;
        clickAt(tree(), treePoint(item));
        ASSERT_TRUE(settle([&] { return modelSelection() == path; })) << "the control did not select " << path;
    }

    long splitterPosition()
    {
        const host::MemberResult position = frame().host().control().call(u"SplitterPos", {});
        return position.value.asLong();
    }

    // Answers every message box with `button`, keeping what each said.
    void answerMessageBoxes(const std::string& button, std::vector<std::string>& texts)
    {
        // The handler holds `texts` by reference and is armed again after each box, so the vector
        // must outlive the last handler that can still run.
        whenShown("message-box", [this, button, &texts](wxWindow& box) {
            texts.push_back(static_cast<wxMessageDialogBase&>(box).GetMessage().utf8_string());
            screenshot("message-box-" + std::to_string(texts.size()));
            clickButton(box, button);
            answerMessageBoxes(button, texts); // the next box, if one comes
        });
    }

    // A member and not a local, because the context menu test arms its message box handler from
    // inside another callback that captures only `this`.
    std::vector<std::string> asked_;

    bool menuEnabled(const char* text)
    {
        wxMenuBar* bar = frame().GetMenuBar();
        // An entry that the Phone menu does not have counts as disabled.
        const int id = bar->FindMenuItem("Phone", text);
        return id != wxNOT_FOUND && bar->IsEnabled(id);
    }
};

TEST_F(MainWindowTest, TheTreeShowsThePhoneAndAClickedDirectoryFillsTheList)
{
    const wxTreeItemId root = treeItem("/");
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree().GetItemText(root).utf8_string(), "/");
    std::vector<std::string> top;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree().GetFirstChild(root, cookie); child.IsOk(); child = tree().GetNextChild(root, cookie))
        top.push_back(tree().GetItemText(child).utf8_string());
    // ElementsAre checks the order too, and that readme.txt, which the list does show, gets no
    // item in the tree.
    EXPECT_THAT(top, ElementsAre("docs", "music"));
    EXPECT_THAT(listNames(), UnorderedElementsAre("docs", "music", "readme.txt"));

    openDirectory("/docs");
    EXPECT_EQ(tree().GetItemText(tree().GetSelection()).utf8_string(), "docs");
    // The expected names are read from the host directory that stands for the phone, so the list
    // is checked against the disk. Sets are compared because directory_iterator promises no order.
    std::set<std::string> onPhone;
    for (const auto& entry : std::filesystem::directory_iterator(phone() / "docs"))
        onPhone.insert(entry.path().filename().string());
    const std::vector<std::string> shown = listNames();
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), onPhone);
    EXPECT_EQ(list().GetItemCount(), views().list().GetItemCount());
    screenshot("explore");

    // A branch's native items are made when the person first opens it, with the button the model's
    // children give it; the model's tree expands with it.
    const wxTreeItemId docs = treeItem("/docs");
    EXPECT_TRUE(tree().ItemHasChildren(docs));
    EXPECT_EQ(tree().GetChildrenCount(docs), 0u);
    EXPECT_FALSE(tree().ItemHasChildren(treeItem("/music")));
    wxRect row;
    ASSERT_TRUE(tree().GetBoundingRect(docs, row, false));
    int flags = 0;
    // The button's place is searched for: from the right edge of the item's row the point walks
    // left a pixel at a time until the hit test reports the button. The comma makes HitTest fill
    // `flags` before they are read, and x reaching 0 ends the walk if there is no button.
    wxPoint button{row.x + row.width - 1, row.y + row.height / 2};
    while (button.x > 0 && (tree().HitTest(button, flags), !(flags & wxTREE_HITTEST_ONITEMBUTTON)))
        --button.x;
    clickAt(tree(), button);
    ASSERT_TRUE(settle([&] { return treeItem("/docs/old").IsOk(); })) << "opening docs made no item for old";
    EXPECT_NE(views().tree().GetItemState(views().treeItem(u"docs"), ui::TVIS_EXPANDED), 0u);
    EXPECT_TRUE(tree().IsExpanded(docs));
    // Opening the branch by its button leaves the selection where the earlier click put it.
    EXPECT_EQ(modelSelection(), "/docs");
    screenshot("explore-expanded");
}

TEST_F(MainWindowTest, ClickingTheSizeHeadingSortsTheFilesUpThenDown)
{
    openDirectory("/docs");
    // Leaves out the directory old, so the expectations hold wherever the sort places directories.
    const auto fileOrder = [this] {
        std::vector<std::string> files;
        for (const std::string& name : listNames())
            if (name != "old")
                files.push_back(name);
        return files;
    };
    clickAt(list(), headerPoint(1));
    EXPECT_THAT(fileOrder(), ElementsAre("a.txt", "notes.txt", "big.bin")); // 5, 120 and 3000 bytes
    screenshot("sorted-by-size");
    // A second click on the same heading turns the order round: 3000, 120, then 5 bytes.
    clickAt(list(), headerPoint(1));
    EXPECT_THAT(fileOrder(), ElementsAre("big.bin", "notes.txt", "a.txt"));
    // The widget's rows are the model's, in the model's order.
    for (int row = 0; row < views().list().GetItemCount(); ++row)
        EXPECT_EQ(list().GetItemText(row, 0).utf8_string(), narrow(views().list().GetItemText(row, 0)));
}

TEST_F(MainWindowTest, DraggingTheSplitterMovesTheControlsSplitterAndBothViews)
{
    const long before = splitterPosition();
    const wxRect treeBefore = tree().GetRect();
    // Two pixels left of the list lies the band between the views, so the drag starts on the panel
    // itself and not on the tree or the list.
    const int band = list().GetRect().GetLeft() - 2;
    dragFrom(frame().panel(), {band, 200}, {band + 120, 200});
    const long after = splitterPosition();
    // Four pixels of play either way: from a position of 200, anything from 316 to 324 passes.
    EXPECT_NEAR(after, before + 120, 4);
    // The views stand where the control's layout now puts them.
    const ui::RECT treeModel = views().tree().windowRect();
    const ui::RECT listModel = views().list().windowRect();
    EXPECT_EQ(tree().GetRect().GetWidth(), treeModel.right - treeModel.left);
    EXPECT_EQ(list().GetRect().GetLeft(), listModel.left);
    // The comparisons with the model would also hold if nothing had moved, so the width is
    // compared with the one from before the drag as well.
    EXPECT_GT(tree().GetRect().GetWidth(), treeBefore.GetWidth() + 100);
    screenshot("splitter");
}

TEST_F(MainWindowTest, CtrlASelectsEveryRowAndTheStatusBarCountsThem)
{
    openDirectory("/docs");
    clickAt(list(), listPoint(listRow("a.txt")));
    EXPECT_THAT(selectedNames(), ElementsAre("a.txt"));
    EXPECT_EQ(statusText(1), "1 selected, 5 bytes");
    pressKey('A', wxMOD_CONTROL);
    EXPECT_THAT(selectedNames(), UnorderedElementsAre("a.txt", "big.bin", "notes.txt", "old"));
    EXPECT_EQ(views().list().GetSelectedCount(), 4u);
    // The three files make 3000 + 120 + 5 = 3125 bytes; the directory old counts as a row but adds
    // no bytes.
    EXPECT_EQ(statusText(1), "4 selected, 3125 bytes");
    screenshot("select-all");
}

TEST_F(MainWindowTest, MenusFollowTheOperationsTheControlAllows)
{
    openDirectory("/docs");
    clickAt(list(), listPoint(listRow("notes.txt")));
    struct Case {
        const char* entry;
        std::uint32_t bit;
    } cases[] = {
        {"Copy from phone...", 0x010}, {"Open", 0x004},       {"Delete", 0x008},
        {"Properties...", 0x020},      {"Reset phone", 0x080}, {"Up one level", 0x040},
    };
    // The menu is compared with the mask the control gives, not with a fixed list of enabled
    // entries. The two checks that follow pin one bit that is set and one that is clear, so the
    // loop is sure to meet an enabled and a disabled entry.
    const std::uint32_t allowed = frame().allowedOperations();
    EXPECT_TRUE(allowed & 0x010) << "a selected file can be copied from the phone";
    EXPECT_FALSE(allowed & 0x080) << "the control did not take the phone offline";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(menuEnabled(c.entry), (allowed & c.bit) != 0);
    }
    // Nothing selected in the list: nothing to copy.
    const wxPoint lastRow = listPoint(list().GetItemCount() - 1);
    // Sixty pixels below the last row is empty space in the list, and a click there drops the
    // selection.
    clickAt(list(), {lastRow.x, lastRow.y + 60});
    EXPECT_THAT(selectedNames(), ElementsAre());
    EXPECT_FALSE(frame().allowedOperations() & 0x010);
    EXPECT_FALSE(menuEnabled("Copy from phone..."));
}

TEST_F(MainWindowTest, DeleteAsksAndRemovesTheDirectoryWithItsContentsFromThePhone)
{
    openDirectory("/docs");
    clickAt(list(), listPoint(listRow("old")));
    std::vector<std::string> asked;
    // Armed before the key is pressed, because the box that the key brings up waits for a button.
    answerMessageBoxes("Yes", asked);
    pressKey(WXK_DELETE);
    ASSERT_TRUE(settle([&] { return !std::filesystem::exists(phone() / "docs" / "old"); })) << "old is still on the phone";
    EXPECT_THAT(asked, ElementsAre("The directory docs/old contains subdirectories and/or files.  Do you wish to "
                                   "delete the directory and all the items it contains?"));
    EXPECT_TRUE(std::filesystem::exists(phone() / "docs" / "a.txt"));
    // The directory can be gone from the disk before the list has been refreshed, so the row gets
    // a wait of its own. Its result is not used, as the next line checks the row.
    settle([&] { return listRow("old") < 0; });
    EXPECT_EQ(listRow("old"), -1);
    // The status bar says the control's last DebugMessage.
    std::string last;
    // Events are logged as a name, a space and the text. "DebugMessage " is 13 characters long, so
    // substr(13) is the message, and running through to the end keeps the last one.
    for (const std::string& event : frame().host().events().events())
        if (event.rfind("DebugMessage ", 0) == 0)
            last = event.substr(13);
    EXPECT_FALSE(last.empty());
    EXPECT_EQ(statusText(0), last);
    EXPECT_FALSE(treeItem("/docs/old").IsOk());
    screenshot("deleted");
}

TEST_F(MainWindowTest, TheViewMenuShowsTheListInEachOfItsFourViews)
{
    openDirectory("/docs");
    // `listState` is the control's own number for the view and does not follow the order of the
    // cases: Details is 1, Small icons 2 and List 3.
    struct Case {
        const char* entry;
        long style;
        short listState;
    } cases[] = {
        {"Large icons", wxLC_ICON, 0},
        {"Small icons", wxLC_SMALL_ICON, 2},
        {"List", wxLC_LIST, 3},
        {"Details", wxLC_REPORT, 1},
    };
    wxMenuBar* bar = frame().GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const int id = bar->FindMenuItem("View", c.entry);
        ASSERT_NE(id, wxNOT_FOUND);
        // The command goes straight to the frame's handlers under the entry's id, so no menu has
        // to open on the screen.
        wxCommandEvent chosen(wxEVT_MENU, id);
        frame().GetEventHandler()->ProcessEvent(chosen);
        settleBriefly();
        EXPECT_EQ(frame().host().control().call(u"GetListState", {}).value.asShort(), c.listState);
        EXPECT_TRUE(list().HasFlag(c.style));
        EXPECT_TRUE(bar->IsChecked(id));
        // The directory old and the three files; a change of view must neither lose nor repeat
        // rows.
        EXPECT_EQ(list().GetItemCount(), 4);
        screenshot(std::string("view-") + c.entry);
        // The rows are still the person's to click in every view.
        clickAt(list(), listPoint(listRow("notes.txt")));
        EXPECT_THAT(selectedNames(), ElementsAre("notes.txt"));
    }
}

TEST_F(MainWindowTest, APopupMenuLetsThePersonChooseOnlyWhatIsNotGrayed)
{
    // A desktop made by the test over the same frame, so that the popup can be driven with the
    // test's own menu and its return value read directly.
    gui::WindowDesktop desktop(&frame(), [] {}, [] { return gui::confirmReplace(nullptr); });
    ui::Menu menu;
    menu.appendCommand(u"&Alpha", 11).appendCommand(u"&Beta", 12).appendCommand(u"&Gamma", 13);
    menu.enableItem(11, ui::MF_GRAYED);
    // Where the person clicks, from the pointer, where the menu opens: its entries stand one below the other.
    struct Case {
        const char* name;
        // The entries are 25 pixels apart: 16, 41 and 66 below the pointer for Alpha, Beta and
        // Gamma.
        std::vector<wxPoint> clicks;
        // The command id that trackPopupMenu returns, or 0 when the menu closes without a choice.
        ui::UINT chosen;
    } cases[] = {
        {"Beta", {{40, 41}}, 12},
        {"Gamma", {{40, 66}}, 13},
        {"the grayed Alpha, then beside the menu", {{40, 16}, {-100, -100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, since the clicks of the case before have moved the pointer and
        // the offsets count from where it now stands.
        const wxPoint pointer = wxGetMousePosition();
        // trackPopupMenu returns only when the menu has closed, so the clicks are armed first and
        // run while it waits.
        whenShownAfter(std::chrono::steady_clock::now(), [this, pointer, clicks = c.clicks] {
            screenshot("popup-menu");
            // A click on the grayed Alpha chooses nothing, so its case has a second click, up and
            // to the left of the menu, to close it.
            for (const wxPoint& offset : clicks)
                clickOnScreen(pointer + offset);
        });
        EXPECT_EQ(desktop.trackPopupMenu(menu, 0, 0, 0), c.chosen);
        EXPECT_TRUE(answered());
    }
}

TEST_F(MainWindowTest, TheListsRightClickMenuDeletesTheFileUnderThePointer)
{
    openDirectory("/docs");
    // The control's menu opens at the pointer; the person picks "Delete" by its mnemonic.
    whenShownAfter(std::chrono::steady_clock::now(), [this] {
        screenshot("list-context-menu");
        // Armed before the key, because "d" picks Delete and the confirmation box follows from it.
        answerMessageBoxes("Yes", asked_);
        pressKey('d');
    });
    // No row was clicked before this, so the right click itself has to make notes.txt the file
    // that the menu acts on.
    clickAt(list(), listPoint(listRow("notes.txt")), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(settle([&] { return !std::filesystem::exists(phone() / "docs" / "notes.txt"); }));
    EXPECT_THAT(asked_, ElementsAre("Are you sure you want to delete the file notes.txt?"));
    EXPECT_TRUE(std::filesystem::exists(phone() / "docs" / "a.txt"));
    EXPECT_TRUE(settle([&] { return listRow("notes.txt") < 0; }));
}

TEST_F(MainWindowTest, F5ReloadsAndBackspaceGoesUp)
{
    openDirectory("/docs");
    // Another program on the phone makes a directory behind the control's back.
    (void)frame().host().phone().fileSystem().makeDirectory(u"docs/later");
    ASSERT_TRUE(std::filesystem::is_directory(phone() / "docs" / "later"));
    clickAt(list(), listPoint(listRow("a.txt")));
    // The list shows what the control last read, and a click on a row does not make it read the
    // phone again.
    EXPECT_EQ(listRow("later"), -1);
    pressKey(WXK_F5);
    ASSERT_TRUE(settle([&] { return listRow("later") >= 0; })) << "F5 did not reload the phone";

    doubleClickAt(list(), listPoint(listRow("old")));
    ASSERT_TRUE(settle([&] { return modelSelection() == "/docs/old"; }));
    EXPECT_THAT(listNames(), ElementsAre("x.txt"));
    pressKey(WXK_BACK);
    ASSERT_TRUE(settle([&] { return modelSelection() == "/docs"; })) << "Backspace did not go up";
    // The wait looked at the control's model; this checks that the native tree followed it.
    EXPECT_EQ(tree().GetItemText(tree().GetSelection()).utf8_string(), "docs");
    screenshot("back-up");
}

} // namespace
} // namespace guitest

namespace guitest {
namespace {

// Adds nothing to the fixture and only gives the test a suite name of its own.
class HostFolderTest : public WindowTest {};

TEST_F(HostFolderTest, AnotherHostFolderBecomesThePhoneAndOneThatCannotBeKeepsTheOldOne)
{
    const TempFolder other("other-phone");
    writeFile(other.path() / "camera" / "photo.jpg", std::string(42, 'p'));
    frame().openPhoneFolder(other.path());
    ASSERT_TRUE(settle([&] { return listRow("camera") >= 0; }));
    // The new phone's root holds camera alone, so nothing of the first phone may be left in the
    // list.
    EXPECT_EQ(listNames(), std::vector<std::string>{"camera"});
    screenshot("other-phone");

    std::vector<std::string> said;
    whenShown("message-box", [&](wxWindow& box) {
        said.push_back(static_cast<wxMessageDialogBase&>(box).GetMessage().utf8_string());
        clickButton(box, "OK");
    });
    frame().openPhoneFolder(other.path() / "no such folder");
    ASSERT_TRUE(answered());
    // Fatal, because said[0] is read next and must exist.
    ASSERT_EQ(said.size(), 1u);
    // Searching back from position 0 makes rfind a test of the beginning. What follows the colon
    // is left open and is printed on a failure.
    EXPECT_EQ(said[0].rfind("The folder cannot be the phone: ", 0), 0u) << said[0];
    // The failed change leaves the second phone in place, neither an empty list nor the first
    // phone.
    EXPECT_EQ(listNames(), std::vector<std::string>{"camera"});
}

} // namespace
} // namespace guitest

namespace guitest {
namespace {

// Opening a file copies it off the phone first, on the control's worker: at 16 KB a second a 64 KB file
// takes seconds, and the window is asked to close meanwhile.
class SlowOpenTest : public WindowTest {
protected:
    void makePhone() override
    {
        WindowTest::makePhone();
        writeFile(phone() / "movie.bin", std::string(64 * 1024, 'm'));
    }
    // 65536 bytes at 16384 a second take about four seconds, so a close request sent after one
    // second falls well inside the transfer.
    void addOptions(host::HostOptions& options) override { options.throttle = 16 * 1024; }
    void SetUp() override
    {
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // xdg-open and xdg-mime stand-ins: the opened file's size goes to the log.
        writeFile(bin_.path() / "xdg-open", "#!/bin/sh\nwc -c < \"$1\" > '" + (bin_.path() / "opened").string() + "'\n");
        // Both answers depend on the second argument. The final exit 0 is needed because a test
        // that does not match would otherwise leave the script with a failing status.
        writeFile(bin_.path() / "xdg-mime", "#!/bin/sh\n[ \"$2\" = filetype ] && echo application/octet-stream\n"
                                            "[ \"$2\" = default ] && echo player.desktop\nexit 0\n");
        ::chmod((bin_.path() / "xdg-open").c_str(), 0755);
        ::chmod((bin_.path() / "xdg-mime").c_str(), 0755);
        ::setenv("PATH", (bin_.path().string() + ":" + savedPath_).c_str(), 1);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        ::setenv("PATH", savedPath_.c_str(), 1);
    }

    // Belongs to the fixture, so the scripts and the log are still there during TearDown.
    TempFolder bin_{"open-bin"};
    std::string savedPath_;
};

TEST_F(SlowOpenTest, ClosingTheWindowDuringATransferWaitsForTheTransferToEnd)
{
    wxWindow* window = &frame();
    // Empty until the first close request, then whether the frame was busy at that moment. Later
    // requests leave it alone, since one that comes after the transfer would find the frame idle.
    std::optional<bool> firstRequestWhileBusy;
    bool closed = false;
    bool openedBeforeClosing = false;
    window->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        if (!firstRequestWhileBusy)
            firstRequestWhileBusy = frame().busy();
        // This handler only watches: without Skip the request would end here and the frame's own
        // close handling would not run.
        event.Skip();
    });
    window->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // Destroy events travel up from child windows too, so only the one sent for the frame
        // itself counts.
        if (event.GetEventObject() == window) {
            closed = true;
            // Looked up at the moment of destruction, because a later check could not tell whether
            // the file was opened before or after the window went.
            openedBeforeClosing = std::filesystem::exists(bin_.path() / "opened");
        }
        event.Skip();
    });
    // The close box pressed a second into the transfer, while the control waits for its worker: the
    // window system delivers the request, which the wait lets through.
    bool pressed = false;
    // Needs a thread of its own, as the test's thread is held up while the control waits for its
    // worker.
    std::thread closer([&pressed] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pressed = pressCloseBox("KIV Explorer");
    });
    doubleClickAt(list(), listPoint(listRow("movie.bin")));
    // Joining before `pressed` is read is what lets the two threads share a plain bool.
    closer.join();
    ASSERT_TRUE(pressed) << "no window titled KIV Explorer";
    ASSERT_TRUE(settle([&] { return closed; })) << "the window did not close once the transfer ended";
    // The frame has been destroyed, so the fixture has to let go of it, and frame() must not be
    // used from here on.
    forgetFrame();
    ASSERT_TRUE(firstRequestWhileBusy.has_value());
    EXPECT_TRUE(*firstRequestWhileBusy) << "the close request came only after the transfer";
    EXPECT_TRUE(openedBeforeClosing) << "the window closed before the opened file was handed on";
    EXPECT_EQ(readFile(bin_.path() / "opened"), "65536\n");
}

} // namespace
} // namespace guitest
