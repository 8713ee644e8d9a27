/*
 * Checks the pages of the property sheet by running them under a scripted desktop and comparing
 * the outcome with exact text and numbers. The first tests run the whole operation on the
 * fixture's phone and read back the last sheet shown. The later ones put a single page, built on a
 * record local to the test, into a sheet of its own, so the page's choices and what it writes back
 * can be checked without the operation. Answers must be scripted before the sheet runs, and the
 * fixture's destructor fails a test that leaves one unused. The time page tests share the
 * fixture's clock, which their helper moves on.
 */
#include "PropertiesFixture.h"

#include "operations/FileAttributesPage.h"
#include "operations/FilePropertyTemplates.h"
#include "operations/FileTimePage.h"
#include "phone/ResultCodes.h"
#include "platform/ui/PropertySheet.h"

#include <map>
#include <memory>

namespace operations::test {
namespace {

using desktop::DialogAction;
using desktop::SheetAction;

// The File Info page of nv/a.txt where the file system is not extended. The 5 bytes are the length
// of "alpha", and the date is kPhoneDate rather than the status change. The labels for links and
// mode are hidden and their values empty, but the controls are still listed, so ids and order
// match the extended page.
constexpr const char* kFileInfoNotExtended = "  page 287 \"File Info\"\n"
                                             "    -1 static \"Filename:\"\n"
                                             "    201 static \"nv/a.txt\"\n"
                                             "    -1 static \"Size:\"\n"
                                             "    202 static \"5 bytes\"\n"
                                             "    -1 static \"Date:\"\n"
                                             "    203 static \"Mon Jan 15 12:00:00 2024\"\n"
                                             "    264 static \"Links:\" hidden\n"
                                             "    204 static \"\"\n"
                                             "    265 static \"Mode:\" hidden\n"
                                             "    205 static \"\"\n"
                                             "    279 static \"Target:\" hidden\n"
                                             "    280 static \"\" hidden\n";

// The Attributes page for the word 0x000100FF: mask FF checks Unrestricted, buffering 01 checks
// Allow and clean-up 00 checks Close. Each group has exactly one checked button.
constexpr const char* kUnrestrictedAllowClose = "  page 288 \"Attributes\"\n"
                                                "    229 group box \"Attribute Mask\"\n"
                                                "    1038 radio \"Unrestricted\" checked\n"
                                                "    1039 radio \"Permanent\" unchecked\n"
                                                "    1040 radio \"Read Only\" unchecked\n"
                                                "    1041 radio \"System Permanent\" unchecked\n"
                                                "    1042 radio \"Remote Link\" unchecked\n"
                                                "    230 group box \"Buffering Option\"\n"
                                                "    1036 radio \"Prohibit\" unchecked\n"
                                                "    1037 radio \"Allow\" checked\n"
                                                "    231 group box \"Clean-up Option\"\n"
                                                "    1032 radio \"Close\" checked\n"
                                                "    1033 radio \"Discard\" unchecked\n"
                                                "    1034 radio \"Truncate\" unchecked\n"
                                                "    1035 radio \"Revert\" unchecked\n";

// Adds a script that walks through the pages and a way to cut single pages out of the sheet's
// text, so a test can compare one page at a time and a failure prints little more than that page.
class PropertiesPagesTest : public PropertiesFixture {
protected:
    // Shows every page of the sheet, then cancels.
    void lookAtEveryPage(const std::u16string& title)
    {
        // The sheet opens on File Info, so two page changes are enough to visit the rest. Time
        // comes last and is therefore the page marked active in the expected texts. A test that
        // cancels at once finds File Info active instead.
        host.scripted().answerPropertySheet(title, {SheetAction::selectPage(u"Attributes"),
                                                    SheetAction::selectPage(u"Time"), DialogAction::cancel()});
    }

    // The part of the last sheet from page `first` up to page `next`, or to the end.
    std::string pagesOfLastSheet(const std::string& first, const std::string& next = {})
    {
        // lastSheet() has already replaced the pickers' values, so the text cut out here does not
        // depend on the day the test runs.
        const std::string sheet = lastSheet();
        // A page is found by its number at the head of its line: "288" finds the line that starts
        // the Attributes page.
        const std::size_t start = sheet.find("  page " + first);
        // The end is where the next page's line begins, so the text cut out keeps its last
        // newline, as the expected strings do.
        const std::size_t end = next.empty() ? std::string::npos : sheet.find("  page " + next);
        // If the first page is missing, the whole sheet is returned, so the failed comparison
        // prints what was really shown. The second argument of substr is a length, hence end minus
        // start; npos is passed on unchanged and means up to the end.
        return start == std::string::npos ? sheet : sheet.substr(start, end == std::string::npos ? end : end - start);
    }
};

// Compares the complete sheet, headline included, so a page or control too many is noticed as
// well. The Modified and Accessed groups are present but disabled down to the group box, while the
// change group is disabled only in its pickers.
TEST_F(PropertiesPagesTest, OnAFileSystemThatIsNotExtendedOnlyTheChangeDateCanBeChosen)
{
    explore(FileSystemKind::notExtended);
    select({u"a.txt"});
    lookAtEveryPage(u"a.txt Properties");
    EXPECT_TRUE(properties());

    EXPECT_EQ(lastSheet(), std::string("property sheet \"a.txt Properties\" OK/Cancel -> Cancel\n") +
                               kFileInfoNotExtended + kUnrestrictedAllowClose +
                               "  page 107 \"Time\" active\n"
                               "    -1 group box \"Change Date Options\"\n"
                               "    259 radio \"Don't Change\" checked focused\n"
                               "    260 radio \"Use PC\" unchecked\n"
                               "    261 radio \"\" unchecked\n"
                               "    262 date-time time disabled\n"
                               "    263 date-time date disabled\n"
                               "    267 group box \"Modified Date Options\" disabled\n"
                               "    1048 radio \"Don't Change\" checked disabled\n"
                               "    1050 radio \"Use PC\" unchecked disabled\n"
                               "    1051 radio \"\" unchecked disabled\n"
                               "    1070 date-time time disabled\n"
                               "    1071 date-time date disabled\n"
                               "    266 group box \"Accessed Date Options\" disabled\n"
                               "    1053 radio \"Don't Change\" checked disabled\n"
                               "    1054 radio \"Use PC\" unchecked disabled\n"
                               "    1055 radio \"\" unchecked disabled\n"
                               "    1072 date-time time disabled\n"
                               "    1073 date-time date disabled\n");
    // One question is all the phone hears: the name, size, date and attributes come from the
    // list's record, and Cancel sends nothing.
    EXPECT_EQ(calls(), "fs14.IsExtendedFileSystem()\n");
    // The list was cleared at the end of explore(), so this is the operation's own message and
    // nothing from filling the list.
    EXPECT_EQ(host.debugMessages, std::vector<std::string>{"Beginning the Properties operation"});
}

// Takes b.bin, whose attribute word 0x0200007F differs from that of a.txt in all three parts, so
// the radio buttons are checked against a second set of values.
TEST_F(PropertiesPagesTest, OnAnExtendedFileSystemTheLinksTheModeAndEveryDateGroupAreThere)
{
    explore(FileSystemKind::extended);
    select({u"b.bin"});
    lookAtEveryPage(u"b.bin Properties");
    EXPECT_TRUE(properties());

    // The date is the status change, which the record holds as time A.
    EXPECT_EQ(pagesOfLastSheet("287", "288"), "  page 287 \"File Info\"\n"
                                              "    -1 static \"Filename:\"\n"
                                              "    201 static \"nv/b.bin\"\n"
                                              "    -1 static \"Size:\"\n"
                                              "    202 static \"11 bytes\"\n"
                                              "    -1 static \"Date:\"\n"
                                              "    203 static \"Tue Mar 28 10:40:00 2023\"\n"
                                              "    264 static \"Links:\"\n"
                                              "    204 static \"1\"\n"
                                              "    265 static \"Mode:\"\n"
                                              "    205 static \"100644\"\n"
                                              "    279 static \"Target:\" hidden\n"
                                              "    280 static \"\" hidden\n");
    // From 0x0200007F: mask 7F is Permanent, buffering 00 is Prohibit and clean-up 02 is Truncate.
    EXPECT_EQ(pagesOfLastSheet("288", "107"), "  page 288 \"Attributes\"\n"
                                              "    229 group box \"Attribute Mask\"\n"
                                              "    1038 radio \"Unrestricted\" unchecked\n"
                                              "    1039 radio \"Permanent\" checked\n"
                                              "    1040 radio \"Read Only\" unchecked\n"
                                              "    1041 radio \"System Permanent\" unchecked\n"
                                              "    1042 radio \"Remote Link\" unchecked\n"
                                              "    230 group box \"Buffering Option\"\n"
                                              "    1036 radio \"Prohibit\" checked\n"
                                              "    1037 radio \"Allow\" unchecked\n"
                                              "    231 group box \"Clean-up Option\"\n"
                                              "    1032 radio \"Close\" unchecked\n"
                                              "    1033 radio \"Discard\" unchecked\n"
                                              "    1034 radio \"Truncate\" checked\n"
                                              "    1035 radio \"Revert\" unchecked\n");
    // All three groups are enabled here, yet the six pickers stay disabled, because each group
    // starts on Don't Change and a picker is enabled by its group's custom button.
    EXPECT_EQ(pagesOfLastSheet("107"), "  page 107 \"Time\" active\n"
                                       "    -1 group box \"Change Date Options\"\n"
                                       "    259 radio \"Don't Change\" checked focused\n"
                                       "    260 radio \"Use PC\" unchecked\n"
                                       "    261 radio \"\" unchecked\n"
                                       "    262 date-time time disabled\n"
                                       "    263 date-time date disabled\n"
                                       "    267 group box \"Modified Date Options\"\n"
                                       "    1048 radio \"Don't Change\" checked\n"
                                       "    1050 radio \"Use PC\" unchecked\n"
                                       "    1051 radio \"\" unchecked\n"
                                       "    1070 date-time time disabled\n"
                                       "    1071 date-time date disabled\n"
                                       "    266 group box \"Accessed Date Options\"\n"
                                       "    1053 radio \"Don't Change\" checked\n"
                                       "    1054 radio \"Use PC\" unchecked\n"
                                       "    1055 radio \"\" unchecked\n"
                                       "    1072 date-time time disabled\n"
                                       "    1073 date-time date disabled\n");
}

// The size of a link is the length of its target: nv/a.txt has 8 characters, hence 8 bytes. The
// Target line is hidden for files and appears here.
TEST_F(PropertiesPagesTest, ALinksPageShowsTheTargetThePhoneTells)
{
    explore(FileSystemKind::extended);
    select({u"tofile"});
    // Cancels without turning a page, so File Info is the active page in the text below.
    host.scripted().answerPropertySheet(u"tofile Properties", {DialogAction::cancel()});
    EXPECT_TRUE(properties());

    EXPECT_EQ(pagesOfLastSheet("287", "288"), "  page 287 \"File Info\" active\n"
                                              "    -1 static \"Filename:\"\n"
                                              "    201 static \"nv/tofile\"\n"
                                              "    -1 static \"Size:\"\n"
                                              "    202 static \"8 bytes\"\n"
                                              "    -1 static \"Date:\"\n"
                                              "    203 static \"Tue Mar 28 10:40:00 2023\"\n"
                                              "    264 static \"Links:\"\n"
                                              "    204 static \"1\"\n"
                                              "    265 static \"Mode:\"\n"
                                              "    205 static \"120777\"\n"
                                              "    279 static \"Target:\"\n"
                                              "    280 static \"nv/a.txt\"\n");
    // The target is asked for before the file system query. The order matters to the next test,
    // where the failed lookup shows its message before the sheet appears.
    EXPECT_EQ(calls(), "util18.GetLinkTarget(\"nv/tofile\")\nfs14.IsExtendedFileSystem()\n");
}

// A failed lookup costs a message but not the sheet. The second half runs the operation again
// without the utility object and expects the same placeholder with no message.
TEST_F(PropertiesPagesTest, ALinkWhoseTargetThePhoneCannotTellStillShowsItsProperties)
{
    explore(FileSystemKind::extended);
    select({u"tofile"});
    // The low byte 0x6A is 106, the error code that the message text shows.
    constexpr com::HRESULT kNotFound = static_cast<com::HRESULT>(0x8004206Au);
    // Added after explore(), so the fault meets the operation's own call and cannot disturb
    // filling the list.
    host.phone.faults().add({.method = "GetLinkTarget", .hresult = kNotFound});
    const std::u16string message = u"An error occurred while trying to find the target of the link 'nv/tofile' on "
                                   u"the phone.\n\nError Code: (106) : File Doesn't Exist";
    // Ties the literal text to the formatter before the script uses it. If the two differ, the
    // test stops here with a clear comparison instead of failing later on an unexpected message
    // box.
    ASSERT_EQ(message, phone::formatFailureMessage(phone::IDS_GET_LINK_TARGET_FAILED, kNotFound, u"nv/tofile"));
    host.scripted()
        .answerMessageBox(ui::IDOK, message)
        .answerPropertySheet(u"tofile Properties", {DialogAction::cancel()});
    EXPECT_TRUE(properties());
    EXPECT_NE(lastSheet().find("    280 static \"Unknown Target\"\n"), std::string::npos);
    // The message is raised as a debug message too, with the same text the box shows.
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the Properties operation", narrow(message)}));
    EXPECT_EQ(host.scripted().messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONERROR);

    // Without a utility object there is nobody to ask, and nothing to report.
    host.utility = {};
    // The row is still selected from the first run, so only a new answer is needed.
    host.scripted().answerPropertySheet(u"tofile Properties", {DialogAction::cancel()});
    EXPECT_TRUE(properties());
    EXPECT_NE(lastSheet().find("    280 static \"Unknown Target\"\n"), std::string::npos);
    // The list of boxes covers both runs: still one means that the second run showed none.
    EXPECT_EQ(host.scripted().messageBoxes().size(), 1u);
}

// The Attributes page alone, on a record of its own.
struct AttributeCase {
    // For example 0x020000BF is clean-up 2, buffering 0 and mask BF.
    std::uint32_t word; // cleanUp << 24 | buffering << 16 | mask
    // Position of the checked button within its group, counted from 0 in the order shown:
    // Unrestricted, Permanent, Read Only, System Permanent, Remote Link.
    int mask;
    // 0 is Prohibit and 1 is Allow.
    int buffering;
    // 0 is Close, 1 Discard, 2 Truncate and 3 Revert, the same numbers as in the word's top byte.
    int cleanUp;
};

// Reads the choices after an OK without clicks, so what the getters return is purely what the page
// made of the word when it opened.
TEST_F(PropertiesPagesTest, TheAttributesPageChoosesFromTheRecordsAttributeWord)
{
    // The first five rows cover the five masks and, between them, the four clean-ups and both
    // buffering values. The last two hold values without a button of their own.
    const AttributeCase cases[] = {
        {0x000100FF, 0, 1, 0},
        {0x0101007F, 1, 1, 1},
        {0x020000BF, 2, 0, 2},
        {0x03000037, 3, 0, 3},
        {0x0001001F, 4, 1, 0},
        {0x0401003F, 0, 1, 0}, // a mask and a clean-up the page does not name: Unrestricted and Close
        {0x00FF00FF, 0, 1, 0}, // any buffering but 0 allows
    };
    for (const AttributeCase& c : cases) {
        // Names the word of the failing case; it is printed in decimal, so 0x000100FF appears as
        // 65791.
        SCOPED_TRACE(c.word);
        // The page gets the address of this record, so the record has to be declared first and
        // live as long as the page. A new one for each case keeps one case's OK from affecting the
        // next.
        views::CDirItem copy(views::kFile, u"x", u"nv/x", phone::PhoneFileAttributes::fromWord(c.word), 0, 0);
        CFileAttributesPage page(host.desktop(), &copy);
        ui::PropertySheet sheet(host.desktop(), u"x Properties", nullptr, 0);
        sheet.AddPage(page);
        host.scripted().answerPropertySheet(u"x Properties", {DialogAction::ok()});
        // DoModal runs the scripted answers to the end before it returns, so the choices can be
        // read straight afterwards.
        EXPECT_EQ(sheet.DoModal(), ui::IDOK);
        EXPECT_EQ(page.maskChoice(), c.mask);
        EXPECT_EQ(page.bufferingChoice(), c.buffering);
        EXPECT_EQ(page.cleanUpChoice(), c.cleanUp);
    }
}

// The opposite direction of the table above: three clicks move the word from 0x000100FF to
// 0x03000037. Each click changes one part, with System Permanent giving mask 37, Prohibit
// buffering 00 and Revert clean-up 03.
TEST_F(PropertiesPagesTest, TheAttributesPageStoresTheChoicesIntoTheRecordOnOk)
{
    views::CDirItem copy(views::kFile, u"x", u"nv/x", phone::PhoneFileAttributes::fromWord(0x000100FF), 0, 0);
    CFileAttributesPage page(host.desktop(), &copy);
    ui::PropertySheet sheet(host.desktop(), u"x Properties", nullptr, 0);
    sheet.AddPage(page);
    host.scripted().answerPropertySheet(u"x Properties", {DialogAction::click(u"System Permanent"),
                                                          DialogAction::click(u"Prohibit"),
                                                          DialogAction::click(u"Revert"), DialogAction::ok()});
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    // The record is changed through the pointer given to the page; no accessor of the page is
    // involved.
    EXPECT_EQ(copy.attributes.word(), 0x03000037u);
}

// The Time page, keeping what each picker went through before the sheet takes its window away.
class ObservedTimePage : public CFileTimePage {
public:
    using CFileTimePage::CFileTimePage;

    // For each picker's control id, its changes of state in order, such as "disabled", "enabled".
    // A picker without any history has no entry, so comparing whole maps also notices one that is
    // missing.
    std::map<int, std::vector<std::string>> pickerHistory;

protected:
    // Runs when the sheet is cancelled, so a test that wants the history has to end its script
    // with cancel.
    void OnReset() override
    {
        for (const int id : {IDC_CHANGE_TIME, IDC_CHANGE_DATE, IDC_MODIFIED_TIME, IDC_MODIFIED_DATE, IDC_ACCESSED_TIME,
                             IDC_ACCESSED_DATE}) {
            for (const std::u16string& change : GetDlgItem(id)->history())
                pickerHistory[id].push_back(narrow(change));
        }
        // Comes last, so that the controls are still there while their history is copied.
        CFileTimePage::OnReset();
    }
};

// Keeps page and sheet as members, because the tests look at the page after its sheet has closed.
class TimePageTest : public PropertiesFixture {
protected:
    // Runs the Time page alone on the record, on an extended file system, with a clock that moves on 100
    // seconds at each reading.
    ObservedTimePage& run(views::CDirItem& copy, std::vector<SheetAction> script)
    {
        // The clock adds before it returns, so the first reading is kNow + 100, the second kNow +
        // 200. The readings thus reveal the order in which dates were taken, and an unchanged now
        // proves that the clock was not read.
        page_ = std::make_unique<ObservedTimePage>(host.desktop(), &copy, true, [this] { return now += 100; });
        sheet_ = std::make_unique<ui::PropertySheet>(host.desktop(), u"x Properties", nullptr, 0);
        sheet_->AddPage(*page_);
        host.scripted().answerPropertySheet(u"x Properties", std::move(script));
        sheet_->DoModal();
        // The reference stays valid until the fixture is destroyed or run() is called again; each
        // test calls it once.
        return *page_;
    }

private:
    // Declared before the sheet, so it is destroyed after the sheet that refers to it.
    std::unique_ptr<ObservedTimePage> page_;
    std::unique_ptr<ui::PropertySheet> sheet_;
};

// Takes each group a different way: change leaves custom for Use PC, modified goes back to Don't
// Change, and accessed stays on custom until the cancel.
TEST_F(TimePageTest, EachGroupsCustomChoiceEnablesItsOwnPickersOnly)
{
    views::CDirItem copy(views::kFile, u"x", u"nv/x", {}, 0, 0);
    const ObservedTimePage& page =
        run(copy, {DialogAction::click(IDC_CHANGE_CUSTOM), DialogAction::click(IDC_CHANGE_USE_PC),
                   DialogAction::click(IDC_MODIFIED_CUSTOM), DialogAction::click(IDC_MODIFIED_DONT_CHANGE),
                   DialogAction::click(IDC_ACCESSED_CUSTOM), DialogAction::cancel()});
    using Changes = std::vector<std::string>;
    // The first "disabled" is the state on opening, the other two follow from the clicks. Clicks
    // in another group would add entries here, so the exact list also proves that the groups are
    // independent.
    const Changes enabledAndDisabled{"disabled", "enabled", "disabled"};
    EXPECT_EQ(page.pickerHistory, (std::map<int, Changes>{{IDC_CHANGE_TIME, enabledAndDisabled},
                                                          {IDC_CHANGE_DATE, enabledAndDisabled},
                                                          {IDC_MODIFIED_TIME, enabledAndDisabled},
                                                          {IDC_MODIFIED_DATE, enabledAndDisabled},
                                                          {IDC_ACCESSED_TIME, {"disabled", "enabled"}},
                                                          {IDC_ACCESSED_DATE, {"disabled", "enabled"}}}));
}

// With each group on Use PC, OK reads the clock once per group. The different readings show both
// the order of storing and which field belongs to which date: timeB is accessed, timeA change and
// timeC modified.
TEST_F(TimePageTest, OkStoresTheAccessedThenTheChangeThenTheModifiedDate)
{
    // A record with the phone's origin keeps the phone times as they are.
    views::CDirItem copy(views::kFile, u"x", u"nv/x", {}, 1, 0, 0, 0, 2, 3);
    const CFileTimePage& page = run(copy, {DialogAction::click(IDC_CHANGE_USE_PC), DialogAction::click(IDC_MODIFIED_USE_PC),
                                           DialogAction::click(IDC_ACCESSED_USE_PC), DialogAction::ok()});
    // The subtracted seconds lead from 1970 to the phone's origin, 1980-01-06. The first reading,
    // 1,710,000,100, becomes 1,394,035,300.
    const auto phoneTimeAt = [](std::int64_t moment) { return static_cast<std::uint32_t>(moment - 315'964'800); };
    EXPECT_EQ(copy.timeB, phoneTimeAt(kNow + 100));
    EXPECT_EQ(copy.timeA, phoneTimeAt(kNow + 200));
    EXPECT_EQ(copy.timeC, phoneTimeAt(kNow + 300));
    // Equal to timeA here because the record counts from the phone's origin; the next test has a
    // record where the two differ.
    EXPECT_EQ(page.chosenChangeTime(), phoneTimeAt(kNow + 200));
    EXPECT_TRUE(page.modifiedOrAccessedChosen());
}

// A custom moment is put together from two pickers, and each of them also carries a part that must
// be ignored.
TEST_F(TimePageTest, ACustomDateIsTheDatePickersDayAtTheTimePickersTimeCountedFromTheRecordsOrigin)
{
    // Read from an extended file system: the record counts from 1970.
    views::CDirItem copy(views::kFile, u"x", u"nv/x", {}, views::PhoneStat{});
    // The fields are year, month, day of week, day, hour, minute, second and millisecond. The
    // 01:02:03 is there to be ignored, and the day of week is left at 0.
    ui::SYSTEMTIME day{2024, 2, 0, 29, 1, 2, 3, 0};
    // Only 13:14:15 counts; the last day of 1999 would give a very different result if it leaked
    // in.
    ui::SYSTEMTIME time{1999, 12, 0, 31, 13, 14, 15, 0};
    const CFileTimePage& page =
        run(copy, {DialogAction::click(IDC_CHANGE_CUSTOM), DialogAction::pickDateTime(IDC_CHANGE_DATE, day),
                   DialogAction::pickDateTime(IDC_CHANGE_TIME, time), DialogAction::ok()});
    EXPECT_EQ(copy.timeA, 1'709'212'455u); // 2024-02-29 13:14:15 UTC
    // The same moment in the phone's count: 1,709,212,455 less 315,964,800. The page hands out
    // phone time whatever the origin of the record.
    EXPECT_EQ(page.chosenChangeTime(), 1'393'247'655u);
    EXPECT_FALSE(page.modifiedOrAccessedChosen());
    // The two groups left on Don't Change do not touch their fields, which still hold the marker
    // for an unknown value.
    EXPECT_EQ(copy.timeB, views::kUnknownValue);
    EXPECT_EQ(copy.timeC, views::kUnknownValue);
}

// Passes through custom and back, so that a choice once made and then withdrawn leaves no trace.
// The values 1, 2 and 3 are easy to tell apart and could not come from the clock.
TEST_F(TimePageTest, DontChangeInEveryGroupStoresNothing)
{
    views::CDirItem copy(views::kFile, u"x", u"nv/x", {}, 1, 0, 0, 0, 2, 3);
    const CFileTimePage& page = run(copy, {DialogAction::click(IDC_CHANGE_CUSTOM),
                                           DialogAction::click(IDC_CHANGE_DONT_CHANGE), DialogAction::ok()});
    EXPECT_EQ(copy.timeA, 1u);
    EXPECT_EQ(copy.timeB, 2u);
    EXPECT_EQ(copy.timeC, 3u);
    // An empty optional, not 0, stands for no chosen date.
    EXPECT_EQ(page.chosenChangeTime(), std::nullopt);
    EXPECT_EQ(now, kNow); // the clock was not read
}

} // namespace
} // namespace operations::test
