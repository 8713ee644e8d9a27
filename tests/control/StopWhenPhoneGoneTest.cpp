// Commands of many files with OptionMask bit 0x8000: a failure that says the phone is gone stops the command
// after its box, and one message names what was done and what was not. Without the bit, or for another
// failure, every failure keeps its own box.

#include "ControlFixture.h"

#include "operations/ItemFileTemplates.h"
#include "operations/ReadFileDialogTemplate.h"
#include "platform/desktop/DialogAction.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/win/Input.h"
#include "System/Io/HostPath.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace control::test {
namespace {

using desktop::DialogAction;

enum class Command { readFile, deleteRows, deleteTree, itemFiles, itemFilesDropped };

struct Case {
    const char* name;
    Command command;
    std::uint32_t hresult;
    com::LONG optionMask;
    int failureBoxes;       // before the summary, if any
    std::string summary;    // empty: the command is not stopped
};

constexpr com::LONG kStop = 0x8008;
constexpr com::LONG kNoStop = 0x0008;

const std::string kReadStopped =
    "The phone no longer answers, so the copy from the phone was stopped.\n\nCopied: a.txt\nNot copied: b.txt, c.txt";
const std::string kRowsStopped = "The phone no longer answers, so the delete was stopped.\n\nDeleted: -\n"
                                 "Not deleted: nv/sub/deep/g.txt, nv/sub/deep/h.txt, nv/sub/deep, nv/sub/e.txt, nv/sub, "
                                 "nv/b.txt";
const std::string kTreeStopped = "The phone no longer answers, so the delete was stopped.\n\nDeleted: nv/sub/deep/g.txt\n"
                                 "Not deleted: nv/sub/deep/h.txt, nv/sub/deep, nv/sub/e.txt, nv/sub";
const std::string kItemsStopped =
    "The phone no longer answers, so the item file transfer was stopped.\n\nCopied: x.txt\nNot copied: y.txt, z.txt";

const Case kCases[] = {
    // File System Device Failure (101) and a server that went (RPC_E_DISCONNECTED).
    {"ReadFileStopsAt101", Command::readFile, 0x80042065u, kStop, 1, kReadStopped},
    {"ReadFileStopsWhenDisconnected", Command::readFile, 0x80010108u, kStop, 1, kReadStopped},
    {"ReadFileWithoutTheBitTellsEachFile", Command::readFile, 0x80042065u, kNoStop, 2, ""},
    {"ReadFileGoesOnAfterAMissingFile", Command::readFile, 0x8004206Au, kStop, 2, ""},
    // No such device (219) and an object no longer connected (CO_E_OBJNOTCONNECTED).
    {"DeleteRowsStopsAt219", Command::deleteRows, 0x800420DBu, kStop, 1, kRowsStopped},
    {"DeleteRowsStopsWhenNotConnected", Command::deleteRows, 0x800401FDu, kStop, 1, kRowsStopped},
    {"DeleteRowsWithoutTheBitTellsEachRow", Command::deleteRows, 0x800420DBu, kNoStop, 3, ""},
    {"DeleteRowsGoesOnAfterAMissingFile", Command::deleteRows, 0x8004206Au, kStop, 3, ""},
    // The port's connection failed (250): one box, not one more for every directory above the failure.
    {"DeleteTreeStopsAt250", Command::deleteTree, 0x800420FAu, kStop, 1, kTreeStopped},
    {"DeleteTreeWithoutTheBitTellsEachLevel", Command::deleteTree, 0x800420FAu, kNoStop, 2, ""},
    {"DeleteTreeTellsEachLevelAfterAMissingFile", Command::deleteTree, 0x8004206Au, kStop, 2, ""},
    // The request could not be sent (253).
    {"ItemFilesStopAt253", Command::itemFiles, 0x800420FDu, kStop, 1, kItemsStopped},
    {"ItemFilesWithoutTheBitStopSilently", Command::itemFiles, 0x800420FDu, kNoStop, 1, ""},
    // PC files dropped with Ctrl become item files.
    {"DroppedItemFilesStopAt250", Command::itemFilesDropped, 0x800420FAu, kStop, 1, kItemsStopped},
    {"DroppedItemFilesWithoutTheBitStopSilently", Command::itemFilesDropped, 0x800420FAu, kNoStop, 1, ""},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The phone holds nv (a.txt, b.txt, c.txt, and sub with deep (g.txt, h.txt) and e.txt); drive C: holds x.txt,
// y.txt and z.txt and an empty out.
class StopWhenPhoneGoneTest : public ControlTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("kiv-gone-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "out");
        for (const char* name : {"x.txt", "y.txt", "z.txt"})
            std::ofstream(folder / name, std::ios::binary) << name;
        System::Io::mapDrive(u'C', folder.string());
        for (const char16_t* directory : {u"nv", u"nv/sub", u"nv/sub/deep"})
            addDirectory(directory);
        for (const char16_t* file : {u"nv/a.txt", u"nv/b.txt", u"nv/c.txt", u"nv/sub/e.txt", u"nv/sub/deep/g.txt",
                 u"nv/sub/deep/h.txt"})
            addFile(file, narrow(file));
        startAndExplore();
        put(u"OptionMask", com::Variant(GetParam().optionMask));
        control->tree().selectDirectory(u"nv");
        sink->events.clear();
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
    }

    void selectRows(std::initializer_list<std::u16string_view> names)
    {
        views::CKIVListCtrl& list = control->list();
        win::SetFocus(list.hwnd());
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const bool chosen = std::find(names.begin(), names.end(), list.recordAt(row)->name) != names.end();
            list.SetItemState(row, chosen ? ui::LVIS_SELECTED : 0, ui::LVIS_SELECTED);
        }
    }
    void answerReadDialog(const char16_t* localPath)
    {
        desktop.answerDialog(operations::IDD_READ_FILE,
            {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, localPath), DialogAction::ok()});
    }
    // A phone that fails every call of `method` after the first.
    void failFromTheSecond(const char* method, std::uint32_t hresult)
    {
        phone.faults().add({.method = method, .after = 1, .repeat = emulator::FaultRepeat::Always,
            .hresult = static_cast<std::int32_t>(hresult)});
    }
    bool onPhone(std::u16string_view path) { return phone.fileSystem().entry(path).has_value(); }

    std::filesystem::path folder;
};

TEST_P(StopWhenPhoneGoneTest, OneMessageNamesWhatWasDoneAndWhatWasNot)
{
    const Case& c = GetParam();
    const bool stops = !c.summary.empty();
    switch (c.command) {
    case Command::readFile:
        failFromTheSecond("ReadFile", c.hresult);
        selectRows({u"a.txt", u"b.txt", u"c.txt"});
        answerReadDialog(u"C:\\out\\a.txt");
        answerReadDialog(u"C:\\out\\b.txt");
        desktop.answerMessageBox(ui::IDOK);
        if (!stops) {
            answerReadDialog(u"C:\\out\\c.txt");
            desktop.answerMessageBox(ui::IDOK);
        }
        break;
    case Command::deleteRows:
        phone.faults().add({.method = "DeleteFile", .repeat = emulator::FaultRepeat::Always,
            .hresult = static_cast<std::int32_t>(c.hresult)});
        selectRows({u"sub", u"b.txt"});
        desktop.answerMessageBox(ui::IDYES); // the two items
        desktop.answerMessageBox(ui::IDYES); // sub with all it holds
        desktop.answerMessageBox(ui::IDOK);  // g.txt could not be deleted
        if (!stops) {
            desktop.answerMessageBox(ui::IDOK); // so deep could not be deleted
            desktop.answerMessageBox(ui::IDOK); // nor b.txt
        }
        break;
    case Command::deleteTree:
        failFromTheSecond("DeleteFile", c.hresult);
        control->tree().selectDirectory(u"nv/sub");
        win::SetFocus(control->tree().hwnd());
        desktop.answerMessageBox(ui::IDYES); // sub with all it holds
        desktop.answerMessageBox(ui::IDOK);  // h.txt could not be deleted
        if (!stops)
            desktop.answerMessageBox(ui::IDOK); // so deep could not be deleted
        break;
    case Command::itemFiles:
        failFromTheSecond("PutItemFile", c.hresult);
        desktop.answerDialog(operations::IDD_WRITE_ITEM_FILE,
            {DialogAction::click(operations::IDC_ITEM_BROWSE), DialogAction::ok()});
        desktop.chooseFiles({u"C:\\x.txt", u"C:\\y.txt", u"C:\\z.txt"});
        desktop.answerMessageBox(ui::IDOK); // y.txt could not be written
        break;
    case Command::itemFilesDropped:
        failFromTheSecond("PutItemFile", c.hresult);
        desktop.answerMessageBox(ui::IDOK); // y.txt could not be written
        break;
    }
    if (stops)
        desktop.answerMessageBox(ui::IDOK, Lang::Platform::fromUtf8(c.summary));

    switch (c.command) {
    case Command::readFile: call(u"ReadFile"); break;
    case Command::deleteRows:
    case Command::deleteTree: call(u"Delete"); break;
    case Command::itemFiles: call(u"copyItemFileToPhone"); break;
    case Command::itemFilesDropped: {
        const com::ComPtr<com::IDataObject> data = shell::makeShellDropData({u"C:\\x.txt", u"C:\\y.txt", u"C:\\z.txt"});
        shell::dropOnWindow(control->list().hwnd(), *data, com::MK_CONTROL | com::MK_LBUTTON,
            listRowPoint(control->list(), u"a.txt"));
        win::pumpPending();
        break;
    }
    }

    std::vector<std::string> boxes;
    for (const std::u16string& text : desktop.messageBoxTexts()) {
        if (!text.ends_with(u"?")) // the questions before the delete
            boxes.push_back(narrow(text));
    }
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.failureBoxes + (stops ? 1 : 0))) << joined(boxes);
    const std::vector<std::string> messages = sink->debugMessages();
    if (stops) {
        EXPECT_EQ(boxes.back(), c.summary);
        EXPECT_EQ(messages.back(), c.summary) << "the host hears of it as the person does";
    } else {
        for (const std::string& message : messages)
            EXPECT_EQ(message.find("no longer answers"), std::string::npos) << message;
    }

    // What was done stays done, and nothing after the stop was tried.
    switch (c.command) {
    case Command::readFile:
        EXPECT_TRUE(std::filesystem::exists(folder / "out/a.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/b.txt"));
        EXPECT_EQ(phone.callLog().calls("ReadFile").size(), stops ? 2u : 3u);
        break;
    case Command::deleteRows:
        EXPECT_TRUE(onPhone(u"nv/sub/deep/g.txt"));
        EXPECT_TRUE(onPhone(u"nv/b.txt"));
        EXPECT_EQ(phone.callLog().calls("DeleteFile").size(), stops ? 1u : 2u);
        break;
    case Command::deleteTree:
        EXPECT_FALSE(onPhone(u"nv/sub/deep/g.txt"));
        EXPECT_TRUE(onPhone(u"nv/sub/deep/h.txt"));
        EXPECT_TRUE(onPhone(u"nv/sub/e.txt"));
        EXPECT_EQ(phone.callLog().calls("DeleteFile").size(), 2u);
        break;
    case Command::itemFiles:
    case Command::itemFilesDropped:
        EXPECT_TRUE(onPhone(u"nv/x.txt"));
        EXPECT_FALSE(onPhone(u"nv/y.txt"));
        EXPECT_EQ(phone.callLog().calls("PutItemFile").size(), 2u);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, StopWhenPhoneGoneTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace control::test
