// Every phone call of every command family fails in turn, once and from there on: the control must
// neither crash nor hang, lose or half-write no file, leave no temporary behind, keep its views true to
// the phone, and tell every failure that changed what the command did.

#include "FaultSweep.h"

#include "operations/CreateDirTemplate.h"
#include "operations/CreateLinkTemplate.h"
#include "operations/ItemFileTemplates.h"
#include "operations/ReadFileDialogTemplate.h"
#include "operations/WriteFileTemplate.h"
#include "platform/com/Apartment.h"
#include "platform/desktop/DialogAction.h"
#include "platform/desktop/SheetAction.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/OleDataSource.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "views/ViewResources.h"
#include "System/Io/HostPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace faults::test {

// The families by name in the tests' messages.
void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

namespace {

using desktop::DialogAction;
using desktop::SheetAction;

// With Ctrl, the PC files become item files.
void dropPcFiles(SweepWorld& world, std::vector<std::u16string> paths, com::DWORD keys = 0)
{
    // The drop lands on the row of a.txt, a file and not a directory. The data object is held by
    // this function, so it lives until the messages below are handled.
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(paths);
    // The left button is always added to the keys, so the default of 0 is a plain drag and
    // MK_CONTROL makes it a Ctrl drag.
    shell::dropOnWindow(world.control->list().hwnd(), *data, keys | com::MK_LBUTTON, world.rowPoint(u"a.txt"));
    // Whatever the drop posted is handled before the family's run returns, so its phone calls
    // belong to this run.
    win::pumpPending();
}

// Drops two entries of the phone's nv directory on the tree's data node, with the control's own
// clipboard format built by hand instead of by a drag out of the list.
void dropPhoneEntries(SweepWorld& world, com::DWORD keys)
{
    // The source owns the data object dropped below and must stay in scope until the drop is over.
    ui::COleDataSource source;
    // Registering a name that is already registered gives the same number again, so both sides
    // agree on the format by its name alone. Registered formats fit in 16 bits, so the cast loses
    // nothing.
    source.CacheGlobalData(static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"KIVExpFile")),
        shell::makeDropFiles({u"nv/a.txt", u"nv/b.txt"}));
    // The data node must be in the tree by now: the point is optional and is dereferenced
    // unchecked.
    shell::dropOnWindow(world.control->tree().hwnd(), *source.GetDataObject(), keys | com::MK_LBUTTON,
        *world.treePoint(u"data"));
    win::pumpPending();
}

// Presses the left button on a row and never releases it. The families that use this script the
// drag's answer in prepare, so the drag has its ending before the press starts it.
void pressRow(SweepWorld& world, std::u16string_view name)
{
    // The message is sent, not posted, so the list has handled the press when this returns.
    win::SendMessageW(world.control->list().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
        SweepWorld::at(world.rowPoint(name)));
    win::pumpPending();
}

// Builds the table that the tests are made from. A name becomes part of a test name and of a
// directory name, so it must be unique and hold only letters and digits.
std::vector<Family> makeFamilies()
{
    // A family that leaves out optionMask or prepare gets the defaults of the struct, 0x008 and a
    // function that does nothing. There is no default for run, and calling an empty one throws.
    std::vector<Family> table{
        {.name = "Explore", .run = [](SweepWorld& w) { w.call(u"Explore", {com::Variant(u"")}); }},
        {.name = "ExploreFromADirectory", .run = [](SweepWorld& w) { w.call(u"Explore", {com::Variant(u"nv")}); }},
        // The list is filled from the walk's records: a click makes no phone call, and the sweep shows that.
        {.name = "SelectDirectory",
            .run =
                [](SweepWorld& w) {
                    // Sent straight to the tree at the node's point. The node must exist, since
                    // the optional point is dereferenced.
                    win::SendMessageW(w.control->tree().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
                        SweepWorld::at(*w.treePoint(u"data")));
                    win::pumpPending();
                }},
        {.name = "ReadFile",
            .prepare =
                [](SweepWorld& w) {
                    // Two rows are selected, so two dialog answers follow, in the order of the
                    // rows.
                    w.selectRows({u"a.txt", u"b.txt"});
                    for (const char16_t* name : {u"C:\\out\\a.txt", u"C:\\out\\b.txt"}) {
                        w.scripted.answerDialog(operations::IDD_READ_FILE,
                            {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, name), DialogAction::ok()});
                    }
                },
            .run = [](SweepWorld& w) { w.call(u"ReadFile"); }},
        // Older PC files in the way: a copy that fails must leave them as they were.
        {.name = "ReadFileOverOlderFiles",
            .prepare =
                [](SweepWorld& w) {
                    // The old text has 28 bytes, more than the new file, so a copy written over it
                    // without truncation would leave a visible tail. The stream is a temporary and
                    // closes at the end of the statement, so the bytes are on disk before the
                    // command starts.
                    std::ofstream(w.folder / "out/a.txt", std::ios::binary) << "older a, longer than the new";
                    std::ofstream(w.folder / "out/b.txt", std::ios::binary) << "older b";
                    w.selectRows({u"a.txt", u"b.txt"});
                    for (const char16_t* name : {u"C:\\out\\a.txt", u"C:\\out\\b.txt"}) {
                        w.scripted.answerDialog(operations::IDD_READ_FILE,
                            {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, name), DialogAction::ok()});
                        // Each file takes two answers, its path and then the confirmation, so they
                        // are scripted in turn within the loop: path of a, confirm a, path of b,
                        // confirm b.
                        w.scripted.answerDialog(views::IDD_CONFIRM, {DialogAction::ok()}); // replace it
                    }
                },
            .run = [](SweepWorld& w) { w.call(u"ReadFile"); }},
        {.name = "OpenSelectedFile",
            .prepare =
                [](SweepWorld& w) {
                    w.selectRows({u"a.txt"});
                    // ShellExecute reports success with a value above 32, so 42 stands for a
                    // program that started.
                    w.scripted.answerShellExecute(42);
                },
            .run = [](SweepWorld& w) { w.call(u"OpenSelectedFile"); }},
        {.name = "NewFile",
            .prepare =
                [](SweepWorld& w) {
                    w.scripted.answerDialog(operations::IDD_WRITE_FILE,
                        {DialogAction::typeText(operations::IDC_LOCAL_FILE, u"C:\\in\\x.txt"),
                            DialogAction::click(operations::IDC_DATE_USE_PHONE), DialogAction::ok()});
                },
            .run = [](SweepWorld& w) { w.call(u"NewFile"); }},
        {.name = "NewDir",
            .prepare =
                [](SweepWorld& w) {
                    w.scripted.answerDialog(operations::IDD_CREATE_DIR,
                        {DialogAction::typeText(operations::IDC_CREATE_DIR_PATH, u"/nv/new/deeper"), DialogAction::ok()});
                },
            .run = [](SweepWorld& w) { w.call(u"NewDir"); }},
        {.name = "NewLink",
            .prepare =
                [](SweepWorld& w) {
                    w.scripted.answerDialog(operations::IDD_CREATE_LINK,
                        {DialogAction::typeText(operations::IDC_NEW_LINK_PATH, u"/nv/lnk2"),
                            DialogAction::typeText(operations::IDC_EXISTING_PATH, u"/nv/a.txt"), DialogAction::ok()});
                },
            .run = [](SweepWorld& w) { w.call(u"NewLink"); }},
        {.name = "DeleteTree",
            .prepare = [](SweepWorld& w) { win::SetFocus(w.control->tree().hwnd()); },
            .run = [](SweepWorld& w) { w.call(u"Delete"); }},
        {.name = "DeleteRows",
            .prepare = [](SweepWorld& w) { w.selectRows({u"a.txt", u"lnk", u"sub", u"b.txt"}); },
            .run = [](SweepWorld& w) { w.call(u"Delete"); }},
        {.name = "Properties",
            .prepare =
                [](SweepWorld& w) {
                    // Each file gets a sheet of its own, found by its title, so the titles must
                    // follow the selected names.
                    w.selectRows({u"a.txt", u"b.txt"});
                    for (const char16_t* title : {u"a.txt Properties", u"b.txt Properties"}) {
                        // The page is selected first because the Read Only box is looked for on
                        // it, and OK comes last because it closes the sheet.
                        w.scripted.answerPropertySheet(title,
                            {SheetAction::selectPage(u"Attributes"), DialogAction::click(u"Read Only"), DialogAction::ok()});
                    }
                },
            .run = [](SweepWorld& w) { w.call(u"Properties"); }},
        {.name = "ItemFilesToThePhone",
            .prepare =
                [](SweepWorld& w) {
                    // The browse click opens the file chooser while this dialog is still up. The
                    // chooser's answer is scripted below, before the command runs, and OK then
                    // takes the two chosen files.
                    w.scripted.answerDialog(operations::IDD_WRITE_ITEM_FILE,
                        {DialogAction::click(operations::IDC_ITEM_BROWSE), DialogAction::ok()});
                    w.scripted.chooseFiles({u"C:\\in\\x.txt", u"C:\\in\\y.txt"});
                },
            .run = [](SweepWorld& w) { w.call(u"copyItemFileToPhone"); }},
        {.name = "ItemFileToThePc",
            .prepare =
                [](SweepWorld& w) {
                    // The first edit takes the path on the phone and the second the path on the
                    // PC.
                    w.scripted.answerDialog(operations::IDD_COPY_ITEM_FILE,
                        {DialogAction::typeText(operations::IDC_ITEM_FIRST_EDIT, u"/nv/item.dat"),
                            DialogAction::typeText(operations::IDC_ITEM_SECOND_EDIT, u"C:\\out\\item.dat"),
                            DialogAction::ok()});
                },
            .run = [](SweepWorld& w) { w.call(u"copyItemFileToPC"); }},
        {.name = "ItemFileToThePcOverAnOlderFile",
            .prepare =
                [](SweepWorld& w) {
                    std::ofstream(w.folder / "out/item.dat", std::ios::binary) << "older item";
                    w.scripted.answerDialog(operations::IDD_COPY_ITEM_FILE,
                        {DialogAction::typeText(operations::IDC_ITEM_FIRST_EDIT, u"/nv/item.dat"),
                            DialogAction::typeText(operations::IDC_ITEM_SECOND_EDIT, u"C:\\out\\item.dat"),
                            DialogAction::ok()});
                },
            .run = [](SweepWorld& w) { w.call(u"copyItemFileToPC"); }},
        // Reading the properties of a link, and leaving them as they are.
        {.name = "PropertiesOfALink",
            .prepare =
                [](SweepWorld& w) {
                    w.selectRows({u"lnk"});
                    w.scripted.answerPropertySheet(u"lnk Properties", {DialogAction::cancel()});
                },
            .run = [](SweepWorld& w) { w.call(u"Properties"); }},
        {.name = "DragOut",
            .prepare =
                [](SweepWorld& w) {
                    // Plays the drop target: it takes the files out of the data object into C:\out
                    // while the drag is running, then reports the effect the source prefers as the
                    // drag's result.
                    w.scripted.answerDragDrop([](com::IDataObject& data, com::DROPEFFECT) {
                        return shell::receiveVirtualFiles(data, u"C:\\out").preferredEffect;
                    });
                },
            .run = [](SweepWorld& w) { pressRow(w, u"b.txt"); }},
        {.name = "DropPcFiles",
            .optionMask = 0x188, // with the sync after the drop, and its polls
            .run = [](SweepWorld& w) { dropPcFiles(w, {u"C:\\in\\x.txt", u"C:\\in\\dir", u"C:\\in\\y.txt"}); }},
        {.name = "DropPcFilesTakingThePhoneOffline",
            .optionMask = 0x00C, // the phone switched offline before each change
            .run = [](SweepWorld& w) { dropPcFiles(w, {u"C:\\in\\x.txt", u"C:\\in\\y.txt"}); }},
        {.name = "DropPcFilesWithCtrl",
            .run = [](SweepWorld& w) { dropPcFiles(w, {u"C:\\in\\x.txt", u"C:\\in\\y.txt"}, com::MK_CONTROL); }},
        {.name = "DropPhoneEntries", .run = [](SweepWorld& w) { dropPhoneEntries(w, 0); }},
        {.name = "DropPhoneEntriesWithCtrl", .run = [](SweepWorld& w) { dropPhoneEntries(w, com::MK_CONTROL); }},
        {.name = "MoveInsideThePhone",
            .prepare =
                [](SweepWorld& w) {
                    // The control is both source and target here: the drag started by the press
                    // ends on its own tree, and the effect of that drop becomes the drag's result.
                    // The world is captured by reference, and the tree point is looked up when the
                    // drop happens, not when it is scripted.
                    w.scripted.answerDragDrop([&w](com::IDataObject& data, com::DROPEFFECT) {
                        return shell::dropOnWindow(w.control->tree().hwnd(), data, com::MK_LBUTTON, *w.treePoint(u"data"));
                    });
                },
            .run = [](SweepWorld& w) { pressRow(w, u"a.txt"); }},
        {.name = "ReloadWithSync",
            .optionMask = 0x188, // the sync, and the polls until it is done
            .prepare =
                [](SweepWorld& w) {
                    // A sync that still runs for two polls, answering statuses other than 0 meanwhile.
                    emulator::PhoneOptions options = w.phone.options();
                    // With 3 polls to completion, the first two can answer 2 and 0xFF and the
                    // third ends the sync. The options are a copy, so nothing changes until
                    // setOptions hands them back.
                    options.diag.pollsUntilComplete = 3;
                    options.diag.runningStatuses = {2, 0xFF};
                    w.phone.setOptions(options);
                },
            .run = [](SweepWorld& w) { w.call(u"ReloadUI", {com::Variant(u"")}); }},
        {.name = "Reset", .run = [](SweepWorld& w) { w.call(u"ResetPhone"); }},
    };
    // The commands of many files once more, stopping when the phone is gone (OptionMask 0x8000).
    for (const char* name :
        {"ReadFile", "DeleteTree", "DeleteRows", "ItemFilesToThePhone", "DropPcFiles", "DropPcFilesWithCtrl"}) {
        // A copy, so that the original family stays in the table. The name must be in the table,
        // because the result of the search is dereferenced unchecked. The search is done anew for
        // each name, since push_back may move the elements.
        Family stopping = *std::ranges::find(table, std::string(name), &Family::name);
        // The suffix keeps the test names and directories distinct from those of the original.
        stopping.name += "StoppingWhenThePhoneIsGone";
        // The bit is added to the family's own mask: 0x008 becomes 0x8008, and the 0x188 of
        // DropPcFiles becomes 0x8188, so its sync still runs.
        stopping.optionMask |= 0x8000;
        table.push_back(std::move(stopping));
    }
    return table;
}

// The table is built on the first call and then shared, so it doesn't depend on the order in which
// static objects are initialised.
const std::vector<Family>& families()
{
    static const std::vector<Family> table = makeFamilies();
    return table;
}

// Runs one test per family, each with a directory tree of its own. SetUp changes the process's
// drive mapping and TMPDIR, and TearDown must undo both before the next family starts.
class FaultSweepTest : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        // This must come before TMPDIR is changed below, because temp_directory_path reads it. The
        // process id keeps test processes running side by side apart, and the family name keeps
        // their tests apart, as in kiv-faults-4711-ReadFile.
        folder = std::filesystem::temp_directory_path() /
            ("kiv-faults-" + std::to_string(::getpid()) + "-" + GetParam().name);
        System::Io::mapDrive(u'C', (folder / "pc").string());
        // The control's temporary copies go where the sweep can see that none is left.
        std::filesystem::create_directories(folder / "temp");
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* previous = std::getenv("TMPDIR"))
            previousTemp = previous;
        ::setenv("TMPDIR", (folder / "temp").c_str(), 1);
    }
    void TearDown() override
    {
        // This asks whether TMPDIR was set, not whether it had text: an empty value is restored as
        // empty, and only a variable that was missing is unset.
        if (previousTemp)
            ::setenv("TMPDIR", previousTemp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        System::Io::unmapDrive(u'C');
        // The directories go last, once neither the drive nor TMPDIR points into them.
        std::filesystem::remove_all(folder);
    }

    // Root of the test's own files: pc below it is drive C:, and temp takes the temporary copies.
    std::filesystem::path folder;
    // Stays empty when TMPDIR was not set before the test.
    std::optional<std::string> previousTemp;
    com::Apartment apartment; // so that the transfers go to worker threads, as in a host
};

TEST_P(FaultSweepTest, EveryPhoneCallFailingInTurnLosesNothingAndIsTold)
{
    // The same directory that SetUp mapped as drive C:, so the PC paths in the scripted answers
    // lead into it.
    const SweepReport report = sweep(GetParam(), folder / "pc");
    // Printed for passing families too, so that a sweep that made few calls or runs can be
    // noticed.
    std::printf("%s\n", report.summary(GetParam().name).c_str());
    std::string shown = "The clean run's calls:\n";
    for (const std::string& call : report.cleanCalls)
        shown += "  " + call + "\n";
    // At most 40 problems are shown, since one fault can break many runs: of 55 problems the last
    // 15 are left out, but the test fails all the same.
    for (std::size_t index = 0; index < report.problems.size() && index < 40; ++index)
        shown += report.problems[index] + "\n";
    EXPECT_TRUE(report.problems.empty()) << shown;
}

// Names each test after its family instead of its index, so one family can be picked with a
// filter. The test library accepts only letters, digits and underscores here, and no name twice.
INSTANTIATE_TEST_SUITE_P(Families, FaultSweepTest, ::testing::ValuesIn(families()),
    [](const ::testing::TestParamInfo<Family>& info) { return info.param.name; });

} // namespace
} // namespace faults::test
