/*
 * Runs the whole Properties operation against the emulated phone and checks what it does after the
 * sheet closes: which calls go out, what the phone then holds, and what the list's record and row
 * show. A typical test explores nv, selects rows, scripts the sheet's answers and any message box,
 * calls properties() and compares the call log with exact text. Exploring has to come first,
 * because it fills the list and then clears the logs. Files a test adds must exist before that,
 * while faults are added afterwards so they meet only the operation's calls.
 */
#include "PropertiesFixture.h"

#include "operations/FilePropertyTemplates.h"
#include "phone/OptionMask.h"
#include "phone/ResultCodes.h"
#include "platform/ui/MessageBox.h"

#include <optional>
#include <ostream>

namespace operations::test {
namespace {

using desktop::DialogAction;
using desktop::SheetAction;
using Steps = std::vector<SheetAction>;
using Lines = std::vector<std::string>;
namespace columns = views::listColumns;

constexpr com::HRESULT kFileDoesntExist = static_cast<com::HRESULT>(0x8004206Au); // result code 106
// 1,394,035,200: the PC's clock at kNow, counted from the phone's origin of 1980-01-06 instead of
// 1970.
constexpr std::uint32_t kNowAsPhoneTime = static_cast<std::uint32_t>(kNow - 315'964'800);

// The standard change used by many tests: it sets mask BF and leaves buffering and clean-up alone,
// so 0x000100FF becomes 0x000100BF.
const Steps kReadOnly{SheetAction::selectPage(u"Attributes"), DialogAction::click(u"Read Only"), DialogAction::ok()};

// What headlines() gives after a confirmed sheet that sends something: the wait cursor encloses
// the progress window, and the arrow comes back once that window is closed.
constexpr const char* kSettingWait = "cursor wait\n"
                                     "window 246 \"HARL KIV Explorer\" shown\n"
                                     "window 246 \"HARL KIV Explorer\" closed\n"
                                     "cursor arrow\n";

// Base of the tests here, adding access to the phone's own state next to the record and row
// helpers of the fixture.
class PropertiesTest : public PropertiesFixture {
protected:
    // Makes the cursor changes part of what was shown; the cursor lines in kSettingWait and the
    // index used to find the progress window rely on it.
    PropertiesTest() { host.scripted().followCursor(); }

    // Reads the emulator's file system, not the list's record, so a test can tell a change that
    // reached the phone from one made only on the PC. The path must exist, as value() has nothing
    // to return otherwise.
    std::uint32_t phoneAttributes(std::u16string_view path)
    {
        return host.phone.fileSystem().entry(path).value().metadata.attributes;
    }
    // The phone's own date in its own count, whatever the record holds.
    std::uint32_t phoneDate(std::u16string_view path)
    {
        return host.phone.fileSystem().entry(path).value().metadata.phoneTime;
    }
};

// b.bin is permanent with buffering prohibited and clean-up truncate: Read Only changes the mask alone, and
// the phone's date goes back as it was.
class ReadOnlyTest : public PropertiesTest {
protected:
    // The scenario shared by both kinds of file system. The caller explores first and passes what
    // differs: the expected calls, and the record's timeA, which is the phone's date on one kind
    // and the status change on the other.
    void expectReadOnlySent(const std::string& calls_, std::uint32_t timeA)
    {
        select({u"b.bin"});
        host.scripted().answerPropertySheet(u"b.bin Properties", kReadOnly);
        EXPECT_TRUE(properties());

        EXPECT_EQ(calls(), calls_);
        // 0x0200007F before: only the mask byte has moved, from 7F to BF.
        EXPECT_EQ(phoneAttributes(u"nv/b.bin"), 0x020000BFu);
        EXPECT_EQ(phoneDate(u"nv/b.bin"), kPhoneDate);
        EXPECT_EQ(record(u"b.bin").attributes.word(), 0x020000BFu);
        // Changing attributes alone must leave the record's date as it was read.
        EXPECT_EQ(record(u"b.bin").timeA, timeA);
        // One letter for each part: Read Only, Prohibit, Truncate.
        EXPECT_EQ(rowText(u"b.bin", columns::kAttributes), "RPT");
        EXPECT_EQ(headlines(), std::string("property sheet \"b.bin Properties\" OK/Cancel -> OK\n") + kSettingWait);
        // Index 2 is the progress window, after the sheet at 0 and the wait cursor at 1.
        EXPECT_NE(host.scripted().shown().at(2).text.find(u"252 static \"Setting the file attributes for the file.\""),
                  std::u16string::npos);
        // The second message follows a successful change of a file; for a link it is not raised,
        // as the last test shows.
        EXPECT_EQ(host.debugMessages, (Lines{"Beginning the Properties operation", "__FSU"}));
    }
};

// Here the record's timeA already is the phone's date, so it is sent back without asking for it.
TEST_F(ReadOnlyTest, SendsMaskBfWithTheRestUnchanged)
{
    explore(FileSystemKind::notExtended);
    expectReadOnlySent("fs14.IsExtendedFileSystem()\n"
                       "fs14.SetFileInfo(\"nv/b.bin\", 0x020000BF, 1389355200)\n",
                       kPhoneDate);
}

TEST_F(ReadOnlyTest, OnAnExtendedFileSystemThePhonesOwnDateIsReadToBeKept)
{
    // The record holds the status-change time from 1970, not the phone's date.
    explore(FileSystemKind::extended);
    // Sending the record's time instead would set the phone's date to the status change, hence the
    // extra GetFileInfo. Its answer, 1389355200, is what goes back.
    expectReadOnlySent("fs14.IsExtendedFileSystem()\n"
                       "fs14.GetFileInfo(\"nv/b.bin\")\n"
                       "fs14.SetFileInfo(\"nv/b.bin\", 0x020000BF, 1389355200)\n",
                       kStatusChange);
}

// OK with nothing chosen still rewrites the row from the record, which is harmless but visible;
// Cancel does not touch the row.
TEST_F(PropertiesTest, OkWithoutChangesSendsNothingButRewritesTheRowWhileCancelLeavesItAlone)
{
    struct Case {
        // The last step of the script, the only thing that differs between the two runs.
        DialogAction end;
        // The text expected in the attributes column afterwards.
        const char* attributesColumn;
    };
    const Case cases[] = {{DialogAction::ok(), "UAC"}, {DialogAction::cancel(), "stale"}};
    explore(FileSystemKind::notExtended);
    select({u"a.txt"});
    for (const Case& c : cases) {
        // Plants a text that no record would produce, so a rewritten row is told from an untouched
        // one.
        host.list().SetItemText(rowOf(u"a.txt"), columns::kAttributes, u"stale");
        // The log goes on across the loop, so each case starts with an empty one.
        host.phone.callLog().clear();
        // Looking at every page changes nothing either.
        host.scripted().answerPropertySheet(u"a.txt Properties",
                                            {SheetAction::selectPage(1), SheetAction::selectPage(2), c.end});
        EXPECT_TRUE(properties());
        EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n");
        EXPECT_EQ(rowText(u"a.txt", columns::kAttributes), c.attributesColumn);
    }
}

// A phone that cannot say whether its file system is extended gets the sheet of one that is not; the host
// hears why the sheet shows less.
TEST_F(PropertiesTest, AFailedQueryForTheExtendedFileSystemShowsTheShorterSheetAndIsRaised)
{
    explore(FileSystemKind::extended);
    select({u"a.txt"});
    // The low byte 0xFA is 250, the error code in the text below.
    host.phone.faults().add({.method = "IsExtendedFileSystem", .hresult = static_cast<std::int32_t>(0x800420FAu)});
    host.scripted().answerPropertySheet(u"a.txt Properties", {DialogAction::cancel()});

    EXPECT_TRUE(properties());

    // The reason goes out as a debug message only; the check at the end confirms that no message
    // box interrupts the person.
    EXPECT_EQ(host.debugMessages,
        (Lines{"Beginning the Properties operation",
            "Properties could not ask the phone whether its file system is extended (IsExtendedFileSystem failed), so "
            "the sheet of 'nv/a.txt' shows no mode, links, modified or accessed date.\n\nError Code: (250): Port "
            "connection failed"}));
    // The Mode label is hidden although the list was filled from an extended file system, so the
    // sheet follows the failed query and not the record.
    EXPECT_NE(narrow(host.scripted().shown().front().describe()).find("265 static \"Mode:\" hidden"), std::string::npos)
        << narrow(host.scripted().shown().front().describe());
    EXPECT_TRUE(host.scripted().messageBoxes().empty());
}

// A chosen change date is held in two counts at once: the phone gets seconds from its own origin,
// while the record keeps seconds from 1970.
TEST_F(PropertiesTest, UsePcForTheChangeDateSendsThePcsTimeAndTheRowShowsIt)
{
    explore(FileSystemKind::extended);
    select({u"a.txt"});
    host.scripted().answerPropertySheet(
        u"a.txt Properties", {SheetAction::selectPage(u"Time"), DialogAction::click(IDC_CHANGE_USE_PC), DialogAction::ok()});
    EXPECT_TRUE(properties());

    // No date of the phone's is needed: the chosen one goes.
    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n"
                       "fs14.SetFileInfo(\"nv/a.txt\", 0x000100FF, " + std::to_string(kNowAsPhoneTime) + ")\n");
    // 1,394,035,200 on the phone and 1,710,000,000 in the record are the same moment, 315,964,800
    // seconds apart.
    EXPECT_EQ(phoneDate(u"nv/a.txt"), kNowAsPhoneTime);
    // The record counts from 1970, and so the moment is kept.
    EXPECT_EQ(record(u"a.txt").timeA, static_cast<std::uint32_t>(kNow));
    EXPECT_EQ(rowText(u"a.txt", columns::kStatusChange), "Sat Mar 09 16:00:00 2024");
    // The modified date does not follow the change date: the row still shows kModified.
    EXPECT_EQ(rowText(u"a.txt", columns::kModified), "Sat Jul 22 04:26:40 2023");
}

// The phone's times are 32-bit seconds from 1980-01-06. The year 2200 is beyond them, so OK is
// refused once with a message and accepted after the correction.
TEST_F(PropertiesTest, ACustomChangeDateThePhoneCannotHoldKeepsTheSheetOpenOnTheTimePage)
{
    explore(FileSystemKind::notExtended);
    select({u"a.txt"});
    const ui::SYSTEMTIME tooLate{2200, 1, 0, 1, 0, 0, 0, 0};
    // Together with the time below it gives 1980-01-06 00:00:01, the first moment the range
    // allows. Midnight itself would be phone time 0, which lies outside it.
    const ui::SYSTEMTIME firstDay{1980, 1, 0, 6, 0, 0, 0, 0};
    const ui::SYSTEMTIME firstSecond{1999, 1, 0, 1, 0, 0, 1, 0};
    // After the first OK there is no step back to the Time page. The two picks that follow rely on
    // the sheet having turned there by itself.
    host.scripted()
        .answerPropertySheet(u"a.txt Properties",
            {SheetAction::selectPage(u"Time"), DialogAction::click(IDC_CHANGE_CUSTOM),
                DialogAction::pickDateTime(IDC_CHANGE_DATE, tooLate), DialogAction::pickDateTime(IDC_CHANGE_TIME, tooLate),
                // OK from another page: the sheet comes back to the date to correct.
                SheetAction::selectPage(u"Attributes"), DialogAction::ok(),
                DialogAction::pickDateTime(IDC_CHANGE_DATE, firstDay),
                DialogAction::pickDateTime(IDC_CHANGE_TIME, firstSecond), DialogAction::ok()})
        .answerMessageBox(ui::IDOK,
            u"The phone can only hold dates from 1980-01-06 00:00:01 to 2116-02-12 06:28:15 (local time).  Please "
            u"choose a date in that range.");
    EXPECT_TRUE(properties());

    // A single SetFileInfo, with phone time 1: the refused attempt sent nothing.
    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n"
                       "fs14.SetFileInfo(\"nv/a.txt\", 0x000100FF, 1)\n");
    EXPECT_EQ(host.scripted().messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    EXPECT_EQ(phoneDate(u"nv/a.txt"), 1u);
    // Where the file system is not extended, the phone's date stands in the modified column; the
    // extended tests look for the change date in the status change column.
    EXPECT_EQ(rowText(u"a.txt", columns::kModified), "Sun Jan 06 00:00:01 1980");
}

// Covers moments that fit the phone's count but not a 32-bit count from 1970. They must neither
// wrap round in the row and sheet nor be lost when a later change sends the date again.
TEST_F(PropertiesTest, AChangeDateBeyondTheTimesFrom1970IsShownAsItselfAndKeptForLaterChanges)
{
    // From 1970 it would be 4,610,520,000, above the 32-bit limit of 4,294,967,295.
    constexpr std::uint32_t kLate = 4'294'555'200; // 2116-02-07 12:00:00 as a phone time
    explore(FileSystemKind::extended);
    select({u"a.txt"});
    const ui::SYSTEMTIME late{2116, 2, 0, 7, 12, 0, 0, 0};
    host.scripted()
        .answerPropertySheet(u"a.txt Properties",
            {SheetAction::selectPage(u"Time"), DialogAction::click(IDC_CHANGE_CUSTOM),
                DialogAction::pickDateTime(IDC_CHANGE_DATE, late), DialogAction::pickDateTime(IDC_CHANGE_TIME, late),
                DialogAction::ok()})
        // The next sheet's File Info page shows the date; Read Only then sends it again as it is, unasked.
        .answerPropertySheet(u"a.txt Properties", kReadOnly);
    EXPECT_TRUE(properties());
    // Checked between the two runs, since the second one would rewrite the row.
    EXPECT_EQ(rowText(u"a.txt", columns::kStatusChange), "Fri Feb 07 12:00:00 2116");
    EXPECT_EQ(rowText(u"a.txt", columns::kModified), "Sat Jul 22 04:26:40 2023");
    EXPECT_TRUE(properties());

    EXPECT_NE(lastSheet().find("    203 static \"Fri Feb 07 12:00:00 2116\"\n"), std::string::npos) << lastSheet();
    // The second run sends the date without GetFileInfo, unlike the usual change of attributes on
    // an extended file system, because the phone's date is already known from the first run.
    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n"
                       "fs14.SetFileInfo(\"nv/a.txt\", 0x000100FF, 4294555200)\n"
                       "fs14.IsExtendedFileSystem()\n"
                       "fs14.SetFileInfo(\"nv/a.txt\", 0x000100BF, 4294555200)\n");
    EXPECT_EQ(phoneDate(u"nv/a.txt"), kLate);
    EXPECT_EQ(rowText(u"a.txt", columns::kStatusChange), "Fri Feb 07 12:00:00 2116");
}

// SetFileInfo carries one date, the change date. Choosing the other two therefore leads to a
// notice and no call at all, as nothing else was changed.
TEST_F(PropertiesTest, ModifiedAndAccessedDatesCannotBeSentAndThePersonIsToldSo)
{
    explore(FileSystemKind::extended);
    select({u"a.txt"});
    host.scripted()
        .answerPropertySheet(u"a.txt Properties", {SheetAction::selectPage(u"Time"),
                                                   DialogAction::click(IDC_MODIFIED_USE_PC),
                                                   DialogAction::click(IDC_ACCESSED_CUSTOM), DialogAction::ok()})
        .answerMessageBox(ui::IDOK, phone::loadString(phone::IDS_DATES_NOT_SENT));
    EXPECT_TRUE(properties());

    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n");
    EXPECT_EQ(host.scripted().messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONINFORMATION);
    // On its own the Time page writes its choices into the record it is given. Here the list's
    // record keeps the old values, so dates the phone never received do not show up in the row.
    EXPECT_EQ(record(u"a.txt").timeC, kModified);
    EXPECT_EQ(record(u"a.txt").timeB, kAccessed);
    EXPECT_EQ(rowText(u"a.txt", columns::kModified), "Sat Jul 22 04:26:40 2023");
}

// The page opens unnamed values on a default button, but that display must not count as a choice.
// Each case clicks in at most one group and expects the other parts of the word to survive.
TEST_F(PropertiesTest, ValuesWithoutAButtonStayUnlessThePersonChoosesInTheirGroup)
{
    // Mask 0x3F, buffering 5 and clean-up 7 open as Unrestricted, Allow and Close.
    constexpr std::uint32_t kOdd = 0x0705003F;
    struct Case {
        // Each case has a file of its own, so one case's change cannot influence the next.
        const char16_t* name;
        // Empty means that the page is only looked at before OK.
        std::optional<DialogAction> click;
        std::uint32_t sent; // 0: nothing is sent
    };
    // From 0x0705003F each click replaces one part: Unrestricted makes the mask FF, Allow the
    // buffering 01, Close the clean-up 00 and Prohibit the buffering 00.
    const Case cases[] = {
        {u"untouched.bin", std::nullopt, 0},
        // A click on the button already checked is a choice too.
        {u"mask.bin", DialogAction::click(u"Unrestricted"), 0x070500FF},
        {u"buffering.bin", DialogAction::click(u"Allow"), 0x0701003F},
        {u"cleanup.bin", DialogAction::click(u"Close"), 0x0005003F},
        {u"moved.bin", DialogAction::click(u"Prohibit"), 0x0700003F},
    };
    // Has to happen before explore(), which reads the directory into the list.
    for (const Case& c : cases)
        addFile(u"nv/" + std::u16string(c.name), kOdd, "odd");
    explore(FileSystemKind::notExtended);
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.name));
        host.phone.callLog().clear();
        select({c.name});
        Steps steps{SheetAction::selectPage(u"Attributes")};
        if (c.click)
            steps.push_back(*c.click);
        steps.push_back(DialogAction::ok());
        host.scripted().answerPropertySheet(std::u16string(c.name) + u" Properties", steps);
        EXPECT_TRUE(properties());

        const std::string path = "nv/" + narrow(c.name);
        // Without a change, the phone and the record must both still hold the odd word.
        const std::uint32_t after = c.sent ? c.sent : kOdd;
        std::string expected = "fs14.IsExtendedFileSystem()\n";
        if (c.sent) {
            // Room for "0x", eight hex digits and the terminating zero.
            char word[11];
            std::snprintf(word, sizeof word, "0x%08X", c.sent);
            expected += "fs14.SetFileInfo(\"" + path + "\", " + word + ", 1389355200)\n";
        }
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(phoneAttributes(Lang::Platform::fromUtf8(path)), after);
        EXPECT_EQ(record(c.name).attributes.word(), after);
    }
}

// One way in which a change of a.txt fails, with the conditions that bring it about and the traces
// it should leave.
struct Refusal {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    FileSystemKind kind;
    // The host's option bits; 0 asks for no offline command.
    com::LONG options;
    bool writesAllowed;
    // Empty where the refusal comes from the host and not from the phone.
    std::optional<emulator::FaultRule> fault;
    // The exact text of the one message box.
    std::u16string message;
    bool traced; // the message is raised as DebugMessage too
    const char* calls; // for a.txt, between the two questions whether the file system is extended
};

// Lets a failing case be printed by name instead of as raw bytes. It is found through the
// namespace of Refusal, so it must stay beside the type.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

class RefusedPropertiesTest : public PropertiesTest, public ::testing::WithParamInterface<Refusal> {};

// a.txt is changed and refused, b.bin is merely shown. The answer scripted for b.bin has to be
// used up, which proves that the operation went on after the failure.
TEST_P(RefusedPropertiesTest, LeavesTheRecordAsItWasAndTheNextEntryIsStillHandled)
{
    const Refusal& refusal = GetParam();
    host.options = refusal.options;
    host.writesAllowed = refusal.writesAllowed;
    explore(refusal.kind);
    if (refusal.fault)
        host.phone.faults().add(*refusal.fault);
    select({u"a.txt", u"b.bin"});
    host.scripted()
        .answerPropertySheet(u"a.txt Properties", kReadOnly)
        .answerMessageBox(ui::IDOK, refusal.message)
        .answerPropertySheet(u"b.bin Properties", {DialogAction::cancel()});
    // Marks the row to tell whether it was rewritten after the refusal.
    host.list().SetItemText(rowOf(u"a.txt"), columns::kAttributes, u"stale");
    EXPECT_TRUE(properties());

    // b.bin adds the second question about the file system and, being cancelled, nothing else.
    EXPECT_EQ(calls(), std::string("fs14.IsExtendedFileSystem()\n") + refusal.calls + "fs14.IsExtendedFileSystem()\n");
    EXPECT_EQ(phoneAttributes(u"nv/a.txt"), 0x000100FFu);
    EXPECT_EQ(record(u"a.txt").attributes.word(), 0x000100FFu);
    // Once writing was allowed, the row is written again from the record as it is.
    EXPECT_EQ(rowText(u"a.txt", columns::kAttributes), refusal.writesAllowed ? "UAC" : "stale");
    EXPECT_EQ(host.scripted().messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONERROR);
    Lines traced{"Beginning the Properties operation"};
    if (refusal.traced)
        traced.push_back(narrow(refusal.message));
    // A refusal by the host itself is shown to the person but not raised as a debug message.
    EXPECT_EQ(host.debugMessages, traced);
    // Only the first headline is compared, because what follows depends on how far the operation
    // got.
    EXPECT_EQ(headlines().substr(0, headlines().find('\n')), "property sheet \"a.txt Properties\" OK/Cancel -> OK");
}

// The cases stop at different points: at SetFileInfo itself, at reading the phone's date, at the
// offline command, and before any call of the change. In the middle two the expected calls contain
// no SetFileInfo, so a failed preparation prevents the change.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedPropertiesTest,
    ::testing::Values(
        Refusal{"ThePhoneRefuses", FileSystemKind::notExtended, 0, true,
                emulator::FaultRule{.method = "SetFileInfo", .path = u"nv/a.txt", .hresult = kFileDoesntExist},
                u"An error occurred while trying to set the attributes and/or time/date for the file: nv/a.txt.  No "
                u"attributes changes were made.\n\nError Code: (106): File Doesn't Exist",
                true,
                "fs14.SetFileInfo(\"nv/a.txt\", 0x000100BF, 1389355200)\n"},
        Refusal{"ThePhoneCannotTellItsDate", FileSystemKind::extended, 0, true,
                emulator::FaultRule{.method = "GetFileInfo", .path = u"nv/a.txt", .hresult = kFileDoesntExist},
                u"An error occurred while trying to retrieve the file attributes for the file 'nv/a.txt'.\n\nError "
                u"Code: (106) : File Doesn't Exist",
                true,
                "fs14.GetFileInfo(\"nv/a.txt\")\n"},
        Refusal{"TheOfflineCommandFails", FileSystemKind::notExtended, phone::options::kOfflineBeforeChanges, true,
                emulator::FaultRule{.method = "SendPhoneCommand", .hresult = kFileDoesntExist},
                u"An error occurred while trying to issue an Offline command to the phone.\n\nError Code: (106): File "
                u"Doesn't Exist",
                true, "device.SendPhoneCommand(4, 0, 0)\n"},
        Refusal{"WritingIsNotAllowed", FileSystemKind::notExtended, 0, false, std::nullopt,
                phone::loadString(phone::IDS_PHONE_NOT_LOCKED), false, ""}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The counterpart of the failing offline case: the command succeeds, the change follows it, and
// the host remembers that it put the phone offline.
TEST_F(PropertiesTest, TheOfflineCommandGoesBeforeTheChangeWhenTheOptionAsks)
{
    host.options = phone::options::kOfflineBeforeChanges;
    explore(FileSystemKind::notExtended);
    select({u"a.txt"});
    host.scripted().answerPropertySheet(u"a.txt Properties", kReadOnly);
    EXPECT_TRUE(properties());
    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n"
                       "device.SendPhoneCommand(4, 0, 0)\n"
                       "fs14.SetFileInfo(\"nv/a.txt\", 0x000100BF, 1389355200)\n");
    EXPECT_TRUE(host.offlineByControl());
}

// First a directory alone, which gives no sheet and no call yet still counts as success, then a
// mixed selection.
TEST_F(PropertiesTest, EachSelectedEntryButDirectoriesGetsItsOwnSheetInListOrder)
{
    explore(FileSystemKind::extended);
    select({u"sub"});
    EXPECT_TRUE(properties());
    EXPECT_TRUE(host.scripted().shown().empty());
    EXPECT_EQ(calls(), "");

    select({u"tofile", u"sub", u"a.txt", u"b.bin"});
    // The expected order is taken from the list itself, so the test does not depend on how the
    // list sorts its rows.
    std::vector<std::u16string> order;
    for (const views::CDirItem* row : host.list().rowRecords()) {
        if (row->type != views::kDirectory)
            order.push_back(row->name);
    }
    // The title of each scripted answer must fit the sheet that appears, so a different order
    // would already fail while the operation runs.
    for (const std::u16string& name : order)
        host.scripted().answerPropertySheet(name + u" Properties", {DialogAction::cancel()});
    EXPECT_TRUE(properties());
    std::string expected;
    for (const std::u16string& name : order)
        expected += "property sheet \"" + narrow(name) + " Properties\" OK/Cancel -> Cancel\n";
    EXPECT_EQ(headlines(), expected);
    // One message for each run and not for each entry; the run with only the directory has one as
    // well.
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the Properties operation", "Beginning the Properties operation"}));
}

// A link goes through the same steps as a file, including reading the phone's date on an extended
// file system, but ends without the second debug message.
TEST_F(PropertiesTest, ALinksAttributesChangeWithoutTheFileSystemUpdateMessage)
{
    explore(FileSystemKind::extended);
    select({u"tofile"});
    host.scripted().answerPropertySheet(u"tofile Properties", kReadOnly);
    EXPECT_TRUE(properties());
    // The new word and the kept date are sent to the link's own path, not to the target that was
    // looked up.
    EXPECT_EQ(calls(), "util18.GetLinkTarget(\"nv/tofile\")\n"
                       "fs14.IsExtendedFileSystem()\n"
                       "fs14.GetFileInfo(\"nv/tofile\")\n"
                       "fs14.SetFileInfo(\"nv/tofile\", 0x000100BF, 1389355200)\n");
    EXPECT_EQ(record(u"tofile").attributes.word(), 0x000100BFu);
    EXPECT_EQ(host.debugMessages, Lines{"Beginning the Properties operation"});
}

} // namespace
} // namespace operations::test
