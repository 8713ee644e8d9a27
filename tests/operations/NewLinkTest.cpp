/*
 * Exercises NewLink from the question whether the phone can hold links to the row that appears for
 * the new one. The capability is asked first, then come the dialog, the CreateLink call and two
 * queries that describe the new entry for the tree and the list. The tests stop this sequence at
 * different points, with faults, options or Cancel, and check what has happened up to there.
 * Answers have to be queued before NewLink is called, since it opens its dialogs itself.
 */
#include "DirsFixture.h"
#include "WriteFixture.h"

#include "operations/CreateLinkTemplate.h"
#include "operations/NewLink.h"
#include "phone/OptionMask.h"
#include "platform/ui/MessageBox.h"
#include "views/EntryFormat.h"

namespace operations::dirstest {
namespace {

using desktop::DialogAction;
using Lines = std::vector<std::string>;

class NewLinkTest : public DirsFixture {
protected:
    NewLinkTest()
    {
        // The directories come before the file, which needs "nv" to exist, and exploring comes
        // last so that the tree and list know them all. "other" stays out of the list, which the
        // test of a link made elsewhere relies on.
        makeDirectories({u"nv", u"other"});
        writeFiles({u"nv/target.bin"});
        explore(u"nv");
    }

    void answerDialog(std::u16string linkPath, std::u16string existingPath)
    {
        host.scripted().answerDialog(IDD_CREATE_LINK,
            {DialogAction::typeText(IDC_NEW_LINK_PATH, std::move(linkPath)),
                DialogAction::typeText(IDC_EXISTING_PATH, std::move(existingPath)), DialogAction::ok()});
    }

    // The texts of a list row, column by column.
    Lines rowTexts(int row)
    {
        // Reads the list's displayed texts and not the record behind them, so the formatting of
        // sizes, types and times is tested too.
        Lines texts;
        for (int column = 0; column < host.list().GetColumnCount(); ++column)
            texts.push_back(narrow(host.list().GetItemText(row, column)));
        return texts;
    }

    // Times are shown in local time, so the zone is fixed to make a time of 0 read as midnight on
    // 1970-01-01 on every machine.
    test::TimeZoneScope zone{"UTC0"};
};

TEST_F(NewLinkTest, APhoneThatCannotSayWhetherItHoldsLinksIsNamedInTheDebugText)
{
    host.phone.faults().add({.method = "IsExtendedFileSystem"});
    EXPECT_FALSE(NewLink(host));
    // The failure text is the only debug line. The usual "Beginning" line is absent, because the
    // capability is asked before the operation counts as begun.
    ASSERT_EQ(host.debugMessages.size(), 1u);
    EXPECT_EQ(host.debugMessages[0], "NewLink could not ask the phone whether its file system holds links "
                                     "(IsExtendedFileSystem failed); no link was made.\n\nError Code: (8197): Unknown Error");
    EXPECT_TRUE(host.scripted().shown().empty());
}

TEST_F(NewLinkTest, WithoutLinksThereIsNoDialogAndNoWord)
{
    struct Case {
        const char* why;
        bool withExtended;
        bool extended;
    };
    // Each case switches off one of the two conditions and keeps the other on, so that neither
    // check can hide behind the other. Unlike a failed query, a plain "no" leaves no debug text
    // either.
    for (const Case& c : {Case{"no IPhoneFileSystem2", false, true}, Case{"IsExtendedFileSystem answers 0", true, false}}) {
        host.withExtended = c.withExtended;
        emulator::PhoneOptions options = host.phone.options();
        options.primary.extended = c.extended;
        host.phone.setOptions(options);

        EXPECT_FALSE(NewLink(host)) << c.why;
    }
    EXPECT_TRUE(host.scripted().shown().empty());
    EXPECT_TRUE(host.debugMessages.empty());
    EXPECT_TRUE(changes().empty());
}

TEST_F(NewLinkTest, PassesTheExistingPathFirstAndListsTheNewLink)
{
    // The count before the operation is also the index of the new row, because the link is
    // appended at the end of the list.
    const int rowsBefore = host.list().GetItemCount();
    answerDialog(u"/NV/Lnk/", u"nv/target.bin");
    host.options = phone::options::kLowerCasePaths;

    EXPECT_TRUE(NewLink(host));

    // The new link's path is normalised; the existing path goes as typed.
    EXPECT_EQ(calls({"CreateLink", "GetFileInfo", "GetExtendedFileInfo"}),
        (Lines{"fs14.CreateLink(\"nv/target.bin\", \"nv/lnk\")", "fs14.GetFileInfo(\"nv/lnk\")",
            "fs14.GetExtendedFileInfo(\"nv/lnk\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewLink operation"}));
    EXPECT_EQ(seen(), (Lines{"dialog 286 \"Create Symbolic Link\" -> OK", "cursor wait", "cursor arrow"}));

    ASSERT_EQ(host.list().GetItemCount(), rowsBefore + 1);
    const int row = rowsBefore;
    EXPECT_EQ(host.list().GetItemImage(row), views::images::kLink);
    const views::CDirItem* link = host.list().recordAt(row);
    ASSERT_NE(link, nullptr);
    // The list row and the tree's directory record refer to the same entry object, not to two
    // copies. The pointers are compared for that reason.
    EXPECT_EQ(link, host.tree().recordByPath(u"nv")->entries().back().get());
    EXPECT_EQ(link->type, views::kLink);
    EXPECT_EQ(link->path, u"nv/lnk");
    // The extended query counts from 1970, whereas rows for written files use the phone's 1980
    // epoch. The origin must go with the time, or the row would be shown about ten years off.
    EXPECT_EQ(link->timeOrigin, views::TimeOrigin::unix);
    const emulator::EntryInfo onPhone = *phoneFiles().entry(u"nv/lnk");
    EXPECT_EQ(link->attributes.word(), onPhone.metadata.attributes);
    EXPECT_EQ(link->timeA, onPhone.metadata.statusChangeTime);
    EXPECT_EQ(rowTexts(row)[0], "lnk");
    EXPECT_EQ(rowTexts(row)[2], "Link");
}

TEST_F(NewLinkTest, AFailingDescriptionIsToldAndTheLinkIsStillListedWithZeros)
{
    // Only the second of the two queries fails. The link exists by then, so the operation warns,
    // lists it and still answers true.
    failNext("GetExtendedFileInfo", u"nv/lnk", 106);
    answerDialog(u"/nv/lnk", u"nv/target.bin");
    host.scripted().answerMessageBox(ui::IDOK);

    EXPECT_TRUE(NewLink(host));

    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewLink operation", "Unable to get file attributes"}));
    EXPECT_EQ(seen(), (Lines{"dialog 286 \"Create Symbolic Link\" -> OK", "cursor wait", "cursor arrow",
                          "message box \"HARL KIV Explorer\" warning OK: Unable to get file attributes -> OK"}));
    const int row = host.list().GetItemCount() - 1;
    const std::string epoch = "Thu Jan 01 00:00:00 1970";
    // The attributes came before the failure and stay.
    const std::string attributes = narrow(views::attributeText(
        phone::PhoneFileAttributes::fromWord(phoneFiles().entry(u"nv/lnk")->metadata.attributes)));
    // Size and times were to come from the failed query and stay 0. Counted from 1970, a zero time
    // reads as the epoch text in all three time columns.
    EXPECT_EQ(rowTexts(row), (Lines{"lnk", "0 bytes", "Link", epoch, attributes, "0", "0", epoch, epoch}));
}

TEST_F(NewLinkTest, AFailedCreationIsAnErrorAndListsNothing)
{
    failNext("CreateLink", u"nv/lnk", 105);
    answerDialog(u"/nv/lnk", u"nv/target.bin");
    host.scripted().answerMessageBox(ui::IDOK);
    const int rowsBefore = host.list().GetItemCount();

    EXPECT_FALSE(NewLink(host));

    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the NewLink operation", "Unable to set symbolic link"}));
    EXPECT_EQ(seen().back(), "message box \"HARL KIV Explorer\" error OK: Unable to set symbolic link -> OK");
    EXPECT_EQ(host.list().GetItemCount(), rowsBefore);
    // After a refused creation there is nothing to describe, so neither query is sent.
    EXPECT_EQ(calls({"GetFileInfo", "GetExtendedFileInfo"}), Lines{});
}

TEST_F(NewLinkTest, CancelIsFalseAndAnEmptyPathTrue)
{
    // Cancel answers false here, while NewDir and NewFile answer true to it. A path of only blanks
    // and separators trims to nothing and answers true without a call.
    host.scripted().answerDialog(IDD_CREATE_LINK, {DialogAction::cancel()});
    EXPECT_FALSE(NewLink(host));
    answerDialog(u" / ", u"nv/target.bin");
    EXPECT_TRUE(NewLink(host));

    EXPECT_TRUE(changes().empty());
}

TEST_F(NewLinkTest, SuggestsTheTargetDirectoryForTheLinkAndNothingForTheExistingPath)
{
    host.scripted().answerDialog(IDD_CREATE_LINK, {DialogAction::cancel()});
    NewLink(host);

    EXPECT_EQ(narrow(host.scripted().shown().at(0).text),
        "  -1 group box \"Please enter this new link's path (57 chars max)\"\n"
        "  258 edit \"/nv/\" focused\n"
        "  -1 group box \"Please enter the existing path to link (57 chars max)\"\n"
        "  1029 edit \"\"\n"
        "  1 button \"OK\"\n"
        "  2 button \"Cancel\"\n");
}

TEST_F(NewLinkTest, ALinkInADirectoryTheListDoesNotShowGoesToThatDirectoryOnly)
{
    answerDialog(u"/other/lnk", u"nv/target.bin");
    const Lines rowsBefore = rowNames();

    EXPECT_TRUE(NewLink(host));

    // The list shows "nv", so its rows must not change. The link is added to the record of "other"
    // and can be listed once that directory is shown.
    EXPECT_EQ(rowNames(), rowsBefore);
    ASSERT_EQ(host.tree().recordByPath(u"other")->entries().size(), 1u);
    EXPECT_EQ(host.tree().recordByPath(u"other")->entries()[0]->path, u"other/lnk");
}

TEST_F(NewLinkTest, SwitchesThePhoneOfflineBeforeTheCreation)
{
    host.options = phone::options::kOfflineBeforeChanges;
    answerDialog(u"/nv/lnk", u"nv/target.bin");

    EXPECT_TRUE(NewLink(host));

    // The order matters: the phone has to be offline before its file system is changed.
    EXPECT_EQ(changes(), (Lines{"device.SendPhoneCommand(4, 0, 0)", "fs14.CreateLink(\"nv/target.bin\", \"nv/lnk\")"}));
}

TEST_F(NewLinkTest, WithoutWritePermissionNoDialogAppears)
{
    host.writesAllowed = false;
    host.scripted().answerMessageBox(ui::IDOK, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));

    EXPECT_FALSE(NewLink(host));

    EXPECT_EQ(host.scripted().shown().size(), 1u);
}

} // namespace
} // namespace operations::dirstest
