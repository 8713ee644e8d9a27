/*
 * Runs the control's commands from trigger to result. A test puts files on the emulated phone or
 * in a temporary folder mapped as drive C:, queues the answers to menus, dialogs and message
 * boxes, and then sends a mouse message or calls the command by name through IDispatch. The
 * answers must be queued first, because the command asks for them before the triggering call
 * returns. What it did is then read from the phone's file system, the PC folder, the views and the
 * recorded events.
 */
#include "ControlFixture.h"

#include "operations/CreateDirTemplate.h"
#include "operations/ItemFileTemplates.h"
#include "operations/ReadFileDialogTemplate.h"
#include "operations/WriteFileTemplate.h"
#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/desktop/DialogAction.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "System/Io/HostPath.h"

#include <filesystem>
#include <fstream>

namespace control::test {
namespace {

using desktop::DialogAction;

// Commands reach their operations from the views' menus and from automation.
class CommandTest : public ControlTest {
protected:
    // The drive is mapped before any command runs, since the PC paths typed into the dialogs are
    // resolved through it. The phone starts with the single empty directory nv, and files added
    // later need a ReloadUI.
    void SetUp() override
    {
        ControlTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kiv-command-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A path such as C:\x.bin now means x.bin in `folder`, so tests can check with
        // std::filesystem what a command wrote.
        System::Io::mapDrive(u'C', folder.string());
        addDirectory(u"nv");
        startAndExplore();
    }

    // The drive is unmapped before its folder is deleted, so the mapping never points at a folder
    // that is gone. The base class checks for unused answers and releases the control last.
    void TearDown() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
        ControlTest::TearDown();
    }

    std::filesystem::path folder;
};

TEST_F(CommandTest, NewFileFromTheListsMenuWritesThePcFileIntoTheTargetDirectory)
{
    std::ofstream(folder / "x.bin", std::ios::binary) << "file bytes";
    // The tree's selection makes nv the target directory; the dialog below is given only the PC
    // file.
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    views::CKIVListCtrl& list = control->list();
    desktop.chooseMenuEntry(u"&New/&File...");
    desktop.answerDialog(operations::IDD_WRITE_FILE,
        {DialogAction::typeText(operations::IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::click(operations::IDC_DATE_USE_PHONE),
            DialogAction::ok()});
    // Drops the events of start-up and selection, so that front() below is the first message of
    // this command.
    sink->events.clear();
    // nv is still empty, so no row lies under the point and the menu opens for the list itself.
    // The whole command has run when SendMessageW returns.
    win::SendMessageW(list.hwnd(), win::WM_RBUTTONDOWN, win::MK_RBUTTON, win::MAKELPARAM(10, 200));

    const auto written = phone.fileSystem().entry(u"nv/x.bin");
    ASSERT_TRUE(written);
    // "file bytes" is 10 characters long, and binary mode keeps the file at that length.
    EXPECT_EQ(written->size, 10u);
    EXPECT_EQ(written->metadata.attributes, 0x000100FFu);
    EXPECT_EQ(listNames(), std::vector<std::string>{"x.bin"});
    const std::vector<std::string> messages = sink->debugMessages();
    EXPECT_EQ(messages.front(), "Beginning the NewFile operation");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "__FSU"), messages.end());
    // rfind from position 0 can match only at the start, so 0 means the last event begins with
    // this text.
    EXPECT_EQ(sink->events.back().rfind("AllowedOperations", 0), 0u); // raised after the notification
}

TEST_F(CommandTest, NewFileThroughAutomationIsRefusedWhenWritesNeedTheLock)
{
    // start-up set PhoneLocked to true; taking it back while this option is on makes the write
    // refusable. The refusal shows one message box, needs no dialog and returns false instead of
    // an error.
    put(u"OptionMask", com::Variant(com::LONG{0x008}));
    put(u"PhoneLocked", com::Variant(false));
    desktop.answerMessageBox(ui::IDOK);
    EXPECT_FALSE(call(u"NewFile").asBool());
    EXPECT_EQ(desktop.messageBoxes().size(), 1u);
}


TEST_F(CommandTest, ReadFileThroughAutomationCopiesTheSelectedFileToThePc)
{
    addFile(u"nv/data.bin", "phone bytes");
    // The file was put straight into the phone's file system, after exploring, so the control has
    // no row for it until it reloads.
    call(u"ReloadUI", {com::Variant(u"")});
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    win::SetFocus(control->list().hwnd());
    // Row 0 is data.bin, the only entry of nv. ReadFile is called without arguments, so the file
    // to copy has to come from the control's own selection.
    control->list().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    desktop.answerDialog(operations::IDD_READ_FILE,
        {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, u"C:\\copy.bin"), DialogAction::ok()});
    EXPECT_TRUE(call(u"ReadFile").asBool());
    std::ifstream in(folder / "copy.bin", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "phone bytes");
}

TEST_F(CommandTest, ADoubleClickOpensTheFileAndTheTemporaryCopyGoesWithTheControl)
{
    addFile(u"nv/data.bin", "phone bytes");
    call(u"ReloadUI", {com::Variant(u"")});
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    control->list().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    // ShellExecute reports success with a value above 32, so 42 means that a program was started.
    desktop.answerShellExecute(42);
    win::SendMessageW(control->list().hwnd(), win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, win::MAKELPARAM(10, 30));
    ASSERT_EQ(desktop.shellRequests().size(), 1u);
    const std::u16string temporary = desktop.shellRequests()[0].file;
    // The temporary name carries the phone path with its slash replaced: nv/data.bin becomes
    // ~KIVnv_data.bin.
    EXPECT_NE(temporary.find(u"~KIVnv_data.bin"), std::u16string::npos);
    // The request holds a Windows path; it is turned into the host's path while the control is
    // alive, so the same file can be checked again after the control is gone.
    const auto host = System::Io::hostPath(temporary);
    ASSERT_TRUE(host);
    EXPECT_TRUE(std::filesystem::exists(*host));
    control->SetClientSite(nullptr);
    control = nullptr; // destroying the control deletes its temporary copies
    EXPECT_FALSE(std::filesystem::exists(*host));
}


TEST_F(CommandTest, NewDirFromTheTreesMenuCreatesTheDirectoryAndShowsIt)
{
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    desktop.chooseMenuEntry(u"&New/&Directory...");
    desktop.answerDialog(operations::IDD_CREATE_DIR,
        {DialogAction::typeText(operations::IDC_CREATE_DIR_PATH, u"/nv/sub"), DialogAction::ok()});
    // The chosen menu entry contains the submenu's name, so the scripted desktop finds it one
    // level down. The path typed has a leading slash, while the phone and the tree are asked for
    // it without one.
    win::SendMessageW(control->tree().hwnd(), win::WM_RBUTTONDOWN, win::MK_RBUTTON, win::MAKELPARAM(10, 20));
    EXPECT_TRUE(phone.fileSystem().entry(u"nv/sub"));
    // No reload is called for here: the command itself has to add the new item to the tree.
    EXPECT_NE(control->tree().findItemByPath(u"nv/sub"), nullptr);
    const std::vector<std::string> messages = sink->debugMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Beginning the NewDir operation"), messages.end());
}

TEST_F(CommandTest, DeleteThroughAutomationAsksAndRemovesTheFile)
{
    addFile(u"nv/old.txt");
    call(u"ReloadUI", {com::Variant(u"")});
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    win::SetFocus(control->list().hwnd());
    control->list().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    // Deleting asks first. Without this answer the scenario would fail on an unexpected message
    // box, and the checks below make sure that there was one question and that it names the file.
    desktop.answerMessageBox(ui::IDYES);
    EXPECT_TRUE(call(u"Delete").asBool());
    EXPECT_FALSE(phone.fileSystem().entry(u"nv/old.txt"));
    EXPECT_TRUE(listNames().empty());
    ASSERT_EQ(desktop.messageBoxes().size(), 1u);
    EXPECT_NE(desktop.messageBoxes()[0].text.find(u"old.txt"), std::u16string::npos);
}


TEST_F(CommandTest, CopyItemFileToPcFromTheListsMenuLeavesExactlyTheItemsBytes)
{
    ASSERT_EQ(phone.fileSystem().putItemFile(u"nv/item.dat", {'i', 't', 'e', 'm'}), emulator::FsError::None);
    // The PC file already holds 100 bytes. A copy that overwrote it without cutting it short would
    // leave "item" followed by 96 times "o", which the exact comparison at the end catches.
    std::ofstream(folder / "item.dat", std::ios::binary) << std::string(100, 'o');
    call(u"ReloadUI", {com::Variant(u"")});
    control->tree().SelectItem(control->tree().findItemByPath(u"nv"));
    desktop.chooseMenuEntry(u"Copy Item File to PC...");
    // Template 290: the phone path first, the PC path second.
    desktop.answerDialog(operations::IDD_COPY_ITEM_FILE,
        {DialogAction::typeText(operations::IDC_ITEM_FIRST_EDIT, u"/nv/item.dat"),
            DialogAction::typeText(operations::IDC_ITEM_SECOND_EDIT, u"C:\\item.dat"), DialogAction::ok()});
    desktop.answerMessageBox(ui::IDOK, u"Item File Transfer Complete");
    win::SendMessageW(control->list().hwnd(), win::WM_RBUTTONDOWN, win::MK_RBUTTON, win::MAKELPARAM(10, 200));
    std::ifstream in(folder / "item.dat", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "item");
}

} // namespace
} // namespace control::test

namespace control::test {
namespace {

TEST_F(CommandTest, CopyItemFileToPcThroughAutomationLeavesExactlyTheItemsBytes)
{
    // Neither a reload nor a selection is needed, because both paths are typed into the dialog.
    // The PC file does not exist yet, so this run covers creating it, where the menu test covers
    // replacing it.
    ASSERT_EQ(phone.fileSystem().putItemFile(u"nv/item.dat", {'i', 't', 'e', 'm'}), emulator::FsError::None);
    desktop.answerDialog(operations::IDD_COPY_ITEM_FILE,
        {DialogAction::typeText(operations::IDC_ITEM_FIRST_EDIT, u"/nv/item.dat"),
            DialogAction::typeText(operations::IDC_ITEM_SECOND_EDIT, u"C:\\item.dat"), DialogAction::ok()});
    desktop.answerMessageBox(ui::IDOK, u"Item File Transfer Complete");
    EXPECT_TRUE(call(u"copyItemFileToPC").asBool());
    std::ifstream in(folder / "item.dat", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "item");
}

TEST_F(CommandTest, CopyItemFileToPhoneThroughAutomationShowsItsDialog)
{
    desktop.answerDialog(operations::IDD_WRITE_ITEM_FILE, {DialogAction::cancel()});
    EXPECT_TRUE(call(u"copyItemFileToPhone").asBool()); // cancelling the choice is no failure
    const auto& shown = desktop.shown();
    // Entries of other kinds are ruled out before the dialog id is compared. The count must be 1,
    // so a dialog shown again after the cancel would fail.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                  [](const desktop::Shown& entry) {
                      return entry.kind == desktop::Shown::Kind::dialog && entry.dialogId == operations::IDD_WRITE_ITEM_FILE;
                  }),
        1);
    const std::vector<std::string> messages = sink->debugMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Beginning the CopyItemFilesFromPC operation"), messages.end());
}

} // namespace
} // namespace control::test
