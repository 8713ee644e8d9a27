/*
 * Drops files on the control's list and tree, drags them out of the list, and checks what reaches
 * an emulated phone. PC files come from a temporary folder mapped as drive C:, phone entries from
 * a private clipboard block. Faults and the answers to dialogs are queued before the drop that
 * meets them. The drop helpers then run the pending messages, so the phone's bytes, the recorded
 * calls, the message boxes and the selection can be compared right after. The fixture empties
 * those records at the end of its set-up, so a test sees what its own actions caused.
 */
#include "ControlFixture.h"

#include "operations/PhoneTime.h"
#include "platform/com/DropTarget.h"
#include "platform/desktop/DialogAction.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/OleDataSource.h"
#include "platform/ui/TreeView.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/DropTargetRegistry.h"
#include "platform/win/Messages.h"
#include "views/ViewResources.h"
#include "System/Io/HostPath.h"
#include "text/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace control::test {
namespace {

using desktop::DialogAction;

// Any read error gives the marker "<missing>", so a test can compare one string whether the file
// is there or not. The bytes are dereferenced only after a successful read.
std::string phoneBytes(emulator::PhoneEmulator& phone, std::u16string_view path)
{
    emulator::FileBytes bytes;
    if (phone.fileSystem().readFile(path, bytes) != emulator::FsError::None)
        return "<missing>";
    return std::string(bytes->begin(), bytes->end());
}

// Drags from the control's list and drops on its views, as the PC's file manager and the pointer make
// them. Drive C: is a fresh
// folder; the phone holds nv (a.txt, b.txt, the directory sub) and data, and nv is selected.
class DropTest : public ControlTest {
protected:
    // The phone is filled before startAndExplore, so the control's first walk finds these entries.
    // A file that a test adds later is on the phone but unknown to the views until they are
    // reloaded.
    void SetUp() override
    {
        ControlTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // remove_all clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("kiv-drop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        System::Io::mapDrive(u'C', folder.string());
        addDirectory(u"nv");
        addDirectory(u"nv/sub");
        addDirectory(u"data");
        addFile(u"nv/a.txt", "old a");
        addFile(u"nv/b.txt", "old b");
        startAndExplore();
        put(u"OptionMask", com::Variant(com::LONG{0x008})); // writes need the lock, which the host holds
        control->tree().selectDirectory(u"nv");
        // Last, because starting the control and selecting nv leave calls, events and window
        // records of their own. Tests that count calls or expect none rely on starting from empty
        // records.
        phone.callLog().clear();
        sink->events.clear();
        desktop.clearRecord();
    }

    // Undoes SetUp backwards: the drive mapping goes before the folder behind it, and the base
    // fixture goes last.
    void TearDown() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
        ControlTest::TearDown();
    }

    // Makes the parent directories too, so "pics/deep/two.jpg" needs no preparation. An existing
    // file is replaced, which lets a test give the same name newer bytes between two drops.
    void pcFile(const std::string& relative, const std::string& bytes)
    {
        const auto path = folder / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a drop reads them. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A point on a list row's name, or on a tree item's row.
    win::POINT rowPoint(const char16_t* name) { return listRowPoint(control->list(), name); }
    // Finds the row by hit-testing the middle of one row after another from the top: itemHeight /
    // 2, then one itemHeight further down each time. A node under a collapsed parent has no row to
    // hit, so a test must expand the parent first. A path without a visible row fails the test and
    // gives a point outside the window.
    win::POINT treePoint(const char16_t* path)
    {
        views::CKIVTreeCtrl& tree = control->tree();
        const ui::HTREEITEM wanted = tree.findItemByPath(path);
        for (int y = ui::TreeCtrl::itemHeight / 2; y < tree.clientSize().cy; y += ui::TreeCtrl::itemHeight) {
            if (tree.HitTest({10, y}) == wanted)
                return {10, y};
        }
        ADD_FAILURE() << "no tree row " << narrow(path);
        return {-1, -1};
    }

    // Drops PC paths as the file manager would. The left button is always added, so keys needs
    // only the modifiers, such as MK_CONTROL. The returned effect is the drop's own answer, taken
    // before the pending messages run; work left to those messages is done by the time this
    // returns.
    com::DROPEFFECT dropFiles(win::HWND window, win::POINT point, std::vector<std::u16string> paths,
                              com::DWORD keys = 0)
    {
        const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(paths);
        const com::DROPEFFECT effect = shell::dropOnWindow(window, *data, keys | com::MK_LBUTTON, point);
        win::pumpPending();
        return effect;
    }

    // Phone entries dragged inside the control: the private block alone.
    com::DROPEFFECT dropPhoneEntries(win::HWND window, win::POINT point, std::vector<std::u16string> paths,
                                     com::DWORD keys = 0)
    {
        // Registering the same format name gives the same id throughout the session, so this block
        // is recognised by its name alone. The source is a local that outlives both the drop and
        // the pump.
        ui::COleDataSource source;
        source.CacheGlobalData(static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"KIVExpFile")),
            shell::makeDropFiles(paths));
        const com::DROPEFFECT effect = shell::dropOnWindow(window, *source.GetDataObject(), keys | com::MK_LBUTTON, point);
        win::pumpPending();
        return effect;
    }

    // A left press on a list row: the list selects it and may start a drag.
    void pressRow(const char16_t* name)
    {
        const win::POINT point = rowPoint(name);
        win::SendMessageW(list(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
            win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y)));
        win::pumpPending();
    }

    win::HWND list() { return control->list().hwnd(); }
    win::HWND tree() { return control->tree().hwnd(); }

    // The texts pile up over a whole test, in the order shown. clearRecord starts them again, so a
    // count taken after several drops covers all of them unless the record was cleared between.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const std::u16string& text : desktop.messageBoxTexts())
            texts.push_back(narrow(text));
        return texts;
    }

    // The host directory behind drive C:. Tests use it to make PC files and to read back what was
    // dragged out.
    std::filesystem::path folder;
};

// The drop lands on a.txt, yet a.txt is neither replaced nor asked about: a file row only stands
// for the directory being listed.
TEST_F(DropTest, ShellFilesOnAFileRowAreWrittenIntoTheCurrentDirectoryAndDated)
{
    pcFile("in/x.txt", "x bytes");
    // The length is given because a string built from the bare literal would end at the zero byte.
    // The same bytes are expected on the phone, so a copy that treats data as text would fail
    // here.
    pcFile("in/y.bin", std::string("y\0y", 3));
    // The file's time is taken from the clock during the drop, so its exact value cannot be known.
    // Reading the clock before and after gives the range it must fall in.
    const std::uint32_t before = operations::phoneTimeNow(operations::systemClock());
    EXPECT_EQ(dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\in\\x.txt", u"C:\\in\\y.bin"}), com::DROPEFFECT_COPY);
    const std::uint32_t after = operations::phoneTimeNow(operations::systemClock());

    EXPECT_EQ(phoneBytes(phone, u"nv/x.txt"), "x bytes");
    EXPECT_EQ(phoneBytes(phone, u"nv/y.bin"), std::string("y\0y", 3));
    // The views know no such files, so the phone is asked first; it has none.
    const std::vector<std::string> made = calls();
    // Four calls for each file: made[0] to made[3] belong to x.txt and made[4] to made[7] to
    // y.bin. The first of each four asks about the name, the second writes it.
    ASSERT_EQ(made.size(), 8u) << joined(made);
    EXPECT_EQ(made[0], "fs14.GetFileInfo(\"nv/x.txt\")");
    EXPECT_EQ(made[1], "fs14.WriteFile(\"nv/x.txt\", 1, 0x000100FF)");
    // Only the beginning is compared, since the last argument changes with the clock.
    EXPECT_EQ(made[3].rfind("fs14.SetFileInfo(\"nv/x.txt\", 0x000100FF, ", 0), 0u) << made[3];
    EXPECT_EQ(made[4], "fs14.GetFileInfo(\"nv/y.bin\")");
    EXPECT_EQ(made[5], "fs14.WriteFile(\"nv/y.bin\", 1, 0x000100FF)");
    EXPECT_EQ(joined(sink->debugMessages()), joined({"Beginning the DropCopy operation", "__FSU", "__FSU"}));

    // Listed with the moment of the drop, unrestricted/allow/close and their sizes.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"sub", "a.txt", "b.txt", "x.txt", "y.bin"}));
    // Record 3 is x.txt because the list puts the directory first: sub, a.txt, b.txt, x.txt. Its
    // size of 7 is the length of "x bytes".
    const views::CDirItem& x = *control->list().recordAt(3);
    EXPECT_EQ(x.path, u"nv/x.txt");
    EXPECT_EQ(x.size, 7u);
    EXPECT_EQ(x.attributes.word(), 0x000100FFu);
    EXPECT_GE(x.timeA, before);
    EXPECT_LE(x.timeA, after);
    EXPECT_TRUE(boxes().empty());
    // One wait dialog, writing, for the whole drop.
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv"));
    std::vector<std::string> record;
    for (const std::u16string& line : desktop.record())
        record.push_back(narrow(line));
    // The window is shown once and closed once, with only its texts changing between the two
    // files. For x.txt the text goes from writing to setting attributes and back to writing; after
    // y.bin, the last file, it closes without going back.
    EXPECT_EQ(joined(record), joined({
        "window 246 \"HARL KIV Explorer\" shown at 140,141 321x119\n"
        "  251 static \"Please Wait...\"\n"
        "  253 animation 250 playing\n"
        "  252 static \"Writing file from local file system to the phone's file system.\"\n"
        "  268 progress 0..100 at 0 hidden\n",
        "window 246 \"HARL KIV Explorer\": 251 text \"x.txt\"",
        "window 246 \"HARL KIV Explorer\": 252 text \"Setting the file attributes for the file.\"",
        "window 246 \"HARL KIV Explorer\": 252 text \"Writing file from local file system to the phone's file system.\"",
        "window 246 \"HARL KIV Explorer\": 251 text \"y.bin\"",
        "window 246 \"HARL KIV Explorer\": 252 text \"Setting the file attributes for the file.\"",
        "window 246 \"HARL KIV Explorer\" closed",
    }));
}

// A directory row and a tree node both become the selected directory before the files are written,
// so the list afterwards shows the target's content and no longer nv's.
TEST_F(DropTest, ShellFilesOnADirectoryRowOpenItFirstAndOnATreeNodeWorkThere)
{
    pcFile("x.txt", "x");
    dropFiles(list(), rowPoint(u"sub"), {u"C:\\x.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/x.txt"), "x");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv/sub"));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"x.txt"}));

    dropFiles(tree(), treePoint(u"data"), {u"C:\\x.txt"});
    EXPECT_EQ(phoneBytes(phone, u"data/x.txt"), "x");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"data"));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"x.txt"}));
}

// With Ctrl held, the same file goes through PutItemFile, and no call may contain WriteFile. The
// final list shows data alone, as the second drop selected that directory.
TEST_F(DropTest, CtrlDropsWriteItemFiles)
{
    pcFile("item.dat", "item bytes");
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\item.dat"}, com::MK_CONTROL);
    dropFiles(tree(), treePoint(u"data"), {u"C:\\item.dat"}, com::MK_CONTROL);
    const std::vector<std::string> made = calls();
    EXPECT_NE(std::find(made.begin(), made.end(), "util18.PutItemFile(\"nv/item.dat\", 10)"), made.end()) << joined(made);
    EXPECT_NE(std::find(made.begin(), made.end(), "util18.PutItemFile(\"data/item.dat\", 10)"), made.end()) << joined(made);
    for (const std::string& call : made)
        EXPECT_EQ(call.find("WriteFile"), std::string::npos) << call;
    EXPECT_EQ(listNames(), (std::vector<std::string>{"item.dat"}));
}

TEST_F(DropTest, APcFolderIsMadeAndFilledRecursivelyAndTheSelectionReturns)
{
    pcFile("pics/one.jpg", "1");
    pcFile("pics/deep/two.jpg", "22");
    // No file lies in this folder, so it reaches the phone only if directories are made for their
    // own sake and not just as parents of files.
    std::filesystem::create_directories(folder / "pics/empty");
    dropFiles(tree(), treePoint(u"nv"), {u"C:\\pics"});

    EXPECT_EQ(phoneBytes(phone, u"nv/pics/one.jpg"), "1");
    EXPECT_EQ(phoneBytes(phone, u"nv/pics/deep/two.jpg"), "22");
    ASSERT_TRUE(phone.fileSystem().entry(u"nv/pics/empty"));
    // The dropped folder keeps its own name under the target, so C:\pics\deep becomes
    // nv/pics/deep. The selection must be back on nv although directories were made and filled
    // below it.
    EXPECT_EQ(joined(treeLines()), joined({"/", "  data", "  nv", "    pics", "      deep", "      empty", "    sub"}));
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv"));
    const std::vector<std::string> messages = sink->debugMessages();
    EXPECT_EQ(messages.front(), "Beginning the DropCopy operation");
    EXPECT_EQ(messages[1], "Beginning the DragDirectory operation");
}

// A drive root has no last component to name a directory after, so its content goes straight into
// the target: C:\top.txt becomes nv/sub/top.txt. The selection ends on nv, one level above the
// target, unlike after a named folder, where it returns to the target itself.
TEST_F(DropTest, ADriveRootFillsTheCurrentDirectoryAndTheSelectionMovesToItsParent)
{
    pcFile("top.txt", "top");
    pcFile("dir/in.txt", "in");
    // Without this nv/sub would have no visible row, and treePoint could not find a place to drop
    // on.
    control->tree().Expand(control->tree().findItemByPath(u"nv"), ui::TVE_EXPAND);
    dropFiles(tree(), treePoint(u"nv/sub"), {u"C:\\"});
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/top.txt"), "top");
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/dir/in.txt"), "in");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv"));
}

TEST_F(DropTest, AFolderLinkBackUpTheTreeIsNotFollowed)
{
    pcFile("loop/f.txt", "f");
    // The link points at the folder that holds it, so following it would lead through
    // loop/again/again without end. The link is left out altogether: not even an empty directory
    // is made for it.
    std::filesystem::create_directory_symlink(folder / "loop", folder / "loop/again");
    dropFiles(tree(), treePoint(u"nv"), {u"C:\\loop"});
    EXPECT_EQ(phoneBytes(phone, u"nv/loop/f.txt"), "f");
    EXPECT_FALSE(phone.fileSystem().entry(u"nv/loop/again"));
}

// Each queued dialog answer serves one question, so the number of answers also tells how many
// questions a drop may ask.
TEST_F(DropTest, AnExistingFileIsReplacedOnlyWhenThePersonSaysSo)
{
    pcFile("a.txt", "new a");
    pcFile("b.txt", "new b");
    // NO: this drop's remaining names are skipped.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::cancel()});
    // One answer for two names that both exist: NO to a.txt ends the drop, and b.txt is left alone
    // without being asked about.
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\a.txt", u"C:\\b.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "old b");

    // YES replaces and asks again for the next one.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::ok()});
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::cancel()});
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\a.txt", u"C:\\b.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "new a");
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "old b");

    // Always overwrite: no more questions for this control.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::click(views::IDC_ALWAYS_OVERWRITE), DialogAction::ok()});
    // The box is ticked in the question for b.txt, so a.txt follows without one. b.txt comes first
    // here because the drop before replaced only a.txt.
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\b.txt", u"C:\\a.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "new b");
    EXPECT_TRUE(control->dropOperations().alwaysOverwriteOnDrop());
    pcFile("b.txt", "newer b");
    // No answer is queued for this drop. The choice is kept by the control and not by the single
    // drop, so it holds for a later one and for the tree as well as the list.
    dropFiles(tree(), treePoint(u"nv"), {u"C:\\b.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "newer b");
}

TEST_F(DropTest, FailuresAreToldAndTheNextNameGoesOn)
{
    pcFile("good.txt", "good");
    // The box shows the low byte of this result in decimal: 0x66 is 102, hence "Error Code (102)".
    // The path limits the fault to bad.txt.
    phone.faults().add({.method = "WriteFile", .path = u"nv/bad.txt", .hresult = static_cast<std::int32_t>(0x80042066u)});
    pcFile("bad.txt", "bad");
    desktop.answerMessageBox(ui::IDOK).answerMessageBox(ui::IDOK);
    // The two failing names come before the good one, so good.txt arrives only if neither failure
    // ends the drop. One name fails on the PC side and one on the phone's, and the boxes follow
    // the order of the names.
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\missing.txt", u"C:\\bad.txt", u"C:\\good.txt"});
    EXPECT_EQ(joined(boxes()),
        joined({"An error occurred while trying to open the local file 'C:\\missing.txt'.  Please check the path and "
                "try again.",
            "An error occurred while trying to write the file 'nv/bad.txt' to the phone.\n\nError Code (102): Reserved (busy)"}));
    EXPECT_EQ(phoneBytes(phone, u"nv/good.txt"), "good");
}

// The first drop runs with the mask from SetUp and must send no diagnostic packet. The second,
// under a changed mask, must send exactly one that carries the file's phone path. The two drops
// use different names, so neither brings up the question about an existing file.
TEST_F(DropTest, EachWrittenFileIsSyncedWhenTheOptionAsks)
{
    pcFile("x.txt", "x");
    pcFile("y.txt", "y");
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\y.txt"});
    EXPECT_TRUE(phone.diagPackets().empty());
    put(u"OptionMask", com::Variant(com::LONG{0x089}));
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\x.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/x.txt"), "x");
    const std::vector<emulator::DiagPacket> packets = phone.diagPackets();
    ASSERT_EQ(packets.size(), 1u);
    const std::string request(packets[0].request.begin(), packets[0].request.end());
    EXPECT_NE(request.find("nv/x.txt"), std::string::npos);
}

TEST_F(DropTest, WritingNotAllowedRefusesTheDropWithTheReason)
{
    pcFile("x.txt", "x");
    // The mask from SetUp stays in force, so taking the lock away is enough to have the write
    // refused.
    put(u"PhoneLocked", com::Variant(false)); // writes need the lock
    desktop.answerMessageBox(ui::IDOK);
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\x.txt"});
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(phoneBytes(phone, u"nv/x.txt"), "<missing>");
}

// A move is a write to the target followed by a delete of the source, file by file as far as the
// write succeeded. Here a.txt goes through and b.txt fails, so one drop shows both outcomes.
TEST_F(DropTest, PhoneFilesMovedToAnotherDirectoryGoOnlyAfterTheirCopyWasWritten)
{
    phone.faults().add({.method = "WriteFile", .path = u"data/b.txt"});
    desktop.answerMessageBox(ui::IDOK);
    // The effect says what kind of drop it was, not how it ended: it is MOVE although the copy of
    // b.txt fails.
    EXPECT_EQ(dropPhoneEntries(tree(), treePoint(u"data"), {u"nv/a.txt", u"nv/b.txt"}), com::DROPEFFECT_MOVE);

    EXPECT_EQ(phoneBytes(phone, u"data/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "<missing>");
    // The copy of b could not be written: b stays where it was.
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "old b");
    EXPECT_EQ(phoneBytes(phone, u"data/b.txt"), "<missing>");
    const std::vector<std::string> made = calls();
    const auto write = std::find(made.begin(), made.end(), "fs14.WriteFile(\"data/a.txt\", 1, 0x000100FF)");
    const auto remove = std::find(made.begin(), made.end(), "fs14.DeleteFile(\"nv/a.txt\")");
    ASSERT_NE(write, made.end()) << joined(made);
    ASSERT_NE(remove, made.end()) << joined(made);
    // Both iterators point into the same vector of calls, so the smaller one is the earlier call.
    // A delete placed before the write would lose the file whenever the write failed.
    EXPECT_LT(write, remove);
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const std::string& c) { return c.find("DeleteFile") != std::string::npos; }), 1);
    // The source's record of a is gone with it.
    control->tree().selectDirectory(u"nv");
    // The drop selected data, so nv has to be selected again before its list can be read.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"sub", "b.txt"}));
}

// The same drop without Ctrl would be a move. With it the source must still be there afterwards.
TEST_F(DropTest, CtrlMakesAPhoneEntriesDropACopy)
{
    EXPECT_EQ(dropPhoneEntries(tree(), treePoint(u"data"), {u"nv/a.txt"}, com::MK_CONTROL), com::DROPEFFECT_COPY);
    EXPECT_EQ(phoneBytes(phone, u"data/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "old a");
}

TEST_F(DropTest, AMoveIntoTheDirectoryTheFilesAreInKeepsThem)
{
    // Source and target would be the same file here, so a move that wrote it and then deleted the
    // source would delete the only copy. The drop is refused with a box, and no delete may reach
    // the phone.
    desktop.answerMessageBox(ui::IDOK, u"The files are already in the directory 'nv'.  A file cannot be moved into "
                                       u"the directory it is in.");
    dropPhoneEntries(tree(), treePoint(u"nv"), {u"nv/a.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "old a");
    for (const std::string& call : calls())
        EXPECT_EQ(call.find("DeleteFile"), std::string::npos) << call;
}

// A file row takes PC files for the current directory, but phone entries are refused there, as
// they are on the empty area below the rows. The refusal must cost no phone call and show no
// window.
TEST_F(DropTest, PhoneEntriesOnAFileRowOrBesideTheRowsDoNothing)
{
    EXPECT_EQ(dropPhoneEntries(list(), rowPoint(u"a.txt"), {u"nv/b.txt"}), com::DROPEFFECT_NONE);
    EXPECT_EQ(dropPhoneEntries(list(), {5, 390}, {u"nv/b.txt"}), com::DROPEFFECT_NONE);
    // The read from the phone comes first because the file passes through a temporary PC copy,
    // which is then dropped like any PC file.
    EXPECT_TRUE(calls().empty()) << joined(calls());
    EXPECT_TRUE(desktop.shown().empty());
}

TEST_F(DropTest, PhoneEntriesOnADirectoryRowAreMovedThere)
{
    dropPhoneEntries(list(), rowPoint(u"sub"), {u"nv/a.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "<missing>");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv/sub"));
    // A move is a copy whose originals go after it: it begins as one.
    EXPECT_EQ(joined(sink->debugMessages()),
              joined({"Start Read from phone.", "Read from phone succeeded.", "Beginning the DropCopy operation", "__FSU",
                      "__FSU"}));
}

// Talks to the registered drop targets directly, so that entering, moving and leaving can be
// checked one by one. Nothing is dropped, and each DragEnter is closed by a DragLeave before the
// next one begins.
TEST_F(DropTest, OverTheViewsTheEffectAndTheHighlightFollowThePointer)
{
    ui::COleDataSource phoneEntries;
    phoneEntries.CacheGlobalData(static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"KIVExpFile")),
        shell::makeDropFiles({u"nv/a.txt"}));
    const com::ComPtr<com::IDataObject> shellFiles = shell::makeShellDropData({u"C:\\x.txt"});
    const com::ComPtr<com::IDropTarget> listTarget = win::registeredDropTarget(list());
    const com::ComPtr<com::IDropTarget> treeTarget = win::registeredDropTarget(tree());
    ASSERT_TRUE(listTarget && treeTarget);
    // The effect goes in as what the source allows and comes out as what the target picked. It is
    // set afresh for each call, so an earlier answer cannot limit a later one.
    const auto over = [](com::IDropTarget& target, com::DWORD keys, win::POINT point) {
        com::DWORD effect = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE;
        EXPECT_EQ(target.DragOver(keys, {point.x, point.y}, &effect), com::S_OK);
        return effect;
    };
    const auto pointOf = [](win::POINT point) { return com::POINTL{point.x, point.y}; };

    com::DWORD effect = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE;
    ASSERT_EQ(listTarget->DragEnter(phoneEntries.GetDataObject().get(), 0, pointOf(rowPoint(u"sub")), &effect), com::S_OK);
    EXPECT_EQ(over(*listTarget, 0, rowPoint(u"sub")), com::DROPEFFECT_MOVE);
    // Row 0 is sub, as directories are listed first.
    EXPECT_EQ(control->list().GetItemState(0, ui::LVIS_DROPHILITED), ui::LVIS_DROPHILITED);
    EXPECT_EQ(over(*listTarget, com::MK_CONTROL, rowPoint(u"sub")), com::DROPEFFECT_COPY);
    EXPECT_EQ(over(*listTarget, 0, rowPoint(u"a.txt")), com::DROPEFFECT_NONE);
    EXPECT_EQ(listTarget->DragLeave(), com::S_OK);
    // Leaving must take the highlight away, or the row would stay marked once the pointer has
    // gone.
    EXPECT_EQ(control->list().GetItemState(0, ui::LVIS_DROPHILITED), 0u);

    effect = com::DROPEFFECT_COPY;
    // C:\x.txt is never made in this test: the effect while hovering does not depend on the file
    // being there.
    ASSERT_EQ(listTarget->DragEnter(shellFiles.get(), 0, pointOf(rowPoint(u"a.txt")), &effect), com::S_OK);
    EXPECT_EQ(over(*listTarget, 0, rowPoint(u"a.txt")), com::DROPEFFECT_COPY);
    EXPECT_EQ(listTarget->DragLeave(), com::S_OK);

    // The tree offers nothing until the pointer moves; the node under it is highlighted and opened.
    effect = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE;
    ASSERT_EQ(treeTarget->DragEnter(phoneEntries.GetDataObject().get(), 0, pointOf(treePoint(u"nv")), &effect), com::S_OK);
    EXPECT_EQ(effect, com::DROPEFFECT_NONE);
    EXPECT_EQ(over(*treeTarget, 0, treePoint(u"nv")), com::DROPEFFECT_MOVE);
    const ui::HTREEITEM nv = control->tree().findItemByPath(u"nv");
    EXPECT_EQ(control->tree().GetDropHilightItem(), nv);
    // The pointer resting on nv opened it, which lets a person reach a subdirectory in the middle
    // of a drag.
    EXPECT_TRUE(control->tree().GetItemState(nv, ui::TVIS_EXPANDED));
    EXPECT_EQ(over(*treeTarget, com::MK_CONTROL, treePoint(u"nv")), com::DROPEFFECT_COPY);
    EXPECT_EQ(treeTarget->DragLeave(), com::S_OK);
    EXPECT_EQ(control->tree().GetDropHilightItem(), nullptr);
    // The whole hover, including opening the node, must work from what the views already hold.
    EXPECT_TRUE(calls().empty());
}

TEST_F(DropTest, APressOnADirectoryStartsNoDragAndOnAFileDragsItToAPcFolder)
{
    pressRow(u"sub"); // an unexpected drag would fail the test
    EXPECT_TRUE(desktop.shown().empty());
    // Beside the rows: the list is drawn again, nothing is dragged.
    const unsigned drawn = control->list().invalidations();
    win::SendMessageW(list(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 380));
    EXPECT_EQ(control->list().invalidations(), drawn + 1);

    std::filesystem::create_directories(folder / "out");
    shell::ReceivedVirtualFiles received;
    // Runs inside pressRow, while the drag is in progress, and stands for the program that
    // receives the files. It fetches the content there and then and keeps only the result, which
    // is checked after the press returns.
    desktop.answerDragDrop([&](com::IDataObject& data, com::DROPEFFECT allowed) {
        EXPECT_EQ(allowed, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE);
        received = shell::receiveVirtualFiles(data, u"C:\\out");
        return received.preferredEffect;
    });
    pressRow(u"b.txt");
    ASSERT_EQ(received.files.size(), 1u);
    EXPECT_EQ(narrow(received.files[0].name), "b.txt");
    std::ifstream copy(folder / "out/b.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "old b");
    // Nothing moves on the phone, whatever the drop chose.
    EXPECT_EQ(phoneBytes(phone, u"nv/b.txt"), "old b");
}

TEST_F(DropTest, FilesDraggedFromTheListToATreeNodeAreMovedThere)
{
    // The handler makes the drop while the press on a.txt is still being handled, so source and
    // target are the same control. It does not run pending messages itself; those wait until the
    // drag has returned.
    desktop.answerDragDrop([&](com::IDataObject& data, com::DROPEFFECT) {
        return shell::dropOnWindow(tree(), data, com::MK_LBUTTON, treePoint(u"data"));
    });
    pressRow(u"a.txt");
    win::pumpPending();
    EXPECT_EQ(phoneBytes(phone, u"data/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "<missing>");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"data"));
}

// The drop opens the directory row while the drag still runs: the directory is entered when the drag is
// over, before the dropped files are moved.
TEST_F(DropTest, FilesDraggedFromTheListToADirectoryRowAreMovedIntoIt)
{
    desktop.answerDragDrop([&](com::IDataObject& data, com::DROPEFFECT) {
        // rowPoint is worked out inside the handler, while the list still shows nv and its row for
        // sub.
        return shell::dropOnWindow(list(), data, com::MK_LBUTTON, rowPoint(u"sub"));
    });
    pressRow(u"a.txt");
    win::pumpPending();
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/a.txt"), "old a");
    EXPECT_EQ(phoneBytes(phone, u"nv/a.txt"), "<missing>");
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv/sub"));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a.txt"}));
}

// A file the views do not list (its information could not be had during the walk) is still on the phone:
// the drop asks the phone, and the question comes. A phone that cannot tell gets the question too.
TEST_F(DropTest, AFileTheViewsDoNotListIsAskedAboutWhenThePhoneHasIt)
{
    // Added after SetUp's walk and without a reload, so the phone has the file and the views do
    // not.
    addFile(u"nv/hidden.txt", "phone bytes");
    pcFile("hidden.txt", "pc bytes");
    pcFile("unsure.txt", "pc bytes");
    // This file is not on the phone at all, but the question about it fails. A failed answer must
    // not be taken as "no such file".
    phone.faults().add({.method = "GetFileInfo", .path = u"nv/unsure.txt"});
    for (const char16_t* name : {u"hidden.txt", u"unsure.txt"}) {
        // One NO for each drop. If no question came, the file would be written and the WriteFile
        // check below would fail.
        desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::cancel()});
        dropFiles(list(), rowPoint(u"a.txt"), {std::u16string(u"C:\\") + name});
    }
    EXPECT_EQ(phoneBytes(phone, u"nv/hidden.txt"), "phone bytes");
    EXPECT_EQ(phoneBytes(phone, u"nv/unsure.txt"), "<missing>");
    for (const std::string& call : calls())
        EXPECT_EQ(call.find("WriteFile"), std::string::npos) << call;
}

// A phone gone part way through a drop: with the option, one box for the failure and one that tells what
// was copied and what was not; without it, a box for every file.
TEST_F(DropTest, APhoneGoneStopsTheDropWithTheOptionAndOtherwiseEachFileIsTold)
{
    // Each file holds its own name as content, so the bytes on the phone also tell which file
    // arrived.
    for (const char* name : {"w.txt", "x.txt", "y.txt", "z.txt"})
        pcFile(name, name);
    const std::vector<std::u16string> names{u"C:\\w.txt", u"C:\\x.txt", u"C:\\y.txt", u"C:\\z.txt"};
    // Counts attempts, since a write that fails is logged as well.
    const auto writes = [&] {
        const std::vector<std::string> made = calls();
        return std::count_if(made.begin(), made.end(), [](const std::string& c) { return c.find("WriteFile") != std::string::npos; });
    };
    // Starts a round anew: the call log and the box count return to zero, so the numbers below
    // belong to one drop only. The fault lets one write through and then fails each later one
    // until it is cleared.
    const auto phoneGoneAfterOneWrite = [&] {
        phone.faults().clear();
        phone.callLog().clear();
        desktop.clearRecord();
        // Result code 101, File System Device Failure, for every write after the first.
        phone.faults().add({.method = "WriteFile", .after = 1, .repeat = emulator::FaultRepeat::Always,
            .hresult = static_cast<std::int32_t>(0x80042065u)});
    };

    phoneGoneAfterOneWrite();
    // The two rounds differ only in the bit 0x8000. The bit 0x008 stays set in both, as SetUp put
    // it.
    put(u"OptionMask", com::Variant(com::LONG{0x8008}));
    desktop.answerMessageBox(ui::IDOK); // x.txt could not be written
    desktop.answerMessageBox(ui::IDOK,
        u"The phone no longer answers, so the drop was stopped.\n\nCopied: w.txt\nNot copied: x.txt, y.txt, z.txt");
    dropFiles(list(), rowPoint(u"a.txt"), names);
    EXPECT_EQ(phoneBytes(phone, u"nv/w.txt"), "w.txt");
    EXPECT_EQ(boxes().size(), 2u) << joined(boxes());
    // w.txt succeeded and x.txt failed; y.txt and z.txt were not tried.
    EXPECT_EQ(writes(), 2);

    phoneGoneAfterOneWrite();
    put(u"OptionMask", com::Variant(com::LONG{0x0008}));
    for (int box = 0; box < 3; ++box)
        desktop.answerMessageBox(ui::IDOK);
    // Goes to data because nv already holds w.txt from the first round, and a second drop there
    // would ask whether to replace it.
    dropFiles(tree(), treePoint(u"data"), names);
    EXPECT_EQ(phoneBytes(phone, u"data/w.txt"), "w.txt");
    EXPECT_EQ(boxes().size(), 3u) << joined(boxes());
    // One write that succeeded and three that failed, which matches the three boxes.
    EXPECT_EQ(writes(), 4);
}

// The host hears of a failure before the person sees its box.
TEST_F(DropTest, AFailuresDebugMessageComesBeforeItsBox)
{
    pcFile("x.txt", "x");
    phone.faults().add({.method = "WriteFile"});
    desktop.answerMessageBox(ui::IDOK);
    std::vector<std::size_t> boxesAtFailure;
    // Notes how many boxes had been shown when the failure's message arrived. The expected vector
    // has one element, 0: one such message, and no box before it.
    sink->onEvent = [&](const std::string& event) {
        if (event.rfind("DebugMessage An error occurred while trying to write", 0) == 0)
            boxesAtFailure.push_back(desktop.messageBoxes().size());
    };
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\x.txt"});
    EXPECT_EQ(boxesAtFailure, std::vector<std::size_t>{0});
    EXPECT_EQ(boxes().size(), 1u);
}

// The write check comes first: a drop that may not write does not take the phone offline either; one that
// may switches it offline before the write.
TEST_F(DropTest, TheWriteCheckComesBeforeTheOfflineSwitchWhichComesBeforeTheWrite)
{
    pcFile("x.txt", "x");
    // Keeps 0x008 from SetUp and adds 0x004. The mask is the same for both drops; only PhoneLocked
    // changes between them.
    put(u"OptionMask", com::Variant(com::LONG{0x00C}));
    put(u"PhoneLocked", com::Variant(false));
    desktop.answerMessageBox(ui::IDOK);
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\x.txt"});
    // Empty means that not even the question about an existing x.txt was sent, so the refusal
    // comes before any phone call.
    EXPECT_TRUE(calls().empty()) << joined(calls());

    put(u"PhoneLocked", com::Variant(true));
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\x.txt"});
    const std::vector<std::string> made = calls();
    const auto offline = std::find_if(made.begin(), made.end(),
        [](const std::string& c) { return c.rfind("device.SendPhoneCommand", 0) == 0; });
    const auto write = std::find(made.begin(), made.end(), "fs14.WriteFile(\"nv/x.txt\", 1, 0x000100FF)");
    ASSERT_NE(offline, made.end()) << joined(made);
    ASSERT_NE(write, made.end()) << joined(made);
    EXPECT_LT(offline, write);
    EXPECT_TRUE(phone.isOffline());
}

// The temporary PC copies carry the files only: the phone side keeps the phone's names, so a name a PC
// file cannot hold is moved as it is, and two names that make the same PC name stay two files.
TEST_F(DropTest, PhoneFilesKeepTheirOwnNamesThroughTheirTemporaryCopies)
{
    addFile(u"nv/a:b.txt", "colon");
    addFile(u"nv/a_b.txt", "underscore");
    // The files were added after the first walk, so the views must be reloaded before their rows
    // can be found. nv is then selected for the list.
    call(u"ReloadUI", {com::Variant(u"")});
    control->tree().selectDirectory(u"nv");

    // On the PC both names would become a_b.txt, so copies kept under that name alone would
    // overwrite each other. Ctrl leaves the originals in place for the move that follows.
    dropPhoneEntries(tree(), treePoint(u"data"), {u"nv/a:b.txt", u"nv/a_b.txt"}, com::MK_CONTROL);
    EXPECT_EQ(phoneBytes(phone, u"data/a:b.txt"), "colon");
    EXPECT_EQ(phoneBytes(phone, u"data/a_b.txt"), "underscore");

    control->tree().selectDirectory(u"nv");
    dropPhoneEntries(list(), rowPoint(u"sub"), {u"nv/a:b.txt"});
    EXPECT_EQ(phoneBytes(phone, u"nv/sub/a:b.txt"), "colon");
    EXPECT_EQ(phoneBytes(phone, u"nv/a:b.txt"), "<missing>");
    EXPECT_EQ(phoneBytes(phone, u"nv/a_b.txt"), "underscore"); // not the moved file's
    EXPECT_TRUE(boxes().empty()) << joined(boxes());
}

// Folders as host paths work like files given so: named after their last component, here and in the root.
TEST_F(DropTest, AFolderGivenAsAHostPathIsCopiedUnderItsOwnName)
{
    pcFile("pics/p.txt", "p");
    // The folder's real path on the host, without the C: mapping, so the name must come from its
    // last component, pics.
    const std::u16string hostFolder = Lang::Platform::fromUtf8((folder / "pics").string());
    dropFiles(list(), rowPoint(u"a.txt"), {hostFolder});
    EXPECT_EQ(phoneBytes(phone, u"nv/pics/p.txt"), "p");

    // With the root selected the new directory lies at the top, so its path is just "pics" with no
    // separator before it.
    control->tree().SelectItem(control->rootTreeItem());
    EXPECT_TRUE(call(u"DragDirectory", {com::Variant(hostFolder.c_str())}).asBool());
    EXPECT_TRUE(phone.fileSystem().entry(u"pics"));
    EXPECT_TRUE(boxes().empty()) << joined(boxes());
}

// The PC's own names for files are sent as they are, whatever the path rules say of such names.
TEST_F(DropTest, PcFilesWhoseNamesBeginWithDotsAreSent)
{
    // Two or three dots followed by other characters are an ordinary file name, not a step up to a
    // parent directory.
    pcFile("..a", "two dots");
    pcFile("...x", "three dots");
    dropFiles(list(), rowPoint(u"a.txt"), {u"C:\\..a", u"C:\\...x"});
    EXPECT_EQ(phoneBytes(phone, u"nv/..a"), "two dots");
    EXPECT_EQ(phoneBytes(phone, u"nv/...x"), "three dots");
    EXPECT_TRUE(boxes().empty()) << joined(boxes());
}

// Only the last component of the PC path counts: C:\photos\Trip gives nv/Trip, with no photos
// between. The PC folder itself does not exist here, and the call still succeeds.
TEST_F(DropTest, DragDirectoryMakesTheMissingDirectoriesInTheTargetDirectory)
{
    EXPECT_TRUE(call(u"DragDirectory", {com::Variant(u"C:\\photos\\Trip")}).asBool());
    ASSERT_TRUE(phone.fileSystem().entry(u"nv/Trip"));
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv/Trip"));
    // Already there: nothing is made.
    control->tree().selectDirectory(u"nv");
    phone.callLog().clear();
    EXPECT_TRUE(call(u"DragDirectory", {com::Variant(u"C:\\photos\\Trip")}).asBool());
    EXPECT_TRUE(calls().empty()) << joined(calls());

    // Without a target directory nothing can be made.
    control->tree().SelectItem(nullptr);
    EXPECT_FALSE(call(u"DragDirectory", {com::Variant(u"C:\\x")}).asBool());

    phone.faults().add({.method = "MakeDirectory"});
    control->tree().selectDirectory(u"data");
    desktop.answerMessageBox(ui::IDOK);
    EXPECT_FALSE(call(u"DragDirectory", {com::Variant(u"C:\\y")}).asBool());
    // One box for the whole test: the refusal without a target directory returned false silently,
    // and only the phone's failure is shown.
    EXPECT_EQ(boxes().size(), 1u);
}

} // namespace
} // namespace control::test
