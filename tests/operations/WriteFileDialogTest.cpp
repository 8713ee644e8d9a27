/*
 * Drives CWriteFileDialog through a scripted desktop and checks what the person sees, what the
 * dialog hands back and which messages come up on the way. A test queues the person's actions
 * before DoModal runs, and through a callback any answers to message boxes or file choosers that
 * the dialog's handlers open. Afterwards it reads the dialog's getters and the desktop's record,
 * in which the dialog's entry comes before those of the boxes opened from it. Clock and time zone
 * are fixed, so the dates in the expected text are constant. Each test also fails when an answer
 * is left over, which means that the dialog asked for less than the scenario expected.
 */
#include "WriteFixture.h"

#include "operations/WriteFileDialog.h"
#include "operations/WriteFileTemplate.h"
#include "platform/ui/MessageBox.h"

namespace operations::test {
namespace {

using desktop::DialogAction;
using Actions = std::vector<DialogAction>;

constexpr std::int64_t kNow = 1'705'320'000; // 2024-01-15 12:00:00 UTC

// Sets just the six fields it is given. The weekday is not worked out, so an expected value that
// is compared with a complete one has to set wDayOfWeek itself.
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

// Derives from the plain gtest class and not from WriteFixture: the dialog only collects choices,
// so these tests need neither an emulated phone nor a folder on the PC, and paths such as
// C:\data\x.bin need not exist.
class WriteFileDialogTest : public ::testing::Test {
protected:
    // A failure that the desktop reports becomes a non-fatal gtest failure, so the test runs on
    // and its later mismatches show as well.
    WriteFileDialogTest() : desktop([](const std::u16string& failure) { ADD_FAILURE() << narrow(failure); }) {}
    ~WriteFileDialogTest() override { EXPECT_EQ(desktop.pendingAnswers(), 0u) << "answers never asked for"; }

    // Runs a dialog set up as NewFile sets it up through the script, followed by the answers that the
    // dialog's handlers need; answers DoModal's result.
    int run(CWriteFileDialog& dialog, Actions actions, std::u16string phonePath = u"/nv/", int dateOption = 1,
            const std::function<void()>& handlerAnswers = {})
    {
        // The dialog is asked for first, when DoModal starts. The boxes its handlers open come
        // while it is still up, so their answers are queued behind its own.
        desktop.answerDialog(IDD_WRITE_FILE, std::move(actions));
        if (handlerAnswers)
            handlerAnswers();
        // Both go in before DoModal because the controls are filled from them as the dialog opens.
        // Date option 1 opens it with "Use PC" checked; with -1 none is chosen, and OK asks for
        // one.
        dialog.setPhonePath(std::move(phonePath));
        dialog.setDateOption(dateOption);
        return dialog.DoModal();
    }

    // The controls of the last dialog as the person last saw them.
    std::string lastControls() const
    {
        // Goes from the newest entry backwards: a message box, beep or file chooser may follow the
        // dialog's entry, and a test that runs several dialogs wants the last one.
        for (auto it = desktop.shown().rbegin(); it != desktop.shown().rend(); ++it) {
            if (it->kind == desktop::Shown::Kind::dialog)
                return narrow(it->text);
        }
        // With no dialog shown the text is empty, so a test's find answers npos and its check
        // fails in the ordinary way.
        return {};
    }

    // Makes local time equal to UTC, so that kNow appears as 12:00:00 in the time picker whatever
    // zone the machine is set to.
    TimeZoneScope zone{"UTC0"};
    desktop::ScriptedDesktop desktop;
    // Each dialog gets this in place of the real time, and its custom date and time start from it.
    PcClock clock = [] { return kNow; };
};

// One text pins ids, order, captions and states together, so any change to the dialog's layout has
// to be repeated here. "Use PC" is checked because run passes date option 1 by default. The
// pickers already hold the clock's moment although they are disabled until "Custom" is chosen.
TEST_F(WriteFileDialogTest, OpensWithTheDefaultChoicesAndTheCustomDateDisabled)
{
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog, {DialogAction::cancel()}), ui::IDCANCEL);
    EXPECT_EQ(joined(desktop.record()), "dialog 135 \"Write File to Phone\" -> Cancel\n"
                                        "  -1 static \"Local File:\"\n"
                                        "  1029 edit \"\" focused\n"
                                        "  1056 button \"Browse...\"\n"
                                        "  -1 static \"Phone Path:\"\n"
                                        "  1030 edit \"/nv/\"\n"
                                        "  1044 check box \"Overwrite Allowed\" checked\n"
                                        "  -1 group box \"File Attributes (** = default)\"\n"
                                        "  -1 group box \"Attribute Mask\"\n"
                                        "  1038 radio \"Unrestricted**\" checked\n"
                                        "  1039 radio \"Permanent\" unchecked\n"
                                        "  1040 radio \"Read Only\" unchecked\n"
                                        "  1041 radio \"System Permanent\" unchecked\n"
                                        "  1042 radio \"Remote Link\" unchecked\n"
                                        "  -1 group box \"Buffering Option\"\n"
                                        "  1036 radio \"Prohibit\" unchecked\n"
                                        "  1037 radio \"Allow**\" checked\n"
                                        "  -1 group box \"Clean-up Option\"\n"
                                        "  1032 radio \"Close**\" checked\n"
                                        "  1033 radio \"Discard\" unchecked\n"
                                        "  1034 radio \"Truncate\" unchecked\n"
                                        "  1035 radio \"Revert\" unchecked\n"
                                        "  -1 group box \"Change Date Options\"\n"
                                        "  1045 radio \"Use Phone\" unchecked\n"
                                        "  1046 radio \"Use PC\" checked\n"
                                        "  1047 radio \"\" unchecked\n"
                                        "  1049 group box \"Custom\" disabled\n"
                                        "  1069 date-time date 2024-01-15 disabled\n"
                                        "  1068 date-time time 12:00:00 disabled\n"
                                        "  1 button \"OK\"\n"
                                        "  2 button \"Cancel\"\n"
                                        "\n");
}

// Moves each group away from the choice it opens with, so that a control which is not read back
// shows up as its old value. The overwrite box starts checked, and therefore a single click leads
// to FALSE.
TEST_F(WriteFileDialogTest, OkHandsBackEveryChoice)
{
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\data\\x.bin"), DialogAction::click(IDC_MASK_REMOTE_LINK),
                   DialogAction::click(IDC_BUFFERING_PROHIBIT), DialogAction::click(IDC_CLEAN_UP_REVERT),
                   DialogAction::click(IDC_OVERWRITE_ALLOWED), DialogAction::click(IDC_DATE_CUSTOM),
                   // The date comes from the date picker and the time of day from the time picker.
                   DialogAction::pickDateTime(IDC_CUSTOM_DATE, moment(1999, 12, 31, 23, 59, 59)),
                   DialogAction::pickDateTime(IDC_CUSTOM_TIME, moment(2030, 6, 1, 8, 30, 15)), DialogAction::ok()}),
              ui::IDOK);
    EXPECT_EQ(dialog.localFile(), u"C:\\data\\x.bin");
    EXPECT_EQ(dialog.phonePath(), u"/nv/x.bin");
    EXPECT_EQ(dialog.attributes().word(), 0x0300001Fu);
    EXPECT_EQ(dialog.overwriteAllowed(), win::FALSE);
    EXPECT_EQ(dialog.dateOption(), CWriteFileDialog::dateCustom);
    // Each picker is given a full moment of which only one half may count: 1999-12-31 23:59:59 and
    // 2030-06-01 08:30:15 combine to 1999-12-31 08:30:15.
    ui::SYSTEMTIME expected = moment(1999, 12, 31, 8, 30, 15);
    // SYSTEMTIME counts the weekdays from Sunday as 0, so Friday is 5. The time picker's day,
    // 2030-06-01, is a Saturday and would give 6.
    expected.wDayOfWeek = 5; // the date's, a Friday
    EXPECT_EQ(dialog.customMoment(), expected);
}

// The result is the phone path up to and including its last slash, followed by what comes after
// the last separator of the local file, where both kinds of slash separate. "/nv/old.bin" with
// "C:\data\x.bin" is cut to "/nv/" and "x.bin" and becomes "/nv/x.bin". In the last case the name
// is empty, yet OK is accepted because neither edit is empty.
TEST_F(WriteFileDialogTest, ThePhonePathKeepsItsDirectoryAndTakesTheLocalFilesName)
{
    struct Case {
        const char16_t* phonePath;
        const char16_t* localFile;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"/nv/", u"C:\\data\\x.bin", u"/nv/x.bin"},
        {u"/", u"C:\\data\\x.bin", u"/x.bin"},
        {u"/nv/old.bin", u"C:\\data\\x.bin", u"/nv/x.bin"},
        {u"/nv/sub/", u"C:/data/y.txt", u"/nv/sub/y.txt"},
        // Spaces and slashes at the left of either do not count.
        {u"  //nv/", u"  /x.bin", u"/nv/x.bin"},
        // A phone path without a slash has no directory part.
        {u"nv", u"x.bin", u"/x.bin"},
        // A local path that ends in a separator has no name yet.
        {u"/nv/", u"C:\\data\\", u"/nv/"},
    };
    // A dialog of its own for each case, so that no path carries over from the one before.
    for (const Case& c : cases) {
        CWriteFileDialog dialog(desktop, clock);
        // The phone path is worked out when the local file's text changes, so the file has to be
        // typed and not set beforehand.
        EXPECT_EQ(run(dialog, {DialogAction::typeText(IDC_LOCAL_FILE, c.localFile), DialogAction::ok()}, c.phonePath),
                  ui::IDOK);
        EXPECT_EQ(narrow(dialog.phonePath()), narrow(c.expected)) << narrow(c.phonePath) << " " << narrow(c.localFile);
    }
}

TEST_F(WriteFileDialogTest, EveryChangeOfTheLocalFileMovesThePhonePathAlong)
{
    // The directory is read from the edit as it stands at each change, not from the path the
    // dialog opened with. "C:\a" first makes "/nv/a"; the person turns that into "/nv/sub/a"; then
    // "C:\ab.txt" replaces only the name and gives "/nv/sub/ab.txt".
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\a"), DialogAction::typeText(IDC_PHONE_PATH, u"/nv/sub/a"),
                   DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\ab.txt"), DialogAction::ok()}),
              ui::IDOK);
    EXPECT_EQ(dialog.phonePath(), u"/nv/sub/ab.txt");
}

TEST_F(WriteFileDialogTest, AFiftyEighthCharacterCannotBeTypedIntoThePhonePath)
{
    CWriteFileDialog dialog(desktop, clock);
    // A slash and 57 letters are 58 characters. The edit takes the first 57 and drops the last
    // letter, and OK then raises no message because 57 is still allowed.
    const std::u16string typed = u"/" + std::u16string(57, u'a');
    // The local file has to come before the phone path, since typing it afterwards would replace
    // the name just typed.
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::typeText(IDC_PHONE_PATH, typed),
                   DialogAction::ok()}),
              ui::IDOK);
    EXPECT_EQ(dialog.phonePath(), typed.substr(0, 57));
}

TEST_F(WriteFileDialogTest, ALongerPhonePathMadeFromTheLocalFileIsRefusedAtOk)
{
    // The name makes the phone path 4 + 60 characters; only typing is limited, not the program's text.
    const std::u16string name = std::u16string(56, u'n') + u".bin";
    CWriteFileDialog dialog(desktop, clock);
    // The first OK brings up the message box and leaves the dialog open, so the script goes on
    // with a shorter path and a second OK. A single box answer is queued, because the second OK
    // must pass without one.
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\" + name), DialogAction::ok(),
                   DialogAction::typeText(IDC_PHONE_PATH, u"/nv/short.bin"), DialogAction::ok()},
                  u"/nv/", 1, [&] { desktop.answerMessageBox(ui::IDOK); }),
              ui::IDOK);
    const std::vector<std::u16string> record = desktop.record();
    // ASSERT and not EXPECT, because record[1] is read next and would be out of range if no
    // message had appeared.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(narrow(record[1]),
              "message box \"HARL KIV Explorer\" warning OK: Please enter no more than 57 characters. -> OK");
    EXPECT_EQ(dialog.phonePath(), u"/nv/short.bin");
}

TEST_F(WriteFileDialogTest, APhonePathGrownTooLongStillFollowsEachKeystrokeWithoutAMessage)
{
    // The name has 60 characters, so the phone path has 64 after the first change and 65 after the
    // added "x". Both exceed 57, which shows that the length is checked at OK and not while the
    // path follows the local file.
    const std::u16string name = std::u16string(56, u'n') + u".bin";
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\" + name),
                   DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\" + name + u"x"), DialogAction::cancel()}),
              ui::IDCANCEL);
    // The one entry is the dialog itself; a message box or a beep would add another.
    EXPECT_EQ(desktop.record().size(), 1u) << joined(desktop.record());
    const std::string controls = lastControls();
    // The closing quote directly behind the "x" proves that the edits hold the whole text and not
    // one cut at the limit.
    EXPECT_NE(controls.find("1029 edit \"C:\\" + narrow(name) + "x\" focused\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("1030 edit \"/nv/" + narrow(name) + "x\"\n"), std::string::npos) << controls;
}

TEST_F(WriteFileDialogTest, OkWithAnEmptyPathBeepsAndGoesToItsEdit)
{
    struct Case {
        Actions actions;
        const char* focused; // the edit that has the focus when the dialog is cancelled
    };
    // In the first case the phone path is still "/nv/", so the local file is the empty one. In the
    // second the phone path is cleared last, because typing the local file fills it again.
    const Case cases[] = {
        {{DialogAction::ok(), DialogAction::cancel()}, "1029 edit \"\" focused"},
        {{DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::typeText(IDC_PHONE_PATH, u""),
          DialogAction::ok(), DialogAction::cancel()},
         "1030 edit \"\" focused"},
    };
    for (const Case& c : cases) {
        // The cases share one desktop. Without this the second case would find the first one's
        // entries too, and neither the count of two nor record[1] would fit.
        desktop.clearRecord();
        CWriteFileDialog dialog(desktop, clock);
        // A beep needs no answer, so nothing is queued besides the dialog's actions; the dialog
        // stays open and is ended by Cancel.
        EXPECT_EQ(run(dialog, c.actions), ui::IDCANCEL);
        const std::vector<std::u16string> record = desktop.record();
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(narrow(record[1]), "beep warning");
        EXPECT_NE(lastControls().find(c.focused), std::string::npos) << lastControls();
    }
}

TEST_F(WriteFileDialogTest, OkWithoutADateOptionAsksForOne)
{
    CWriteFileDialog dialog(desktop, clock);
    // Both paths are filled at the first OK, so the missing date option is all that holds it back.
    // The dialog stays open, and the second OK passes once "Use Phone" is chosen.
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::ok(),
                   DialogAction::click(IDC_DATE_USE_PHONE), DialogAction::ok()},
                  u"/nv/", -1, [&] { desktop.answerMessageBox(ui::IDOK); }),
              ui::IDOK);
    const std::vector<std::u16string> record = desktop.record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(narrow(record[1]),
              "message box \"HARL KIV Explorer\" warning OK: You must specify a Change Date Option. -> OK");
    EXPECT_EQ(dialog.dateOption(), CWriteFileDialog::dateUsePhone);
}

TEST_F(WriteFileDialogTest, ARefusedCustomDateLeavesTheFocusOnTheDateToCorrect)
{
    // The date 1979-12-31 is refused at OK with a message box. The dialog stays open with the date
    // as picked, so the person can correct it, and the script leaves by Cancel.
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::click(IDC_DATE_CUSTOM),
                   DialogAction::pickDateTime(IDC_CUSTOM_DATE, moment(1979, 12, 31, 0, 0, 0)), DialogAction::ok(),
                   DialogAction::cancel()},
                  u"/nv/", 1, [&] { desktop.answerMessageBox(ui::IDOK); }),
              ui::IDCANCEL);
    EXPECT_NE(lastControls().find("1069 date-time date 1979-12-31 focused\n"), std::string::npos) << lastControls();
}

// The last click decides, whatever was chosen before: custom and then "Use PC" ends disabled, "Use
// Phone" and then custom ends enabled.
TEST_F(WriteFileDialogTest, OnlyTheCustomChoiceEnablesThePickersAndTheirBox)
{
    struct Case {
        Actions clicks;
        bool enabled;
    };
    const Case cases[] = {
        {{DialogAction::click(IDC_DATE_CUSTOM)}, true},
        {{DialogAction::click(IDC_DATE_CUSTOM), DialogAction::click(IDC_DATE_USE_PHONE)}, false},
        {{DialogAction::click(IDC_DATE_CUSTOM), DialogAction::click(IDC_DATE_USE_PC)}, false},
        {{DialogAction::click(IDC_DATE_USE_PHONE), DialogAction::click(IDC_DATE_CUSTOM)}, true},
    };
    for (const Case& c : cases) {
        CWriteFileDialog dialog(desktop, clock);
        Actions actions = c.clicks;
        // Cancel only closes the dialog so that its final controls are recorded; the result does
        // not matter here.
        actions.push_back(DialogAction::cancel());
        run(dialog, actions);
        // The line break has to be part of the search. The line of a disabled control begins with
        // the same text as that of an enabled one, so without the break "enabled" would match
        // both.
        const std::string suffix = c.enabled ? "\n" : " disabled\n";
        const std::string controls = lastControls();
        for (const std::string line : {"1049 group box \"Custom\"", "1069 date-time date 2024-01-15",
                                       "1068 date-time time 12:00:00"})
            EXPECT_NE(controls.find(line + suffix), std::string::npos) << controls;
    }
}

TEST_F(WriteFileDialogTest, BrowseAsksForAnExistingFileAndThePhonePathFollowsIt)
{
    // The chosen file goes the same way as a typed one: it fills the local file's edit, and the
    // phone path takes its name. Permanent is clicked beforehand to show that filling the edit
    // does not reset the other controls.
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog, {DialogAction::click(IDC_MASK_PERMANENT), DialogAction::click(IDC_BROWSE), DialogAction::ok()},
                  u"/nv/", 1, [&] { desktop.chooseFiles({u"C:\\data\\pic.jpg"}); }),
              ui::IDOK);
    // The chooser opens while the dialog is up, so its entry is the second one although it is
    // closed first.
    const std::vector<std::u16string> record = desktop.record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(narrow(record[1]), "open file dialog \"Select File to Write to the Phone\" filter \"All Files (*.*)|*.*||\" "
                                 "flags path-must-exist|file-must-exist -> \"C:\\data\\pic.jpg\"");
    EXPECT_EQ(dialog.localFile(), u"C:\\data\\pic.jpg");
    EXPECT_EQ(dialog.phonePath(), u"/nv/pic.jpg");
    // The choice made before Browse... stays.
    EXPECT_EQ(dialog.attributes().mask, phone::kPermanent);
}

TEST_F(WriteFileDialogTest, ACancelledBrowseChangesNothing)
{
    // The file is typed before Browse..., so there is something to lose: an empty result from the
    // cancelled chooser would clear the local file, and OK would then be refused.
    CWriteFileDialog dialog(desktop, clock);
    EXPECT_EQ(run(dialog,
                  {DialogAction::typeText(IDC_LOCAL_FILE, u"C:\\x.bin"), DialogAction::click(IDC_BROWSE),
                   DialogAction::ok()},
                  u"/nv/", 1, [&] { desktop.cancelFileChooser(); }),
              ui::IDOK);
    EXPECT_EQ(dialog.localFile(), u"C:\\x.bin");
    EXPECT_EQ(dialog.phonePath(), u"/nv/x.bin");
}

} // namespace
} // namespace operations::test
