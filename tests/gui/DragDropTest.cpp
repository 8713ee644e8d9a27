// Drag and drop between the window and another program (peer/XdndPeer.cpp, raw Xlib and XTest), and
// inside the window: what reaches the phone, what the other program is told, and the files it ends with.
#include "PeerProgram.h"
#include "WindowFixture.h"

#include "gui/UriList.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

namespace guitest {
namespace {

namespace fs = std::filesystem;

// Drives real drags between the window and a second process and compares the phone's folder, the
// lines the peer prints and the files on the PC. A test starts the peer with a role, screen points
// and file URIs as its arguments, so the points must be worked out first. It then reads the peer's
// lines while the window's event loop runs, and a source peer that hovers is released with go().
// Dialogs that come up during a drop are answered by handlers registered beforehand.
std::string number(int value) { return std::to_string(value); }

class DragDropTest : public WindowTest {
protected:
    // from_sys() converts the count from the system clock, because the file clock may start at
    // another epoch. A fixed time in the past cannot be mistaken for the time of a fresh copy.
    static inline const fs::file_time_type kPhoneDate = fs::file_time_type::clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(1'500'000'000)));

    void makePhone() override
    {
        // The base class has to write the files first: last_write_time() throws for a missing
        // file, and a later write would replace the date.
        WindowTest::makePhone();
        fs::last_write_time(phone() / "docs" / "a.txt", kPhoneDate);
    }

    // Runs the window until the peer says its next line.
    std::string lineFrom(PeerProgram& peer)
    {
        std::string line;
        // The window must go on handling events to answer the peer, so the line is polled for
        // inside settle(). If none comes, the returned text equals no expected line and the
        // caller's comparison fails.
        if (!settle([&] { return peer.takeLine(line); }))
            return "(the peer said nothing)";
        return line;
    }

    wxPoint treeOnScreen(const std::string& path) { return tree().ClientToScreen(treePoint(treeItem(path))); }
    wxPoint rowOnScreen(const std::string& name) { return list().ClientToScreen(listPoint(listRow(name))); }

    void openDirectory(const std::string& path)
    {
        clickAt(tree(), treePoint(treeItem(path)));
        // The wait is for at least one row, so opening an empty directory would fail here.
        ASSERT_TRUE(settle([&] { return !listNames().empty(); }));
    }

    std::vector<std::string> dropSource(const wxPoint& at, const std::vector<fs::path>& files,
                                        const std::vector<std::string>& otherUris = {}, const std::string& option = {})
    {
        // The optional word goes between the coordinates and the URIs. It is left out when empty,
        // so that the peer does not get an empty argument.
        std::vector<std::string> arguments{XDND_PEER, "source", number(at.x), number(at.y)};
        if (!option.empty())
            arguments.push_back(option);
        for (const fs::path& file : files)
            arguments.push_back(gui::fileUriOf(file.string()));
        // These are passed on unchanged, which lets a test name something that is not a local
        // file.
        arguments.insert(arguments.end(), otherUris.begin(), otherUris.end());
        return arguments;
    }

    // Answers the window's next message box with OK, keeping its text.
    void answerMessageBox(std::string& text)
    {
        // The text is captured by reference and filled in only when the box appears, so the
        // caller's string must still exist then.
        whenShown("message-box", [this, &text](wxWindow& box) {
            text = static_cast<wxMessageDialogBase&>(box).GetMessage().utf8_string();
            screenshot("drop-refused");
            clickButton(box, "OK");
        });
    }
};

TEST_F(DragDropTest, FilesAndAFolderFromAFileManagerArriveInTheTreeDirectoryTheyAreDroppedOn)
{
    const TempFolder pc("dropped");
    writeFile(pc.path() / "with space.txt", "spaced");
    writeFile(pc.path() / "Grüße 100%.txt", "umlauts");
    writeFile(pc.path() / "album" / "track one.txt", "track");
    // A link back up the tree: the drop's rules for PC folders copy each folder once.
    fs::create_directory_symlink("..", pc.path() / "album" / "loop");

    PeerProgram peer(dropSource(treeOnScreen("/music"),
        {pc.path() / "with space.txt", pc.path() / "Grüße 100%.txt", pc.path() / "album"}));
    // Files from the PC are copies: the control's drop target says so while they hover.
    EXPECT_EQ(lineFrom(peer), "status 1 XdndActionCopy");
    screenshot("drop-from-other-program-hover");
    // The peer hovers until this call, so the status line and the screenshot before it belong to
    // the hover, not to the drop.
    peer.go();
    EXPECT_EQ(lineFrom(peer), "finished 1 XdndActionCopy");

    // A file can exist before its last byte is written, so the wait also asks for an idle window
    // before the contents are read.
    ASSERT_TRUE(settle([&] { return fs::exists(phone() / "music" / "album" / "track one.txt") && !frame().busy(); }));
    EXPECT_EQ(readFile(phone() / "music" / "with space.txt"), "spaced");
    EXPECT_EQ(readFile(phone() / "music" / "Grüße 100%.txt"), "umlauts");
    EXPECT_EQ(readFile(phone() / "music" / "album" / "track one.txt"), "track");
    EXPECT_FALSE(fs::exists(phone() / "music" / "album" / "loop" / "loop"));
    // The PC's files are where they were.
    EXPECT_EQ(readFile(pc.path() / "with space.txt"), "spaced");
    screenshot("drop-from-other-program-result");
}

TEST_F(DragDropTest, AFileDroppedOnADirectoryRowOfTheListLandsInThatDirectory)
{
    const TempFolder pc("dropped-on-row");
    writeFile(pc.path() / "into old.txt", "into old");
    openDirectory("/docs");
    PeerProgram peer(dropSource(rowOnScreen("old"), {pc.path() / "into old.txt"}));
    EXPECT_EQ(lineFrom(peer), "status 1 XdndActionCopy");
    screenshot("drop-on-list-row-hover");
    peer.go();
    EXPECT_EQ(lineFrom(peer), "finished 1 XdndActionCopy");
    ASSERT_TRUE(settle([&] { return fs::exists(phone() / "docs" / "old" / "into old.txt") && !frame().busy(); }));
    EXPECT_EQ(readFile(phone() / "docs" / "old" / "into old.txt"), "into old");
    // A copy here would mean that the row under the pointer was ignored and the listed directory
    // used instead.
    EXPECT_FALSE(fs::exists(phone() / "docs" / "into old.txt"));
}

TEST_F(DragDropTest, CtrlHeldOverAFileRowDropsItemFilesIntoTheListsDirectory)
{
    const TempFolder pc("dropped-items");
    writeFile(pc.path() / "item.dat", "item bytes");
    openDirectory("/docs");
    const wxPoint row = rowOnScreen("a.txt");
    PeerProgram peer({XDND_PEER, "source", number(row.x), number(row.y), "ctrl", gui::fileUriOf((pc.path() / "item.dat").string())});
    EXPECT_EQ(lineFrom(peer), "status 1 XdndActionCopy");
    peer.go();
    EXPECT_EQ(lineFrom(peer), "finished 1 XdndActionCopy");
    ASSERT_TRUE(settle([&] { return listRow("item.dat") >= 0 && !frame().busy(); }));
    // Column 2 shows the kind of file. The dropped file becomes an item file, while the row it was
    // dropped on stays an ordinary one.
    EXPECT_EQ(list().GetItemText(listRow("item.dat"), 2).utf8_string(), "Item File");
    EXPECT_EQ(list().GetItemText(listRow("a.txt"), 2).utf8_string(), "File");
}

TEST_F(DragDropTest, ADropNamingAnythingButLocalFilesIsRefusedAndTheWindowSaysWhich)
{
    const TempFolder pc("dropped-web");
    writeFile(pc.path() / "local.txt", "local");
    openDirectory("/docs");
    std::string shown;
    answerMessageBox(shown);
    // Beside the rows of the list.
    const wxPoint beside = list().ClientToScreen(wxPoint(40, list().GetClientSize().y - 10));
    PeerProgram peer(dropSource(beside, {pc.path() / "local.txt"}, {"http://example.com/page.txt"}));
    // Hovering is still accepted with the web address in the list; the refusal comes only with the
    // drop, as "finished 0 none".
    EXPECT_EQ(lineFrom(peer), "status 1 XdndActionCopy");
    peer.go();
    EXPECT_EQ(lineFrom(peer), "finished 0 none");
    ASSERT_TRUE(settle([&] { return answered(); }));
    EXPECT_EQ(shown, "Only local files can be dropped: http://example.com/page.txt");
    // A file that must not appear gives nothing to wait for, so a late write gets a little time to
    // show itself. The local file has to stay away too: one bad name refuses the whole drop.
    settleBriefly();
    EXPECT_FALSE(fs::exists(phone() / "docs" / "local.txt"));
}

TEST_F(DragDropTest, TwoRowsDraggedOntoADirectSaveTargetAreWrittenInItsFolderAndATakenNameIsAskedAbout)
{
    // With 0x1000 the written files keep the phone's dates.
    const host::MemberResult mask = frame().host().control().call(u"OptionMask", {});
    ASSERT_EQ(mask.value.vt(), com::VT_I4);
    (void)frame().host().control().put(u"OptionMask", com::Variant(static_cast<com::LONG>(mask.value.asLong() | 0x1000)));
    openDirectory("/docs");
    // This click selects a.txt alone. The peer then presses on notes.txt with Ctrl held, which
    // adds that row, so the drag carries both.
    clickAt(list(), listPoint(listRow("a.txt")));
    const TempFolder folder("direct-save");
    writeFile(folder.path() / "notes.txt", "the folder's own notes");
    std::string question;
    whenShown("dlg-Select Save Location and File", [&](wxWindow& dialog) {
        if (wxWindow* text = findWidget(dialog, "ctl-255"))
            question = text->GetLabel().utf8_string();
        std::replace(question.begin(), question.end(), '\n', ' '); // the static text wraps the line
        screenshot("drag-out-replace-question");
        clickButton(dialog, "NO");
    });
    const wxPoint row = rowOnScreen("notes.txt");
    PeerProgram peer({XDND_PEER, "target", "xds", folder.path().string(), number(row.x), number(row.y), "ctrl"});
    // In the direct save protocol the source writes the files itself and answers S for success.
    // Declining to replace notes.txt still counts as success.
    EXPECT_EQ(lineFrom(peer), "xds S");
    EXPECT_EQ(lineFrom(peer), "done");
    EXPECT_TRUE(answered());
    EXPECT_EQ(question, (folder.path() / "notes.txt").string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(readFile(folder.path() / "a.txt"), "alpha");
    // The NO applies to this name alone: a.txt was written although notes.txt was kept.
    EXPECT_EQ(readFile(folder.path() / "notes.txt"), "the folder's own notes");
    EXPECT_EQ(fs::last_write_time(folder.path() / "a.txt"), kPhoneDate);
    screenshot("drag-out-direct-save-result");
}

TEST_F(DragDropTest, TwoRowsDraggedOntoAUriListTargetAreCopiedFromPrivateFilesThatGoWithTheWindow)
{
    const TempFolder folder("uri-target");
    const TempFolder temp("private");
    const char* saved = std::getenv("TMPDIR");
    // The value is copied before setenv(), which may invalidate the pointer from getenv().
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string savedTemp = saved ? saved : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    openDirectory("/docs");
    clickAt(list(), listPoint(listRow("a.txt")));
    const wxPoint row = rowOnScreen("big.bin");
    PeerProgram peer({XDND_PEER, "target", "uri", folder.path().string(), number(row.x), number(row.y), "ctrl"});
    EXPECT_EQ(lineFrom(peer), "copied a.txt");
    EXPECT_EQ(lineFrom(peer), "copied big.bin");
    EXPECT_EQ(lineFrom(peer), "done");
    EXPECT_EQ(readFile(folder.path() / "a.txt"), "alpha");
    EXPECT_EQ(readFile(folder.path() / "big.bin"), std::string(3000, 'b'));
    // The target has finished; the private copies stay until the window goes, and go with it.
    std::size_t privateFiles = 0;
    // Only regular files are counted, so folders made to hold the copies do not disturb the
    // expected two.
    for (const auto& entry : fs::recursive_directory_iterator(temp.path()))
        privateFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(privateFiles, 2u);
    frame().Destroy();
    forgetFrame();
    // Destroy() only schedules the deletion of a top-level window, so the loop has to run until
    // none is left before the folder is checked.
    settle([] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(fs::is_empty(temp.path()));
    // A variable that was unset is removed again rather than set to an empty text. A fatal
    // assertion earlier in this body would skip the restoring and leave later tests with a deleted
    // folder.
    if (saved)
        ::setenv("TMPDIR", savedTemp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(DragDropTest, ARowDraggedOntoATreeDirectoryMovesItAndWithCtrlCopiesIt)
{
    openDirectory("/docs");
    {
        const wxPoint from = rowOnScreen("a.txt");
        const wxPoint to = treeOnScreen("/music");
        // In this role the peer only works the pointer, from the first point to the second; the
        // window is both source and target.
        PeerProgram person({XDND_PEER, "pointer", number(from.x), number(from.y), number(to.x), number(to.y)});
        EXPECT_EQ(lineFrom(person), "done");
        ASSERT_TRUE(settle([&] { return fs::exists(phone() / "music" / "a.txt") && !frame().busy(); }));
    }
    EXPECT_EQ(readFile(phone() / "music" / "a.txt"), "alpha");
    EXPECT_FALSE(fs::exists(phone() / "docs" / "a.txt"));
    // The directory is opened again so that the next row's position is taken from the list as it
    // stands after the move.
    openDirectory("/docs");
    {
        const wxPoint from = rowOnScreen("notes.txt");
        const wxPoint to = treeOnScreen("/music");
        PeerProgram person({XDND_PEER, "pointer", number(from.x), number(from.y), number(to.x), number(to.y), "ctrl"});
        EXPECT_EQ(lineFrom(person), "done");
        ASSERT_TRUE(settle([&] { return fs::exists(phone() / "music" / "notes.txt") && !frame().busy(); }));
    }
    // With Ctrl the original must remain, unlike a.txt above, which left /docs.
    EXPECT_EQ(readFile(phone() / "docs" / "notes.txt"), std::string(120, 'n'));
}

// The control's rules for calls during a running command hold for a drop from another program too: it
// is not run, the control says why, and the other program learns that nothing was dropped.
class DropWhileBusyTest : public DragDropTest {
protected:
    // At 16 KB a second the 48 KB file takes about three seconds, which leaves time for a second
    // drop during the first.
    void addOptions(host::HostOptions& options) override { options.throttle = 16 * 1024; }
};

TEST_F(DropWhileBusyTest, ADropWhileADropIsBeingWrittenIsRefusedByTheControl)
{
    const TempFolder pc("dropped-busy");
    writeFile(pc.path() / "large.bin", std::string(48 * 1024, 'l'));
    writeFile(pc.path() / "small.txt", "small");
    const wxPoint docs = treeOnScreen("/docs");
    // The second program drops while the first drop's file is being written: from inside the wait.
    std::unique_ptr<PeerProgram> second;
    bool busyWhenDropped = false;
    // The wait dialog of the first drop triggers this handler. The busy state is recorded before
    // the second peer starts, to prove that the drops overlap.
    whenShown("dlg-HARL KIV Explorer", [&](wxWindow&) {
        busyWhenDropped = frame().busy();
        // "now" makes this peer drop without go(), which is never called for it. The pointer
        // outside the handler keeps the peer alive until its lines are read.
        second = std::make_unique<PeerProgram>(dropSource(docs, {pc.path() / "small.txt"}, {}, "now"));
    });
    {
        PeerProgram first(dropSource(treeOnScreen("/music"), {pc.path() / "large.bin"}));
        EXPECT_EQ(lineFrom(first), "status 1 XdndActionCopy");
        first.go();
        EXPECT_EQ(lineFrom(first), "finished 1 XdndActionCopy");
    }
    ASSERT_TRUE(settle([&] { return second != nullptr; }));
    EXPECT_TRUE(busyWhenDropped);
    EXPECT_EQ(lineFrom(*second), "status 1 XdndActionCopy");
    // The hover was accepted even while busy; only the drop itself is turned down.
    EXPECT_EQ(lineFrom(*second), "finished 0 none");
    ASSERT_TRUE(settle([&] { return !frame().busy() && fs::exists(phone() / "music" / "large.bin"); }));
    settleBriefly();
    EXPECT_EQ(readFile(phone() / "music" / "large.bin"), std::string(48 * 1024, 'l'));
    EXPECT_FALSE(fs::exists(phone() / "docs" / "small.txt"));
    // The control said why, as it does for any call while a command runs.
    const std::vector<std::string>& events = frame().host().events().events();
    // The whole event text is compared, so a change to the control's wording must be made here
    // too.
    EXPECT_NE(std::find(events.begin(), events.end(), "DebugMessage Another command is still running; the command was not run."),
              events.end());
}

} // namespace
} // namespace guitest
