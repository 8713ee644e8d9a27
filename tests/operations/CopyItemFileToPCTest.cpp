/*
 * Runs the command that copies one item file from the phone to the PC against a scripted host and
 * a phone emulator, and checks the bytes on the PC beside the calls the phone logged. A test puts
 * its items on the phone, calls explore to open the phone directory, queues the dialog and message
 * box answers, and then starts the command. The answers have to be queued first, because the
 * command takes them while it runs. A true result does not prove that a file arrived, since a
 * cancelled dialog gives it too.
 */
#include "ItemFixture.h"

#include "operations/CopyItemFileToPC.h"
#include "operations/ItemFileTemplates.h"

namespace operations::itemtest {
namespace {

using desktop::DialogAction;
using Lines = std::vector<std::string>;

class CopyItemFileToPCTest : public ItemFixture {
protected:
    CopyItemFileToPCTest() { makeDirectories({u"nv"}); }

    void answerDialog(const std::u16string& phonePath, const std::u16string& localPath)
    {
        // The phone path belongs in the first edit and the PC path in the second. The upload
        // dialog uses the same two control ids the other way round.
        host.scripted().answerDialog(IDD_COPY_ITEM_FILE, {DialogAction::typeText(IDC_ITEM_FIRST_EDIT, phonePath),
                                                             DialogAction::typeText(IDC_ITEM_SECOND_EDIT, localPath),
                                                             DialogAction::ok()});
    }
    void expectMessage(const std::u16string& text) { host.scripted().answerMessageBox(ui::IDOK, text); }
};

TEST_F(CopyItemFileToPCTest, AShortItemOntoALongerPcFileLeavesExactlyTheItemsBytes)
{
    putItem(u"nv/item", "0123456789");
    explore(u"nv");
    // The old file is 100 bytes and the item 10, so a copy that did not cut the file would leave
    // 90 x's behind the item.
    pcFile("out.bin", std::string(100, 'x'));
    // The slashes at both ends of the phone path are removed by the command: the logged call names
    // nv/item.
    answerDialog(u"/nv/item/", pcPath("out.bin"));
    expectMessage(u"Item File Transfer Complete");

    EXPECT_TRUE(CopyItemFileToPC(host));

    EXPECT_EQ(pcBytes("out.bin"), "0123456789");
    EXPECT_EQ(calls({"GetItemFile"}), (Lines{"util18.GetItemFile(\"nv/item\", 10)"}));
    EXPECT_EQ(narrow(host.scripted().shown().front().describe()),
        "dialog 290 \"Copy Item File from Phone\" -> OK\n"
        "  -1 static \"Specify path/filename for the phone (57 chars max)\"\n"
        "  1029 edit \"/nv/item/\" focused\n"
        "  -1 static \"Select file on hard drive you wish to copy the file to\"\n"
        "  1030 edit \"C:\\out.bin\"\n"
        "  1056 button \"Browse...\"\n"
        "  1 button \"OK\"\n"
        "  2 button \"Cancel\"\n");
    EXPECT_EQ(host.scripted().messageBoxes().back().describe(),
        u"message box \"HARL KIV Explorer\" plain OK: Item File Transfer Complete -> OK");
}

TEST_F(CopyItemFileToPCTest, AnItemLargerThanTwoKilobytesArrivesWhole)
{
    std::string bytes(5000, '\0');
    // Stepping by 7 passes through all 256 byte values, zero included, so a copy that treated the
    // item as text would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    putItem(u"nv/big", bytes);
    explore(u"nv");
    answerDialog(u"/nv/big", pcPath("big.bin"));
    expectMessage(u"Item File Transfer Complete");

    EXPECT_TRUE(CopyItemFileToPC(host));

    EXPECT_EQ(pcBytes("big.bin"), bytes);
    EXPECT_EQ(calls({"GetItemFile"}), (Lines{"util18.GetItemFile(\"nv/big\", 5000)"}));
}

TEST_F(CopyItemFileToPCTest, TheDefaultPhonePathIsTheTargetDirectorysAndCancelEndsTheCommand)
{
    explore(u"nv");
    host.scripted().answerDialog(IDD_COPY_ITEM_FILE, {DialogAction::cancel()});

    // Cancel counts as a normal end, so the result is true although the phone was asked for
    // neither size nor bytes.
    EXPECT_TRUE(CopyItemFileToPC(host));

    EXPECT_NE(narrow(host.scripted().shown().front().describe()).find("  1029 edit \"/nv/\""), std::string::npos);
    EXPECT_EQ(calls({"GetExtendedFileInfo", "GetItemFile"}), Lines{});
}

TEST_F(CopyItemFileToPCTest, AMissingItemIsToldAndThePcIsLeftAlone)
{
    explore(u"nv");
    answerDialog(u"/nv/none", pcPath("keep.bin"));
    expectMessage(u"An error occurred while trying to copy the item file 'nv/none' from the phone.\n\nError Code: (106) : "
                  u"File Doesn't Exist");

    EXPECT_FALSE(CopyItemFileToPC(host));

    // A missing file gives nullopt, which is different from the empty string an empty file would
    // give.
    EXPECT_EQ(pcBytes("keep.bin"), std::nullopt);
}

// The PC file is opened before the phone is read: a read that fails must not leave a new, empty file behind,
// nor touch one that was there.
TEST_F(CopyItemFileToPCTest, AFailedReadLeavesThePcAsItWas)
{
    struct Case {
        const char* name;
        // Both the state to set up and the state expected afterwards; nullopt means that there is
        // no file.
        std::optional<std::string> before;
        std::int32_t hresult;
    };
    const Case cases[] = {
        {"none before, phone gone", std::nullopt, static_cast<std::int32_t>(0x800420FAu)},
        {"none before, E_FAIL", std::nullopt, static_cast<std::int32_t>(0x80004005u)},
        {"an older file", std::string("older, longer bytes"), static_cast<std::int32_t>(0x8004206Au)},
    };
    putItem(u"nv/item", "abc");
    explore(u"nv");
    for (const Case& c : cases) {
        // Takes away the file of the previous case, so that the cases without a file start without
        // one.
        std::filesystem::remove(pcFolder / "out.bin");
        if (c.before)
            pcFile("out.bin", *c.before);
        host.phone.faults().clear();
        host.phone.faults().add({.method = "GetItemFile", .hresult = c.hresult});
        answerDialog(u"/nv/item", pcPath("out.bin"));
        host.scripted().answerMessageBox(ui::IDOK);

        EXPECT_FALSE(CopyItemFileToPC(host)) << c.name;

        EXPECT_EQ(pcBytes("out.bin"), c.before) << c.name;
        // Counting the directory's entries also catches a temporary file left under another name.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pcFolder), {}), c.before ? 1 : 0) << c.name;
    }
}

// The phone may deliver fewer bytes than the size it gave a moment before: the PC file holds what arrived,
// not a buffer's worth.
TEST_F(CopyItemFileToPCTest, ThePcFileHoldsTheBytesDeliveredNotTheSizeAskedFor)
{
    putItem(u"nv/item", "0123456789");
    explore(u"nv");
    host.phone.callLog().setObserver([this](const emulator::CallRecord& call) {
        // The observer runs before the item's bytes are handed over, so the size already asked for
        // is 10 while 4 bytes arrive. Without the test on the method, an earlier call would
        // shorten the item and the size asked for would be 4.
        if (call.method == "GetItemFile")
            putItem(u"nv/item", "0123");
    });
    answerDialog(u"/nv/item", pcPath("out.bin"));
    expectMessage(u"Item File Transfer Complete");

    EXPECT_TRUE(CopyItemFileToPC(host));
    host.phone.callLog().setObserver({});

    EXPECT_EQ(calls({"GetItemFile"}), (Lines{"util18.GetItemFile(\"nv/item\", 10)"}));
    EXPECT_EQ(pcBytes("out.bin"), "0123");
}

TEST_F(CopyItemFileToPCTest, APcPathThatCannotBeCreatedIsTold)
{
    putItem(u"nv/item", "abc");
    explore(u"nv");
    // The parent directories do not exist, so creating the file fails and GetItemFile is not
    // reached.
    answerDialog(u"/nv/item", pcPath("no/such/dir/a.bin"));
    expectMessage(u"Unable to create the local file C:\\no\\such\\dir\\a.bin.");

    EXPECT_FALSE(CopyItemFileToPC(host));

    EXPECT_EQ(calls({"GetItemFile"}), Lines{});
}

} // namespace
} // namespace operations::itemtest
