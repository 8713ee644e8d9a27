/*
 * Sends chosen PC files to the phone as item files, and checks the two helpers that derive the
 * phone directory and the item name. A test queues a dialog script and the file choices, runs the
 * command, and then compares the phone's items, the list rows, the messages and the logged calls.
 * The files are handled one after another. One that is already present, or that the offline switch
 * refuses, is reported and skipped, while an unreadable PC file or a failed phone write ends the
 * loop without the completion message.
 */
#include "ItemFixture.h"

#include <functional>

#include "operations/CopyItemFilesFromPC.h"
#include "operations/ItemFileTemplates.h"
#include "operations/WriteItemFile.h"
#include "operations/WriteItemFileDialog.h"
#include "phone/OptionMask.h"

namespace operations::itemtest {
namespace {

using desktop::DialogAction;
using Lines = std::vector<std::string>;

class CopyItemFilesFromPCTest : public ItemFixture {
protected:
    CopyItemFilesFromPCTest()
    {
        makeDirectories({u"nv", u"nv/sub"});
        // The item has to exist before explore reads the directory, so that it has a row which the
        // overwrite tests can follow.
        putItem(u"nv/a.txt", "old");
    }

    // The dialog's script: Browse... (answered with `chosen`), the extra actions, then OK.
    void answerDialog(std::vector<std::u16string> chosen, std::vector<DialogAction> more = {})
    {
        std::vector<DialogAction> actions{DialogAction::click(IDC_ITEM_BROWSE)};
        // The extra actions come after Browse..., so a phone path typed there is the one that OK
        // sees.
        actions.insert(actions.end(), more.begin(), more.end());
        actions.push_back(DialogAction::ok());
        host.scripted().answerDialog(IDD_WRITE_ITEM_FILE, std::move(actions));
        host.scripted().chooseFiles(std::move(chosen));
    }

    void expectMessage(const std::u16string& text) { host.scripted().answerMessageBox(ui::IDOK, text); }

    // Gives the first record of that name, or nullptr. The record belongs to the list; tests keep
    // the pointer across a copy to see whether the old record was marked as deleted.
    const views::CDirItem* row(std::u16string_view name)
    {
        for (const views::CDirItem* record : host.list().rowRecords()) {
            if (record->name == name)
                return record;
        }
        return nullptr;
    }
};

TEST_F(CopyItemFilesFromPCTest, ThreePcFilesBecomeThreeItemFilesBelowThePhoneDirectoryWithOneCompletion)
{
    explore(u"nv");
    // The PC directories are not carried over: deep/dir/c.dat arrives as nv/c.dat.
    answerDialog({pcFile("one.txt", "first"), pcFile("b.bin", "second"), pcFile("deep/dir/c.dat", "third!")});
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    EXPECT_EQ(calls({"PutItemFile"}), (Lines{"util18.PutItemFile(\"nv/one.txt\", 5)", "util18.PutItemFile(\"nv/b.bin\", 6)",
                                          "util18.PutItemFile(\"nv/c.dat\", 6)"}));
    EXPECT_EQ(phoneItem(u"nv/one.txt"), "first");
    EXPECT_EQ(phoneItem(u"nv/b.bin"), "second");
    EXPECT_EQ(phoneItem(u"nv/c.dat"), "third!");
    // New rows follow the existing ones in the order of writing, without sorting: one.txt stands
    // before b.bin.
    EXPECT_EQ(rowNames(), (Lines{"sub", "a.txt", "one.txt", "b.bin", "c.dat"}));
    // Stops the test here, because the next lines read through the pointer.
    ASSERT_NE(row(u"c.dat"), nullptr);
    EXPECT_EQ(row(u"c.dat")->type, views::kItemFile);
    EXPECT_EQ(row(u"c.dat")->size, 6u);
    // The copy dialog is listed before the file dialog although it closes later, so the record
    // follows the order of opening. Three files end in a single completion box.
    EXPECT_EQ(seen(), (Lines{"dialog 291 \"Copy Item File to Phone from PC\" -> OK",
                          "open file dialog \"Select File to Write to the Phone\" filter \"All Files (*.*)|*.*||\" flags "
                          "multiple-selection|path-must-exist|file-must-exist -> \"C:\\one.txt\" \"C:\\b.bin\" "
                          "\"C:\\deep\\dir\\c.dat\"",
                          "message box \"HARL KIV Explorer\" plain OK: Item File(s) Transfer Complete -> OK"}));
    // The file edit starts with a blank because each chosen path is appended with one in front.
    // The overwrite box is checked from the start.
    EXPECT_EQ(narrow(host.scripted().shown().front().describe()),
        "dialog 291 \"Copy Item File to Phone from PC\" -> OK\n"
        "  -1 static \"Select file on hard drive you wish to copy the file to\"\n"
        "  1029 edit \" C:\\one.txt C:\\b.bin C:\\deep\\dir\\c.dat\" focused\n"
        "  1056 button \"Browse...\"\n"
        "  -1 static \"Specify path/filename for the phone (57 chars max)\"\n"
        "  1030 edit \"/nv/\"\n"
        "  1044 check box \"Overwrite Allowed\" checked\n"
        "  1 button \"OK\"\n"
        "  2 button \"Cancel\"\n");
}

TEST_F(CopyItemFilesFromPCTest, AnItemAlreadyPresentWithoutOverwriteIsToldAndTheNextFileIsStillWritten)
{
    explore(u"nv");
    // The box starts checked, so this one click forbids overwriting.
    answerDialog({pcFile("x/a.txt", "new"), pcFile("b.txt", "bee")}, {DialogAction::click(IDC_ITEM_OVERWRITE_ALLOWED)});
    expectMessage(u"Write Failed : File a.txt already present");
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    EXPECT_EQ(phoneItem(u"nv/a.txt"), "old");
    EXPECT_EQ(phoneItem(u"nv/b.txt"), "bee");
    // The phone's names are asked for once per file, which gives two EnumFiles calls. Only b.txt
    // goes on to PutItemFile; a.txt is held back by its lookup.
    EXPECT_EQ(calls({"EnumFiles", "PutItemFile"}),
        (Lines{"fs14.EnumFiles(\"nv\")", "fs14.EnumFiles(\"nv\")", "util18.PutItemFile(\"nv/b.txt\", 3)"}));
    EXPECT_EQ(host.scripted().messageBoxes().front().describe(),
        u"message box \"HARL KIV Explorer\" plain OK: Write Failed : File a.txt already present -> OK");
}

TEST_F(CopyItemFilesFromPCTest, OverwriteReplacesTheItemAndItsRow)
{
    explore(u"nv");
    // Taken before the copy: an overwrite marks this record as deleted and gives the name a new
    // one, rather than changing the size in place.
    const views::CDirItem* old = row(u"a.txt");
    ASSERT_NE(old, nullptr);
    answerDialog({pcFile("a.txt", "longer")});
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    EXPECT_EQ(phoneItem(u"nv/a.txt"), "longer");
    EXPECT_TRUE(old->deleted);
    // The name appears once, so the replaced row no longer shows beside the new one.
    EXPECT_EQ(rowNames(), (Lines{"sub", "a.txt"}));
    EXPECT_EQ(row(u"a.txt")->size, 6u);
}

// The old item stays on the phone when the new one could not be written, and so does its row.
TEST_F(CopyItemFilesFromPCTest, AFailedOverwriteKeepsTheOldRow)
{
    struct Case {
        const char* what;
        // A function rather than a ready path, because the faults and options must be set just
        // before their own case runs. Setting them while the table is built would mix the cases.
        std::function<std::u16string()> prepare; // the PC file to send
        int boxes = 1;                           // what went wrong, and for a skipped file the completion
    };
    const std::vector<Case> cases{
        {"the PC file cannot be read", [&] { return std::u16string(u"C:\\missing\\a.txt"); }},
        {"the phone refuses the item",
            [&] {
                host.phone.faults().add({.method = "PutItemFile"});
                return pcFile("a.txt", "new");
            }},
        {"the offline switch refuses",
            [&] {
                host.options = phone::options::kOfflineBeforeChanges;
                host.phone.faults().add({.method = "SendPhoneCommand"});
                return pcFile("a.txt", "new");
            },
            2},
    };
    explore(u"nv");
    for (const Case& c : cases) {
        // Looked up again in each pass, which also proves that the row survived the case before.
        const views::CDirItem* old = row(u"a.txt");
        ASSERT_NE(old, nullptr) << c.what;
        const std::u16string local = c.prepare();
        answerDialog({local});
        for (int box = 0; box < c.boxes; ++box)
            host.scripted().answerMessageBox(ui::IDOK);

        CopyItemFilesFromPC(host);

        EXPECT_EQ(phoneItem(u"nv/a.txt"), "old") << c.what;
        EXPECT_FALSE(old->isDeleted()) << c.what;
        EXPECT_EQ(rowNames(), (Lines{"sub", "a.txt"})) << c.what;
        // The boxes were answered without naming their text, so this check is what ties their
        // number to the case: an unused answer means that a box did not appear.
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << c.what;
        // Faults and options outlive a pass and would otherwise spoil the next case.
        host.phone.faults().clear();
        host.options = 0;
    }
}

TEST_F(CopyItemFilesFromPCTest, TheOfflineSwitchComesBeforeEachWrite)
{
    host.options = phone::options::kOfflineBeforeChanges;
    explore(u"nv");
    answerDialog({pcFile("p.txt", "p"), pcFile("q.txt", "q")});
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    const std::string offline = "device.SendPhoneCommand(4, 0, 0)";
    // The command is repeated for each file, not sent once for the batch: two files give two
    // pairs, each with the offline command first.
    EXPECT_EQ(calls({"SendPhoneCommand", "PutItemFile"}),
        (Lines{offline, "util18.PutItemFile(\"nv/p.txt\", 1)", offline, "util18.PutItemFile(\"nv/q.txt\", 1)"}));
}

TEST_F(CopyItemFilesFromPCTest, ALocalFileThatCannotBeOpenedStopsTheLoopWithoutTheCompletion)
{
    explore(u"nv");
    // pcPath only names a file, while pcFile also creates it. The missing one comes first, so a
    // b.txt on the phone would show that the loop went on.
    answerDialog({pcPath("missing.txt"), pcFile("b.txt", "bee")});
    expectMessage(u"An error occurred while trying to open the local file 'C:\\missing.txt'.  Please check the path "
                  u"and try again.");

    EXPECT_FALSE(CopyItemFilesFromPC(host));

    EXPECT_EQ(calls({"PutItemFile"}), Lines{});
    // The first 42 characters end just after "warning OK", so this compares the caption, icon and
    // button; the text was already given to expectMessage.
    EXPECT_EQ(host.scripted().messageBoxes().back().describe().substr(0, 42),
        u"message box \"HARL KIV Explorer\" warning OK");
}

TEST_F(CopyItemFilesFromPCTest, AFailedPhoneCallIsToldAndStopsTheLoop)
{
    explore(u"nv");
    // The fault is bound to p.txt alone. A write of q.txt would succeed, so its absence shows that
    // it was not tried.
    failNext("PutItemFile", u"nv/p.txt", 101);
    answerDialog({pcFile("p.txt", "p"), pcFile("q.txt", "q")});
    expectMessage(u"An error occurred while trying to write the item file 'nv/p.txt' to the phone.\n\nError Code: (101) : "
                  u"File System Device Failure");

    EXPECT_FALSE(CopyItemFilesFromPC(host));

    EXPECT_EQ(phoneItem(u"nv/q.txt"), std::nullopt);
}

TEST_F(CopyItemFilesFromPCTest, APhonePathOfTheRootWritesBareNames)
{
    explore(u"nv");
    answerDialog({pcFile("r.txt", "r")}, {DialogAction::typeText(IDC_ITEM_SECOND_EDIT, u"/")});
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    // For the root the directory becomes an empty string and the item path is the bare name,
    // without a slash in front.
    EXPECT_EQ(calls({"EnumFiles", "PutItemFile"}), (Lines{"fs14.EnumFiles(\"\")", "util18.PutItemFile(\"r.txt\", 1)"}));
}

// Each Browse... click adds its files to the text and to the files written; a later click does not take
// the place of an earlier one.
TEST_F(CopyItemFilesFromPCTest, TheFilesOfEveryBrowseClickAreWrittenInTheOrderChosen)
{
    explore(u"nv");
    host.scripted().answerDialog(IDD_WRITE_ITEM_FILE,
        {DialogAction::click(IDC_ITEM_BROWSE), DialogAction::click(IDC_ITEM_BROWSE), DialogAction::ok()});
    // Each Browse... click takes the next queued choice, so these two calls must stand in the
    // order of the clicks.
    host.scripted().chooseFiles({pcFile("one.txt", "first"), pcFile("two.txt", "second")});
    host.scripted().chooseFiles({pcFile("three.txt", "third")});
    expectMessage(u"Item File(s) Transfer Complete");

    EXPECT_TRUE(CopyItemFilesFromPC(host));

    EXPECT_EQ(calls({"PutItemFile"}), (Lines{"util18.PutItemFile(\"nv/one.txt\", 5)",
                                          "util18.PutItemFile(\"nv/two.txt\", 6)",
                                          "util18.PutItemFile(\"nv/three.txt\", 5)"}));
    EXPECT_EQ(phoneItem(u"nv/one.txt"), "first");
    EXPECT_EQ(phoneItem(u"nv/three.txt"), "third");
    EXPECT_NE(narrow(host.scripted().shown().front().describe())
                  .find("  1029 edit \" C:\\one.txt C:\\two.txt C:\\three.txt\""),
        std::string::npos)
        << narrow(host.scripted().shown().front().describe());
}

TEST_F(CopyItemFilesFromPCTest, ATypedTextWithoutChosenFilesIsTold)
{
    explore(u"nv");
    // Without a Browse... click the list of files stays empty; the text in the edit is not read as
    // a path to copy.
    host.scripted().answerDialog(IDD_WRITE_ITEM_FILE,
        {DialogAction::typeText(IDC_ITEM_FIRST_EDIT, u"C:\\typed.txt"), DialogAction::ok()});
    expectMessage(u"No files were chosen.  Please use Browse... to choose the files to copy.");

    EXPECT_FALSE(CopyItemFilesFromPC(host));
    EXPECT_EQ(calls({"PutItemFile"}), Lines{});
}

TEST(WriteItemFileDialog, BrowseKeepsTheDirectoryOfThePhonePath)
{
    // What follows the last slash is dropped, and the result begins and ends with one slash. "
    // //nv/sub/name.txt" loses its blank, its doubled slash and its name, which leaves "/nv/sub/";
    // a bare "name.txt" has no directory and gives "/".
    const struct {
        std::u16string typed;
        std::u16string kept;
    } cases[] = {
        {u"", u"/"},
        {u"/", u"/"},
        {u"/nv/", u"/nv/"},
        {u" //nv/sub/name.txt", u"/nv/sub/"}, // the name typed after the directory goes
        {u"name.txt", u"/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWriteItemFileDialog::directoryOf(c.typed), c.kept) << narrow(c.typed);
}

TEST(WriteItemFile, TheItemIsNamedAfterTheLastComponentOfThePcPath)
{
    EXPECT_EQ(itemNameOf(u"C:\\dir\\sub\\x.bin"), u"x.bin");
    // Only what follows the last backslash counts, so the blank before it does not get into the
    // name. A path without a backslash is taken whole.
    EXPECT_EQ(itemNameOf(u" \\x.bin"), u"x.bin");
    EXPECT_EQ(itemNameOf(u"x.bin"), u"x.bin");
}

} // namespace
} // namespace operations::itemtest
