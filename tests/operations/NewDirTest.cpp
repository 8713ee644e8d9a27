/*
 * Runs NewDir and MakeDirectoryPath against a scripted desktop and an emulated phone, then checks
 * the phone calls, debug lines, dialogs and tree that result. Answers for dialogs and message
 * boxes are queued before the operation starts, because it opens them itself and returns only when
 * they are done. The typed path is trimmed and walked from its first directory down; what the tree
 * already knows is skipped and the rest is created one level at a time. The last tests open
 * CCreateDirDialog directly, without a host or phone.
 */
#include "DirsFixture.h"

#include "operations/CreateDirDialog.h"
#include "operations/CreateDirTemplate.h"
#include "operations/DirectoryPath.h"
#include "operations/NewDir.h"
#include "phone/OptionMask.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/MessageBox.h"

namespace operations::dirstest {
namespace {

using desktop::DialogAction;
using Lines = std::vector<std::string>;

class NewDirTest : public DirsFixture {
protected:
    // The directory is made before the tree is explored, so each test starts with "a" both on the
    // phone and known to the tree. That is why paths below "a" lead to no MakeDirectory call for
    // "a" itself.
    NewDirTest()
    {
        makeDirectories({u"a"});
        explore(u"a");
    }

    void answerDialog(std::vector<DialogAction> actions)
    {
        // One queued script serves one opening of the dialog, so a test that runs NewDir twice has
        // to queue twice.
        host.scripted().answerDialog(IDD_CREATE_DIR, std::move(actions));
    }
};

TEST_F(NewDirTest, CreatesEachMissingDirectoryInOrderAndAddsItToTheTree)
{
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u" /a/b/c/ "), DialogAction::ok()});

    EXPECT_TRUE(NewDir(host));

    // The typed " /a/b/c/ " loses its outer blanks and slashes and becomes "a/b/c". The parent has
    // to exist first, so "a/b" is made before "a/b/c", each with its own "__FSU" line and its own
    // pair of cursor changes.
    EXPECT_EQ(changes(), (Lines{"fs14.MakeDirectory(\"a/b\")", "fs14.MakeDirectory(\"a/b/c\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewDir operation", "__FSU", "__FSU"}));
    EXPECT_EQ(seen(), (Lines{"dialog 134 \"Create Directory\" -> OK", "cursor wait", "cursor arrow", "cursor wait",
                          "cursor arrow"}));
    EXPECT_TRUE(onPhone(u"a/b/c"));
    // The last directory made is the tree's selection, and the list shows it, empty.
    views::CKIVTreeCtrl& tree = host.tree();
    EXPECT_EQ(tree.GetSelectedItem(), tree.findItemByPath(u"a/b/c"));
    EXPECT_EQ(tree.GetParentItem(tree.findItemByPath(u"a/b/c")), tree.findItemByPath(u"a/b"));
    EXPECT_EQ(win::GetFocus(), tree.hwnd());
    EXPECT_TRUE(rowNames().empty());
    ASSERT_EQ(tree.recordByPath(u"a")->entries().size(), 1u);
    EXPECT_EQ(tree.recordByPath(u"a")->entries()[0]->path, u"a/b");
}

TEST_F(NewDirTest, AFailedCreationNamesItsDirectoryAndStops)
{
    // The fault hits the first missing directory, so "a/b/c" must not be tried. The cursor is back
    // to the arrow before the message box waits for the person.
    failNext("MakeDirectory", u"a/b", 101);
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u"/a/b/c"), DialogAction::ok()});
    host.scripted().answerMessageBox(ui::IDOK);
    const std::string message =
        "An error occurred while trying to create the directory 'a/b'.\n\nError Code (101): File System Device Failure";

    EXPECT_FALSE(NewDir(host));

    EXPECT_EQ(changes(), (Lines{"fs14.MakeDirectory(\"a/b\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewDir operation", message}));
    EXPECT_EQ(seen(), (Lines{"dialog 134 \"Create Directory\" -> OK", "cursor wait", "cursor arrow",
                          "message box \"HARL KIV Explorer\" error OK: " + message + " -> OK"}));
    EXPECT_EQ(host.tree().findItemByPath(u"a/b"), nullptr);
}

TEST_F(NewDirTest, WhatWasCreatedBeforeAFailureStays)
{
    failNext("MakeDirectory", u"a/b/c", 101);
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u"/a/b/c"), DialogAction::ok()});
    host.scripted().answerMessageBox(ui::IDOK);

    EXPECT_FALSE(NewDir(host));

    // Nothing is rolled back: "a/b" succeeded before the fault on "a/b/c", so it remains both on
    // the phone and in the tree.
    EXPECT_TRUE(onPhone(u"a/b"));
    EXPECT_NE(host.tree().findItemByPath(u"a/b"), nullptr);
    EXPECT_EQ(host.tree().findItemByPath(u"a/b/c"), nullptr);
}

TEST_F(NewDirTest, CancelAndAnEmptyPathDoNothing)
{
    // The second answer consists only of blanks and separators, which trimming reduces to an empty
    // path. Both answers count as success, and the single debug line per run shows that the
    // operation had begun.
    const std::vector<std::vector<DialogAction>> answers{
        {DialogAction::cancel()},
        {DialogAction::typeText(IDC_CREATE_DIR_PATH, u" / \\ "), DialogAction::ok()},
    };
    for (const std::vector<DialogAction>& answer : answers) {
        answerDialog(answer);
        EXPECT_TRUE(NewDir(host));
    }
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewDir operation", "Beginning the NewDir operation"}));
}

TEST_F(NewDirTest, WithoutWritePermissionNoDialogAppears)
{
    host.writesAllowed = false;
    host.scripted().answerMessageBox(ui::IDOK, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));

    EXPECT_FALSE(NewDir(host));

    // The one thing shown is the message box. The dialog has no queued answer here, since the
    // permission check must come first.
    EXPECT_EQ(host.scripted().shown().size(), 1u);
    EXPECT_TRUE(changes().empty());
}

TEST_F(NewDirTest, SuggestsTheTargetDirectoryBetweenSlashes)
{
    answerDialog({DialogAction::cancel()});
    NewDir(host);
    // The root's path is empty, and the suggestion for it must be "/" and not "//". The first run
    // had "a" selected and suggests "/a/".
    host.tree().SelectItem(host.tree().findItemByPath(u""));
    answerDialog({DialogAction::cancel()});
    NewDir(host);

    std::vector<std::string> paths;
    for (const desktop::Shown& shown : host.scripted().shown())
        paths.push_back(narrow(shown.text));
    EXPECT_EQ(paths, (Lines{"  -1 group box \"Please enter the directory to create (57 chars max)\"\n"
                            "  1028 edit \"/a/\" focused\n"
                            "  1 button \"OK\"\n"
                            "  2 button \"Cancel\"\n",
                         "  -1 group box \"Please enter the directory to create (57 chars max)\"\n"
                         "  1028 edit \"/\" focused\n"
                         "  1 button \"OK\"\n"
                         "  2 button \"Cancel\"\n"}));
}

TEST_F(NewDirTest, LowerCasesThePathWhenTheOptionsSaySo)
{
    host.options = phone::options::kLowerCasePaths;
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u"/A/New"), DialogAction::ok()});

    EXPECT_TRUE(NewDir(host));

    // "/A/New" turns into "a/new", whose parent "a" the tree knows, so a single call remains.
    EXPECT_EQ(changes(), (Lines{"fs14.MakeDirectory(\"a/new\")"}));
}

TEST_F(NewDirTest, SwitchesThePhoneOfflineBeforeEachCreation)
{
    host.options = phone::options::kOfflineBeforeChanges;
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u"/a/b/c"), DialogAction::ok()});

    EXPECT_TRUE(NewDir(host));

    // The offline command is repeated for each directory, not sent once for the whole path.
    EXPECT_EQ(changes(), (Lines{"device.SendPhoneCommand(4, 0, 0)", "fs14.MakeDirectory(\"a/b\")",
                             "device.SendPhoneCommand(4, 0, 0)", "fs14.MakeDirectory(\"a/b/c\")"}));
    EXPECT_TRUE(host.offlineByControl());
}

TEST_F(NewDirTest, ARefusedOfflineSwitchCreatesNothing)
{
    host.options = phone::options::kOfflineBeforeChanges;
    // The fault is placed on the phone command and not on MakeDirectory, so an empty list of
    // creations proves that the refusal ended the operation before it touched the file system.
    host.phone.faults().add({"SendPhoneCommand", std::nullopt, std::nullopt, 0, emulator::FaultRepeat::Once,
        failureOf(101)});
    answerDialog({DialogAction::typeText(IDC_CREATE_DIR_PATH, u"/a/b"), DialogAction::ok()});
    host.scripted().answerMessageBox(ui::IDOK,
        u"An error occurred while trying to issue an Offline command to the phone.\n\nError Code: (101): File System "
        u"Device Failure");

    EXPECT_FALSE(NewDir(host));

    EXPECT_EQ(changes(), (Lines{"device.SendPhoneCommand(4, 0, 0)"}));
}

TEST_F(NewDirTest, MakeDirectoryPathSkipsWhatTheTreeKnows)
{
    // The tree decides, not the phone: a directory the tree has never listed is created (and the phone
    // refuses it when it is there after all).
    ASSERT_EQ(phoneFiles().makeDirectory(u"a/unlisted"), emulator::FsError::None);
    host.scripted().answerMessageBox(ui::IDOK);

    EXPECT_TRUE(MakeDirectoryPath(host, u"a"));
    // The phone refuses "a/unlisted" because it was made behind the tree's back, and the walk ends
    // there without trying "a/unlisted/x". The call for "a" made no phone call at all, so one
    // change is recorded for both.
    EXPECT_FALSE(MakeDirectoryPath(host, u"a/unlisted/x"));

    EXPECT_EQ(changes(), (Lines{"fs14.MakeDirectory(\"a/unlisted\")"}));
}

class CreateDirDialogTest : public ::testing::Test {
protected:
    // A mismatch with the script becomes a test failure through this callback, as there is no
    // fixture host to report it.
    desktop::ScriptedDesktop desktop{[](const std::u16string& failure) { ADD_FAILURE() << narrow(failure); }};
};

TEST_F(CreateDirDialogTest, OpensWithTheCaretAfterTheLastCharacter)
{
    CCreateDirDialog dialog(desktop);
    dialog.setPath(u"/nv/sub/");
    ASSERT_TRUE(dialog.Create());

    const auto* edit = dialog.item<ui::EditCtrl>(IDC_CREATE_DIR_PATH);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(win::GetFocus(), edit->hwnd());
    int start = -1;
    int end = -1;
    edit->GetSel(start, end);
    // "/nv/sub/" has 8 characters, so equal ends at 8 mean an empty selection behind the final
    // slash, ready for typing a name.
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(edit->GetLimitText(), 57u);
    EXPECT_EQ(dialog.GetWindowText(), u"Create Directory");
}

TEST_F(CreateDirDialogTest, RefusesAPathOfMoreThan57Characters)
{
    CCreateDirDialog dialog(desktop);
    ASSERT_TRUE(dialog.Create());
    desktop.answerMessageBox(ui::IDOK, u"Please enter no more than 57 characters.");

    // Setting the text from code puts 58 characters into a control whose typing limit is 57, which
    // leaves the refusal to UpdateData. The pair 58 and 57 pins the limit on both sides, and the
    // zero pending answers at the end prove that the warning did appear.
    dialog.SetDlgItemText(IDC_CREATE_DIR_PATH, std::u16string(58, u'x'));
    EXPECT_FALSE(dialog.UpdateData(win::TRUE));
    dialog.SetDlgItemText(IDC_CREATE_DIR_PATH, std::u16string(57, u'x'));
    EXPECT_TRUE(dialog.UpdateData(win::TRUE));
    EXPECT_EQ(dialog.path(), std::u16string(57, u'x'));
    EXPECT_EQ(desktop.pendingAnswers(), 0u);
}

} // namespace
} // namespace operations::dirstest
