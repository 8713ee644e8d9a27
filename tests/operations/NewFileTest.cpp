/*
 * Drives NewFile from the answered dialog to the phone and back to the views, using real files on
 * disk, an emulated phone and a scripted desktop. A successful run reads the PC file, writes it to
 * the phone, lists it, and then, unless the phone's own date was chosen, sets the date in a second
 * call. The tests check that order through the phone's call log, the record of what was shown and
 * the debug lines. Several loops run the operation repeatedly on one fixture, so they clear the
 * log or the record between rounds.
 */
#include "WriteFixture.h"

#include "operations/NewFile.h"
#include "operations/WriteFileTemplate.h"
#include "phone/OptionMask.h"
#include "phone/ResultCodes.h"
#include "platform/com/GlobalMemory.h"
#include "platform/ui/MessageBox.h"

#include <iterator>

namespace operations::test {
namespace {

using desktop::DialogAction;
using Actions = std::vector<DialogAction>;

// The phone counts seconds from 1980-01-06 and Unix time from 1970-01-01, which lie 315,964,800
// seconds apart. So 1,705,320,000 - 315,964,800 = 1,389,355,200, the value expected in the
// SetFileInfo calls.
constexpr std::int64_t kWinterNoon = 1'705'320'000; // 2024-01-15 12:00:00 UTC
constexpr std::int64_t kSummerNoon = 1'721'044'800; // 2024-07-15 12:00:00 UTC
constexpr std::uint32_t kWinterNoonPhoneTime = 1'389'355'200; // in UTC

// Takes plain ints so that the date tables below need no casts. It checks no ranges, which lets it
// build dates the phone cannot hold.
ui::SYSTEMTIME moment(int year, int month, int day, int hour, int minute, int second)
{
    ui::SYSTEMTIME time;
    time.wYear = static_cast<ui::WORD>(year);
    time.wMonth = static_cast<ui::WORD>(month);
    time.wDay = static_cast<ui::WORD>(day);
    time.wHour = static_cast<ui::WORD>(hour);
    time.wMinute = static_cast<ui::WORD>(minute);
    time.wSecond = static_cast<ui::WORD>(second);
    return time;
}

class NewFileTest : public WriteFixture {
protected:
    // The expected texts contain "cursor wait" and "cursor arrow" lines, so cursor changes have to
    // be part of the desktop's record from the start.
    NewFileTest() { host.scripted().followCursor(); }

    // The clock is passed as a function that reads the member through this, so a test can change
    // "now" between two runs and the next run sees it. A fixed clock also makes the date sent to
    // the phone predictable.
    bool newFile() { return NewFile(host, [this] { return now; }); }

    // The dialog's script, typing the local file first (which sets the phone path's name).
    void answerDialog(const std::u16string& localFile, Actions more = {})
    {
        Actions actions{DialogAction::typeText(IDC_LOCAL_FILE, localFile)};
        // The extra actions follow the local file, so that a phone path typed by a test replaces
        // the name which typing the local file has just filled in. OK is appended here and must
        // not be part of "more".
        actions.insert(actions.end(), more.begin(), more.end());
        actions.push_back(DialogAction::ok());
        host.scripted().answerDialog(IDD_WRITE_FILE, std::move(actions));
    }

    // Everything shown: dialogs without their controls, new windows without their controls and place.
    std::string headlines()
    {
        std::string text;
        for (const desktop::Shown& shown : host.scripted().shown()) {
            std::u16string line = shown.describe();
            // A dialog's description is cut at its first line break, which drops the controls.
            // Message boxes are kept whole, because their texts contain line breaks that the tests
            // compare.
            if (shown.kind == desktop::Shown::Kind::dialog)
                line.erase(line.find(u'\n'));
            // The 6 is the length of " shown", so the word stays and the position behind it goes.
            if (shown.kind == desktop::Shown::Kind::windowCreated)
                line.erase(line.find(u" shown") + 6);
            text += narrow(line) + "\n";
        }
        return text;
    }

    // Joins the complete call log, one call per line, so a comparison also catches extra calls and
    // a wrong order.
    std::string calls()
    {
        std::string text;
        for (const std::string& call : host.phone.callLog().calls())
            text += call + "\n";
        return text;
    }

    // Local time equals UTC unless a test opens another zone, which keeps the expected dates
    // independent of the machine. Members are built before the constructor's body, so the zone is
    // in force there too.
    TimeZoneScope zone{"UTC0"};
    std::int64_t now = kWinterNoon;
};

// One wait phase: the cursor and the window both come and go. A run that writes and then sets the
// date shows it twice, and a run without a date call shows it once.
constexpr const char* kWriteWait = "cursor wait\n"
                                   "window 246 \"HARL KIV Explorer\" shown\n"
                                   "window 246 \"HARL KIV Explorer\" closed\n"
                                   "cursor arrow\n";

TEST_F(NewFileTest, WritesThePcFilesBytesWithTheChosenAttributesThenSetsTheDate)
{
    // The pattern gives neighbouring bytes different values, so a chunk that is lost, repeated or
    // swapped changes the content. It also holds zero bytes, which text handling would cut at.
    std::string bytes(300'000, '\0'); // several transfer chunks
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    answerDialog(pcFile("data/x.bin", bytes), {DialogAction::click(IDC_MASK_PERMANENT),
                                               DialogAction::click(IDC_BUFFERING_PROHIBIT),
                                               DialogAction::click(IDC_CLEAN_UP_TRUNCATE)});
    EXPECT_TRUE(newFile());

    // The three clicks change the attribute word from the 0x000100FF of the untouched dialog to
    // 0x0200007F. Both calls must carry the same word, as the second one sends the attributes
    // again along with the date.
    EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/x.bin\", 1, 0x0200007F)\n"
                       "fs14.SetFileInfo(\"nv/x.bin\", 0x0200007F, 1389355200)\n");
    EXPECT_EQ(phoneFile(u"nv/x.bin"), bytes);
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the NewFile operation", "__FSU"}));
    // The two wait dialogs say what is going on.
    EXPECT_EQ(headlines(), std::string("dialog 135 \"Write File to Phone\" -> OK\n") + kWriteWait + kWriteWait);
    const std::vector<desktop::Shown>& shown = host.scripted().shown();
    // The nine entries are the dialog at 0 and two wait phases of four: cursor, window, window
    // closed, cursor. The windows that were created therefore stand at 2 and 6, the indexes used
    // below.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_NE(shown[2].text.find(u"252 static \"Writing file from local file system to the phone's file system.\""),
              std::u16string::npos);
    for (const std::size_t window : {2u, 6u}) {
        EXPECT_NE(shown[window].text.find(u"251 static \"Please Wait...\""), std::u16string::npos);
        EXPECT_NE(shown[window].text.find(u"253 animation 250 playing"), std::u16string::npos); // the writing clip
    }
    EXPECT_NE(shown[6].text.find(u"252 static \"Setting the file attributes for the file.\""), std::u16string::npos);

    const views::CDirItem* row = listed(u"x.bin");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->path, u"nv/x.bin");
    EXPECT_EQ(row->type, views::kFile);
    EXPECT_EQ(row->attributes.word(), 0x0200007Fu);
    // The row holds the time in the phone's counting, the same number that was sent, and not the
    // Unix time of the clock.
    EXPECT_EQ(row->timeA, kWinterNoonPhoneTime);
    EXPECT_EQ(row->size, 300'000u);
}

// A PC file is sent under whatever name the PC's file system holds, also one the path rules would refuse.
TEST_F(NewFileTest, APcFileNamedWithLeadingDotsIsSent)
{
    answerDialog(pcFile("..a", "dots"));
    EXPECT_TRUE(newFile());
    EXPECT_EQ(phoneFile(u"nv/..a"), "dots");
    EXPECT_TRUE(host.scripted().messageBoxes().empty());
}

TEST_F(NewFileTest, CancelWritesNothingAndAnswersTrue)
{
    // The script is queued directly because the helper would end it with OK. A valid file is typed
    // first, so that only Cancel can be the reason for nothing being written.
    host.scripted().answerDialog(IDD_WRITE_FILE, {DialogAction::typeText(IDC_LOCAL_FILE, pcFile("x.bin", "x")),
                                                  DialogAction::cancel()});
    EXPECT_TRUE(newFile());
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(headlines(), "dialog 135 \"Write File to Phone\" -> Cancel\n");
    EXPECT_EQ(host.debugMessages, std::vector<std::string>{"Beginning the NewFile operation"});
}

TEST_F(NewFileTest, WithoutWritePermissionTheDialogNeverOpens)
{
    host.writesAllowed = false;
    host.scripted().answerMessageBox(ui::IDOK, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));
    EXPECT_FALSE(newFile());
    // The only entry is the message box about the permission, so the dialog was not opened and
    // then closed again.
    EXPECT_EQ(host.scripted().shown().size(), 1u);
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(host.debugMessages, std::vector<std::string>{"Beginning the NewFile operation"});
}

TEST_F(NewFileTest, ThePhonePathStartsInTheTargetDirectory)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char16_t* expected;
    };
    // Adds a selection without removing an earlier one, so the loop below has to clear the list
    // before each case.
    const auto selectListRow = [this](const char16_t* name) {
        for (int row = 0; row < host.list().GetItemCount(); ++row) {
            if (host.list().recordAt(row)->name == name)
                host.list().SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
        }
    };
    const Case cases[] = {
        {"the tree's directory", [] {}, u"/nv/"},
        {"the root, whose path is empty", [&] { host.tree().SelectItem(root); }, u"/"},
        {"nothing selected", [&] { host.tree().SelectItem(nullptr); }, u"/"},
        {"a directory selected in the focused list",
         [&] {
             selectListRow(u"sub");
             win::SetFocus(host.list().hwnd());
         },
         u"/nv/sub/"},
        {"a file selected in the focused list",
         [&] {
             selectListRow(u"old.bin");
             win::SetFocus(host.list().hwnd());
         },
         u"/nv/"},
        {"a directory selected in the list without the focus",
         [&] {
             selectListRow(u"sub");
             win::SetFocus(host.tree().hwnd());
         },
         u"/nv/"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same state: the tree on "nv" and no selected row, where the
        // index -1 addresses all rows. The record is cleared as well, so that the first entry
        // shown is the dialog of this case and not of an earlier one.
        host.tree().selectDirectory(u"nv");
        host.list().SetItemState(-1, 0, ui::LVIS_SELECTED);
        c.arrange();
        host.scripted().clearRecord();
        host.scripted().answerDialog(IDD_WRITE_FILE, {DialogAction::cancel()});
        EXPECT_TRUE(newFile());
        ASSERT_FALSE(host.scripted().shown().empty());
        // The closing quote and the line break are part of the search text. Without them, "/nv/"
        // would also be found in a dialog that suggests "/nv/sub/".
        const std::u16string line = u"1030 edit \"" + std::u16string(c.expected) + u"\"\n";
        EXPECT_NE(host.scripted().shown().front().text.find(line), std::u16string::npos)
            << c.name << "\n" << narrow(host.scripted().shown().front().text);
    }
}

TEST_F(NewFileTest, UsePhoneMakesNoDateCallAndListsTimeZero)
{
    answerDialog(pcFile("x.bin", "abc"), {DialogAction::click(IDC_DATE_USE_PHONE)});
    EXPECT_TRUE(newFile());
    // With the phone's own date there is no SetFileInfo call and just one wait phase. The row's
    // time stays 0, since the operation does not ask the phone which date it gave the file.
    EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/x.bin\", 1, 0x000100FF)\n");
    EXPECT_EQ(headlines(), std::string("dialog 135 \"Write File to Phone\" -> OK\n") + kWriteWait);
    const views::CDirItem* row = listed(u"x.bin");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->timeA, 0u);
}

TEST_F(NewFileTest, ACustomDateSendsItsLocalTimeWhateverTheDaylightStateNow)
{
    // Noon on 1980-01-07 is one and a half days after the phone's epoch: 86,400 + 43,200 =
    // 129,600. The picked time is sent as it reads on the wall. Converting it with today's offset
    // would give 126,000 in winter and 122,400 in summer, so the loop runs once in each season.
    TimeZoneScope centralEurope("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const std::int64_t today : {kWinterNoon, kSummerNoon}) {
        now = today;
        // The log is cleared because the same file is written twice, and each round expects
        // exactly one date call.
        host.phone.callLog().clear();
        // The date picker's time of day and the time picker's date do not count.
        answerDialog(pcFile("x.bin", "abc"),
                     {DialogAction::click(IDC_DATE_CUSTOM),
                      DialogAction::pickDateTime(IDC_CUSTOM_DATE, moment(1980, 1, 7, 23, 59, 59)),
                      DialogAction::pickDateTime(IDC_CUSTOM_TIME, moment(2031, 3, 3, 12, 0, 0))});
        EXPECT_TRUE(newFile());
        EXPECT_EQ(host.phone.callLog().calls("SetFileInfo"),
                  std::vector<std::string>{"fs14.SetFileInfo(\"nv/x.bin\", 0x000100FF, 129600)"})
            << "now " << today;
    }
}

TEST_F(NewFileTest, ACustomDateThePhoneCannotHoldIsRefusedAtOkUntilThePersonCorrectsIt)
{
    // These lie just outside the range or well beyond it. The phone's time is an unsigned 32-bit
    // count of seconds: the epoch itself would be 0, and 2116-02-12 06:28:16 would be
    // 4,294,967,296, one more than fits.
    const ui::SYSTEMTIME refused[] = {
        moment(1979, 12, 31, 23, 59, 59),
        moment(1980, 1, 6, 0, 0, 0), // the epoch: "no date"
        moment(2116, 2, 12, 6, 28, 16),
        moment(2200, 1, 1, 0, 0, 0),
    };
    // All attempts belong to one opening of the dialog: a refused OK shows a warning and leaves
    // the dialog open for the next date. Four refusals plus the OK added by the helper make five
    // OK presses, with a message box answer queued for each of the first four.
    Actions actions{DialogAction::click(IDC_DATE_CUSTOM)};
    for (const ui::SYSTEMTIME& date : refused) {
        actions.push_back(DialogAction::pickDateTime(IDC_CUSTOM_DATE, date));
        actions.push_back(DialogAction::pickDateTime(IDC_CUSTOM_TIME, date));
        actions.push_back(DialogAction::ok());
    }
    // The last moment the phone holds.
    actions.push_back(DialogAction::pickDateTime(IDC_CUSTOM_DATE, moment(2116, 2, 12, 0, 0, 0)));
    // The time picker carries another date on purpose; only its 06:28:15 is used, joined to the
    // day from the date picker. Together they give 4,294,967,295, the largest 32-bit value, as the
    // call below shows.
    actions.push_back(DialogAction::pickDateTime(IDC_CUSTOM_TIME, moment(2000, 1, 1, 6, 28, 15)));
    answerDialog(pcFile("x.bin", "abc"), actions);
    for (std::size_t i = 0; i < std::size(refused); ++i)
        host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_TRUE(newFile());

    std::string boxes;
    for (std::size_t i = 0; i < std::size(refused); ++i)
        boxes += "message box \"HARL KIV Explorer\" warning OK: The phone can only hold dates from 1980-01-06 "
                 "00:00:01 to 2116-02-12 06:28:15 (local time).  Please choose a date in that range. -> OK\n";
    EXPECT_EQ(headlines(), "dialog 135 \"Write File to Phone\" -> OK\n" + boxes + kWriteWait + kWriteWait);
    EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/x.bin\", 1, 0x000100FF)\n"
                       "fs14.SetFileInfo(\"nv/x.bin\", 0x000100FF, 4294967295)\n");
    EXPECT_EQ(narrow(host.list().GetItemText(host.list().findRowByPath(u"nv/x.bin"), views::listColumns::kModified)),
              "Wed Feb 12 06:28:15 2116");
}

TEST_F(NewFileTest, ARefusedWriteShowsTheCodeAndLeavesTheViewsAlone)
{
    // Taken before the operation, so the comparison at the end shows that the refused write
    // neither added, removed nor reordered a row.
    const std::vector<std::string> rowsBefore = listNames();
    answerDialog(pcFile("x.bin", "new"),
                 {DialogAction::typeText(IDC_PHONE_PATH, u"/nv/old.bin"), DialogAction::click(IDC_OVERWRITE_ALLOWED)});
    const std::string message =
        "An error occurred while trying to write the file 'nv/old.bin' to the phone.\n\nError Code (105): File Already "
        "Exists";
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_FALSE(newFile());

    // The click changes the second argument from the 1 of the other tests to 0. The phone already
    // holds "old.bin" and answers with code 105, and no date call follows a write that failed.
    EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/old.bin\", 0, 0x000100FF)\n");
    // The wait dialog is gone before the message comes.
    EXPECT_EQ(headlines(), std::string("dialog 135 \"Write File to Phone\" -> OK\n") + kWriteWait +
                               "message box \"HARL KIV Explorer\" error OK: " + message + " -> OK\n");
    // There is no "__FSU" line here; it appears only in runs whose write succeeded.
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the NewFile operation", message}));
    EXPECT_EQ(listNames(), rowsBefore);
    // The row and the phone both keep the old three bytes, although "new" is three bytes long as
    // well. The content comparison is what tells the two apart.
    EXPECT_EQ(listed(u"old.bin")->size, 3u);
    EXPECT_EQ(phoneFile(u"nv/old.bin"), std::string("\1\2\3"));
}

TEST_F(NewFileTest, AnEmptyPcFileMakesAnEmptyPhoneFile)
{
    answerDialog(pcFile("empty.dat", ""));
    EXPECT_TRUE(newFile());
    // An empty string is not the same as no value: the file exists on the phone with length 0. The
    // write must therefore take place even when there is nothing to transfer.
    EXPECT_EQ(phoneFile(u"nv/empty.dat"), std::string());
    ASSERT_NE(listed(u"empty.dat"), nullptr);
    EXPECT_EQ(listed(u"empty.dat")->size, 0u);
}

// A file of many megabytes is read in slices at once, straight into the block the phone reads: every
// byte arrives in its place, the last slice's short end too.
TEST_F(NewFileTest, ALargePcFileArrivesWhole)
{
    // 17 MiB plus 12,345 bytes is 17,838,137 bytes. The odd remainder makes sure that the length
    // is no multiple of a round slice size, so the last slice is a short one.
    std::string bytes((std::size_t{17} << 20) + 12'345, '\0');
    // The multiplier spreads the index over many bits, so that slices landing in each other's
    // place do not hold equal bytes by chance.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    answerDialog(pcFile("data/large.bin", bytes));
    EXPECT_TRUE(newFile());
    EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/large.bin\", 1, 0x000100FF)\n"
                       "fs14.SetFileInfo(\"nv/large.bin\", 0x000100FF, 1389355200)\n");
    const std::optional<std::string> sent = phoneFile(u"nv/large.bin");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->size(), bytes.size());
    EXPECT_TRUE(*sent == bytes); // not EXPECT_EQ: a failure would print megabytes
}

TEST_F(NewFileTest, ThePhonePathIsWrittenWithoutItsSurroundingSeparators)
{
    struct Case {
        const char16_t* typed;
        com::LONG options;
    };
    const Case cases[] = {
        {u"/nv/x.bin", 0},
        {u"  /nv/x.bin/ ", 0},
        {u"\\nv/x.bin\\", 0},
        {u"/NV/X.Bin", phone::options::kLowerCasePaths},
    };
    for (const Case& c : cases) {
        host.options = c.options;
        // Every case writes the same file again, so the log has to start empty for the comparison
        // with a single call. The lower-case option is set per case; without it the typed letters
        // are compared as they stand.
        host.phone.callLog().clear();
        answerDialog(pcFile("x.bin", "abc"),
                     {DialogAction::typeText(IDC_PHONE_PATH, c.typed), DialogAction::click(IDC_DATE_USE_PHONE)});
        EXPECT_TRUE(newFile()) << narrow(c.typed);
        EXPECT_EQ(calls(), "fs14.WriteFile(\"nv/x.bin\", 1, 0x000100FF)\n") << narrow(c.typed);
        ASSERT_NE(listed(u"x.bin"), nullptr) << narrow(c.typed);
        EXPECT_EQ(listed(u"x.bin")->path, u"nv/x.bin");
    }
    EXPECT_EQ(listNames(), (std::vector<std::string>{"sub", "old.bin", "x.bin"})); // one row, updated
}

TEST_F(NewFileTest, AFailedDateCallKeepsTheWrittenFileListed)
{
    // The low byte of the result, 0x65, is 101, the code that the message shows. Only the date
    // call is hit, so the write before it succeeds.
    host.phone.faults().add({.method = "SetFileInfo", .hresult = static_cast<std::int32_t>(0x80042065u)});
    answerDialog(pcFile("x.bin", "abc"));
    const std::string message =
        "An error occurred while trying to set the creation date of the file 'nv/x.bin'.  The file was copied "
        "successfully, however the creation date may not be accurate.\n\nError Code (101): File System Device Failure";
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_FALSE(newFile());

    EXPECT_EQ(headlines(), std::string("dialog 135 \"Write File to Phone\" -> OK\n") + kWriteWait + kWriteWait +
                               "message box \"HARL KIV Explorer\" warning OK: " + message + " -> OK\n");
    // "__FSU" comes before the failure text, so the views learn of the file although the date
    // could not be set. The box is a warning and not an error because the copy itself is complete,
    // yet the operation still answers false.
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the NewFile operation", "__FSU", message}));
    EXPECT_EQ(phoneFile(u"nv/x.bin"), std::string("abc"));
    ASSERT_NE(listed(u"x.bin"), nullptr);
}

TEST_F(NewFileTest, TheOfflineCommandGoesBeforeTheWriteWhenTheOptionAsks)
{
    struct Case {
        com::LONG options;
        std::string calls;
    };
    const Case cases[] = {
        {0, "fs14.WriteFile(\"nv/x.bin\", 1, 0x000100FF)\n"},
        {phone::options::kOfflineBeforeChanges,
         "device.SendPhoneCommand(4, 0, 0)\nfs14.WriteFile(\"nv/x.bin\", 1, 0x000100FF)\n"},
    };
    for (const Case& c : cases) {
        // The phone's own date is chosen in both cases to keep SetFileInfo out of the log, leaving
        // only the order of the offline command and the write to compare.
        host.options = c.options;
        host.phone.callLog().clear();
        answerDialog(pcFile("x.bin", "abc"), {DialogAction::click(IDC_DATE_USE_PHONE)});
        EXPECT_TRUE(newFile());
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(NewFileTest, AFailedOfflineCommandWritesNothing)
{
    host.options = phone::options::kOfflineBeforeChanges;
    host.phone.faults().add({.method = "SendPhoneCommand", .hresult = static_cast<std::int32_t>(0x80042065u)});
    answerDialog(pcFile("x.bin", "abc"));
    host.scripted().answerMessageBox(ui::IDOK, phone::formatFailureMessage(phone::IDS_OFFLINE_COMMAND_FAILED, 0x80042065));
    EXPECT_FALSE(newFile());
    // The log ends with the refused command, so the write was not attempted. The missing phone
    // file confirms it from the other side.
    EXPECT_EQ(calls(), "device.SendPhoneCommand(4, 0, 0)\n");
    EXPECT_EQ(phoneFile(u"nv/x.bin"), std::nullopt);
}

TEST_F(NewFileTest, ALocalFileThatCannotBeReadIsReportedBeforeThePhoneIsAsked)
{
    std::filesystem::create_directories(pcFolder / "folder");
    // Sparse: it takes no room, but its length does not fit the phone's 32 bits.
    std::ofstream(pcFolder / "huge.bin").close();
    // The file must exist before it can be resized, hence the stream that is opened and closed at
    // once. 1 << 32 is 4,294,967,296 bytes, one more than the largest 32-bit length.
    std::filesystem::resize_file(pcFolder / "huge.bin", std::uintmax_t{1} << 32);
    struct Case {
        const char16_t* localFile;
        std::u16string message;
    };
    const Case cases[] = {
        {u"C:\\missing.bin",
         u"An error occurred while trying to open the local file 'C:\\missing.bin'.  Please check the path and try "
         u"again."},
        {u"C:\\folder",
         u"An error occurred while trying to open the local file 'C:\\folder'.  Please check the path and try again."},
        // A drive that is not there.
        {u"Q:\\x.bin",
         u"An error occurred while trying to open the local file 'Q:\\x.bin'.  Please check the path and try again."},
        {u"C:\\huge.bin",
         u"The local file 'C:\\huge.bin' is 4 GB or larger.  Files of that size cannot be written to the phone."},
    };
    for (const Case& c : cases) {
        host.scripted().clearRecord();
        answerDialog(c.localFile);
        host.scripted().answerMessageBox(ui::IDOK);
        EXPECT_FALSE(newFile()) << narrow(c.localFile);
        // Just the dialog and the message box: no cursor change and no wait window. The local file
        // is thus examined before the write phase starts, and the call log stays empty over all
        // cases.
        ASSERT_EQ(host.scripted().shown().size(), 2u);
        EXPECT_EQ(narrow(host.scripted().shown()[1].describe()),
                  "message box \"HARL KIV Explorer\" warning OK: " + narrow(c.message) + " -> OK");
    }
    EXPECT_EQ(calls(), "");
}

// A PC file that gives fewer bytes than its length (a file of the kernel's, which tells a page's length
// and holds a line) must not reach the phone cut short as if it had been written.
TEST_F(NewFileTest, APcFileThatReadsShortIsNotWrittenAsIfWhole)
{
    std::optional<std::filesystem::path> shortFile;
    for (const char* candidate : {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/devices/system/cpu/online",
             "/sys/kernel/uevent_seqnum", "/sys/kernel/profiling"}) {
        std::error_code error;
        // On failure file_size returns the largest possible number, which any content would be
        // shorter than. That is why the search below also requires that no error was set and that
        // the stream is open.
        const std::uintmax_t length = std::filesystem::file_size(candidate, error);
        std::ifstream in(candidate, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Such a file may report a page of 4096 bytes and deliver a few. Which candidates exist
        // depends on the machine, so the first one that really reads short is taken.
        if (!error && in.is_open() && bytes.size() < length) {
            shortFile = candidate;
            break;
        }
    }
    if (!shortFile)
        GTEST_SKIP() << "this machine has no file that reads shorter than its length";
    const std::u16string localFile = Lang::Platform::fromUtf8(shortFile->string());
    const std::u16string phonePath = u"nv/" + Lang::Platform::fromUtf8(shortFile->filename().string());
    answerDialog(localFile);
    host.scripted().answerMessageBox(ui::IDOK);

    EXPECT_FALSE(newFile());

    EXPECT_EQ(phoneFile(phonePath), std::nullopt);
    const std::vector<std::u16string> boxes = host.scripted().messageBoxTexts();
    // One box that names the local file, no file on the phone and no "__FSU" line: the short read
    // is noticed before any success is announced.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(localFile), std::u16string::npos) << narrow(boxes[0]);
    for (const std::string& message : host.debugMessages)
        EXPECT_NE(message, "__FSU");
}

// The stream cannot be made (the first allocation), or its block cannot grow to the file's size (the
// second): either way nothing reaches the phone.
TEST_F(NewFileTest, NoMemoryForTheStreamIsAnInternalError)
{
    const std::u16string localFile = pcFile("x.bin", "abc");
    for (const unsigned succeeding : {0u, 1u}) {
        answerDialog(localFile);
        host.scripted().answerMessageBox(ui::IDOK,
                                         u"An internal error has occurred, such as a failed memory allocation.  The "
                                         u"operation cannot be completed.");
        // The second argument is how many allocations still succeed before one fails. With 0 the
        // first allocation fails, with 1 the first passes and the second fails. It is armed after
        // the script is queued, right before the operation.
        com::failNextGlobalAllocations(1, succeeding);
        EXPECT_FALSE(newFile());
        // Disarms a failure that was not used up, so that it cannot strike an allocation in the
        // next round or in a later test.
        com::failNextGlobalAllocations(0);
        EXPECT_EQ(host.scripted().shown().back().flags, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        EXPECT_EQ(calls(), "");
    }
}

} // namespace
} // namespace operations::test
