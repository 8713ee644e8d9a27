// The root directory as a host may give it: "" and "/" for the phone's root, "/abc" and "abc/" for a
// directory. Whatever its form, what the commands write, make and delete there reaches the list, and a
// file that is there already is found (and asked about) as in any other directory.

#include "ControlFixture.h"

#include "operations/CreateDirTemplate.h"
#include "operations/CreateLinkTemplate.h"
#include "operations/ItemFileTemplates.h"
#include "operations/WriteFileTemplate.h"
#include "platform/desktop/DialogAction.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "views/ViewResources.h"
#include "System/Io/HostPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace control::test {
namespace {

using desktop::DialogAction;

// One spelling of the root and what it should come to. Two spellings can name the same directory:
// "/abc" and "abc/" both give "abc".
struct RootForm {
    const char16_t* root;      // as Explore gets it
    const char16_t* directory; // the phone directory it names
    const char* name;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RootForm& form, std::ostream* out) { *out << form.name; }

class RootFormsTest : public ControlTest, public ::testing::WithParamInterface<RootForm> {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The process id and the form's name keep test processes that run side by side out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("kiv-root-" + std::to_string(::getpid()) + GetParam().name);
        std::filesystem::create_directories(folder);
        System::Io::mapDrive(u'C', folder.string());
        // The new contents differ in length from the old ones, so a size shows which version is
        // there: x.bin goes from 3 bytes to 11, item.dat from 3 to 8.
        std::ofstream(folder / "x.bin", std::ios::binary) << "new x bytes";
        std::ofstream(folder / "n.bin", std::ios::binary) << "n";
        std::ofstream(folder / "item.dat", std::ios::binary) << "new item";

        // The phone's own root needs no making; only the abc forms do.
        if (*directory())
            addDirectory(directory());
        addFile(at(u"x.bin").c_str(), "old");
        ASSERT_EQ(phone.fileSystem().putItemFile(at(u"item.dat"), {'o', 'l', 'd'}), emulator::FsError::None);
        // Comes after the phone's files are in place, since the walk lists what it finds at that
        // moment.
        startAndExplore(GetParam().root);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the commands never run
        // on a wrong starting list.
        ASSERT_EQ(listNames(), (std::vector<std::string>{"item.dat", "x.bin"}));
    }

    void TearDown() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
        ControlTest::TearDown();
    }

    const char16_t* directory() const { return GetParam().directory; }
    // The phone path of an entry of the root directory, and the same with a leading "/" as typed.
    std::u16string at(std::u16string_view name) const
    {
        // For x.bin this gives "x.bin" under the phone's root and "abc/x.bin" under abc, without a
        // leading slash, as the emulator's file system is asked for it.
        return *directory() ? std::u16string(directory()) + u"/" + std::u16string(name) : std::u16string(name);
    }
    std::u16string typed(std::u16string_view name) const { return u"/" + at(name); }

    // The root's entries on the phone and in the list, each with its size (files) or its kind.
    std::map<std::string, std::string> onThePhone()
    {
        std::map<std::string, std::string> entries;
        // Empty for the phone's root, "abc/" otherwise; its length is also where an entry's own
        // name begins.
        const std::u16string prefix = *directory() ? std::u16string(directory()) + u"/" : std::u16string();
        std::vector<std::u16string> paths;
        // Paths are only collected here and looked up afterwards, so the file system is not
        // queried from inside its own iteration.
        phone.fileSystem().forEachEntry([&](const emulator::NameList& path, const emulator::PhoneEntry&) {
            std::u16string joined;
            for (const auto& name : path)
                joined += (joined.empty() ? u"" : u"/") + std::u16string(name);
            // Keeps direct children only. With the prefix "abc/", "abc/x.bin" stays, while
            // "abc/made/y" has another slash after position 4 and is dropped. The last condition
            // leaves out the root directory itself.
            if (joined.starts_with(prefix) && joined.find(u'/', prefix.size()) == std::u16string::npos &&
                joined != std::u16string(directory()))
                paths.push_back(joined);
        });
        for (const std::u16string& path : paths) {
            const auto info = phone.fileSystem().entry(path);
            entries[narrow(path.substr(prefix.size()))] =
                info->kind == emulator::EntryKind::Directory ? "dir" :
                info->kind == emulator::EntryKind::Link      ? "link" :
                                                               std::to_string(info->size);
        }
        return entries;
    }
    // Uses the same "dir", "link" or size as onThePhone, so the two maps can be compared as they
    // are.
    std::map<std::string, std::string> inTheList()
    {
        std::map<std::string, std::string> rows;
        for (const views::CDirItem* record : control->list().rowRecords()) {
            const std::string name = narrow(record->name);
            // Checked before the assignment, because the map would silently merge two rows of the
            // same name.
            EXPECT_FALSE(rows.contains(name)) << "two rows for " << name;
            rows[name] = record->type == views::kDirectory ? "dir" :
                         record->type == views::kLink      ? "link" :
                                                             std::to_string(record->size);
        }
        return rows;
    }

    std::filesystem::path folder;
};

// Answers to dialogs and boxes are lined up before the command that raises them. The steps build
// on each other: the link points to x.bin, and x.bin is deleted only at the end.
TEST_P(RootFormsTest, WhatTheCommandsDoInTheRootReachesTheListAndExistingFilesAreFound)
{
    put(u"OptionMask", com::Variant(com::LONG{0x008}));

    // A drop of a file the root holds asks first.
    desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::ok()});
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData({u"C:\\x.bin"});
    shell::dropOnWindow(control->list().hwnd(), *data, com::MK_LBUTTON, listRowPoint(control->list(), u"x.bin"));
    // Lets messages still queued after the drop be handled before the list is compared.
    win::pumpPending();
    EXPECT_EQ(inTheList(), onThePhone()) << "after the drop";

    // n.bin is new on the phone, while x.bin in the next dialog is already there; together they
    // cover adding a row and updating one.
    desktop.answerDialog(operations::IDD_WRITE_FILE,
        {DialogAction::typeText(operations::IDC_LOCAL_FILE, u"C:\\n.bin"),
            DialogAction::typeText(operations::IDC_PHONE_PATH, typed(u"n.bin")),
            DialogAction::click(operations::IDC_DATE_USE_PHONE), DialogAction::ok()});
    EXPECT_TRUE(call(u"NewFile").asBool());
    desktop.answerDialog(operations::IDD_WRITE_FILE,
        {DialogAction::typeText(operations::IDC_LOCAL_FILE, u"C:\\x.bin"),
            DialogAction::typeText(operations::IDC_PHONE_PATH, typed(u"x.bin")),
            DialogAction::click(operations::IDC_DATE_USE_PHONE), DialogAction::ok()});
    EXPECT_TRUE(call(u"NewFile").asBool());
    EXPECT_EQ(inTheList(), onThePhone()) << "after the writes";

    // The browse button opens the file chooser, which takes its answer from chooseFiles below. The
    // chosen item.dat replaces the 3-byte one on the phone.
    desktop.answerDialog(operations::IDD_WRITE_ITEM_FILE,
        {DialogAction::click(operations::IDC_ITEM_BROWSE), DialogAction::ok()});
    desktop.chooseFiles({u"C:\\item.dat"});
    desktop.answerMessageBox(ui::IDOK, u"Item File(s) Transfer Complete");
    EXPECT_TRUE(call(u"copyItemFileToPhone").asBool());
    EXPECT_EQ(inTheList(), onThePhone()) << "after the item file";

    desktop.answerDialog(operations::IDD_CREATE_LINK,
        {DialogAction::typeText(operations::IDC_NEW_LINK_PATH, typed(u"lnk")),
            DialogAction::typeText(operations::IDC_EXISTING_PATH, typed(u"x.bin")), DialogAction::ok()});
    EXPECT_TRUE(call(u"NewLink").asBool());
    // The directory dialog suggests the root between slashes.
    control->tree().SelectItem(control->rootTreeItem());
    win::SetFocus(control->tree().hwnd());
    // This first run is cancelled and creates nothing; it serves only to read the path the dialog
    // suggests.
    desktop.answerDialog(operations::IDD_CREATE_DIR, {DialogAction::cancel()});
    call(u"NewDir");
    const auto& shown = desktop.shown();
    // Searched from the end, because the dialogs of the earlier steps are in the record too and
    // the latest one is wanted.
    const auto dialog = std::find_if(shown.rbegin(), shown.rend(),
        [](const desktop::Shown& entry) { return entry.kind == desktop::Shown::Kind::dialog; });
    ASSERT_NE(dialog, shown.rend());
    // The suggestion has the same shape for both spellings of a directory: "/abc" and "abc/" each
    // give "/abc/", never a doubled or missing slash.
    EXPECT_NE(dialog->text.find(*directory() ? u"edit \"/abc/\"" : u"edit \"/\""), std::u16string::npos)
        << narrow(dialog->text);
    desktop.answerDialog(operations::IDD_CREATE_DIR,
        {DialogAction::typeText(operations::IDC_CREATE_DIR_PATH, typed(u"made")), DialogAction::ok()});
    EXPECT_TRUE(call(u"NewDir").asBool());
    EXPECT_NE(control->tree().findItemByPath(at(u"made")), nullptr);
    // Brings the list back to the root's entries, which is what onThePhone describes, whatever
    // NewDir left selected.
    control->tree().SelectItem(control->rootTreeItem());
    EXPECT_EQ(inTheList(), onThePhone()) << "after the link and the directory";

    // Delete acts on the focused view, and the tree had the focus since the directory dialog.
    win::SetFocus(control->list().hwnd());
    const int row = control->list().findRowByPath(at(u"x.bin"));
    ASSERT_LT(row, control->list().GetItemCount());
    control->list().SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    desktop.answerMessageBox(ui::IDYES);
    EXPECT_TRUE(call(u"Delete").asBool());
    EXPECT_FALSE(phone.fileSystem().entry(at(u"x.bin")));
    EXPECT_EQ(inTheList(), onThePhone()) << "after the delete";
    // Two equal maps would not show that the commands had any effect, so the final contents are
    // spelled out: "n" is 1 byte, "new item" is 8, and x.bin is gone.
    EXPECT_EQ(inTheList(), (std::map<std::string, std::string>{
                               {"n.bin", "1"}, {"item.dat", "8"}, {"lnk", "link"}, {"made", "dir"}}));
    // Makes sure the loop below has at least one text to look at.
    EXPECT_TRUE(desktop.messageBoxes().size() >= 1u);
    for (const std::u16string& text : desktop.messageBoxTexts())
        EXPECT_EQ(text.find(u"Error"), std::u16string::npos) << narrow(text);
}

// The names become part of the test names, where GoogleTest allows no slashes, so the form's name
// is used and not its root.
INSTANTIATE_TEST_SUITE_P(Roots, RootFormsTest,
    ::testing::Values(RootForm{u"", u"", "Empty"}, RootForm{u"/", u"", "Slash"}, RootForm{u"/abc", u"abc", "LeadingSlash"},
        RootForm{u"abc/", u"abc", "TrailingSlash"}),
    [](const ::testing::TestParamInfo<RootForm>& info) { return std::string(info.param.name); });

} // namespace
} // namespace control::test
