/*
 * Runs ReadFile of the copy control against a scripted desktop and checks what reaches the PC
 * folder, what is asked of the phone and what the person sees. A test selects rows, queues dialog
 * answers in the order the dialogs will open, calls ReadFile, and then reads back the shown
 * dialogs, debug messages, phone calls and files. Answers have to be queued before the call,
 * because the dialogs run inside it. The folder offered for the next copy lives in
 * RememberedDirectory::module(), which is shared by the controls of the process, whereas the
 * choice to overwrite without asking stays with one control.
 */
#include "CopyFixture.h"

#include "phone/OptionMask.h"
#include "platform/shell/PcPath.h"
#include "platform/ui/MessageBox.h"

namespace operations::copytest {
namespace {

using desktop::DialogAction;
using desktop::Shown;

// Adds to the fixture a destination folder and helpers that boil shown dialogs down to one line
// each, so that a test can compare a whole run of dialogs as a short list.
class ReadFileTest : public CopyFixture {
protected:
    // The folder that the tests address as C:\out: a copy to C:\out\a.txt is read back as
    // out/a.txt under the drive's path.
    ReadFileTest() { std::filesystem::create_directories(drive.path() / "out"); }

    // Answers for dialog 136: the text replaces whatever destination was offered in edit 1030,
    // then OK confirms it.
    static std::vector<DialogAction> copyTo(const std::u16string& destination)
    {
        return {DialogAction::typeText(1030, destination), DialogAction::ok()};
    }

    // The quoted text that follows `start` in a dialog's description.
    static std::string field(const std::string& text, const std::string& start)
    {
        // The start text must occur in the description, as the result of find is used unchecked.
        // It ends with the opening quote, so the field runs from there to the next quote.
        const std::size_t at = text.find(start) + start.size();
        return text.substr(at, text.find('"', at) - at);
    }

    // Any result other than IDOK reads as Cancel, so the NO button of the overwrite question
    // appears as Cancel too.
    static std::string outcome(const Shown& shown) { return shown.result == ui::IDOK ? "OK" : "Cancel"; }

    // What the copy dialogs showed at their end: the phone file and the destination.
    std::vector<std::string> dialogFields()
    {
        std::vector<std::string> fields;
        for (const Shown& shown : host.scripted().shown()) {
            if (shown.kind == Shown::Kind::dialog && shown.dialogId == 136) {
                const std::string text = narrow(shown.text);
                // Gives one line such as "nv/a.txt -> C:\out\a.txt OK". The edit's text is the one
                // at the dialog's end, so a typed destination shows here instead of the offered
                // one.
                fields.push_back(field(text, "201 static \"") + " -> " + field(text, "1030 edit \"") + " " +
                                 outcome(shown));
            }
        }
        return fields;
    }

    // The overwrite questions asked, with the answers.
    std::vector<std::string> questions()
    {
        std::vector<std::string> asked;
        for (const Shown& shown : host.scripted().shown()) {
            // Dialog 285 is the overwrite question; the copy dialogs, 136, are left out, so an
            // empty list means that nothing was asked.
            if (shown.kind == Shown::Kind::dialog && shown.dialogId == 285)
                asked.push_back(field(narrow(shown.text), "255 static \"") + " " + outcome(shown));
        }
        return asked;
    }

    // Resolves the link to the running program and takes its folder in PC form, so the expected
    // default holds wherever the test program was built.
    static std::string moduleFolder()
    {
        return narrow(shell::pcPathFromHost(std::filesystem::read_symlink("/proc/self/exe").parent_path().string()));
    }
};

TEST_F(ReadFileTest, NothingSelectedIsRefusedWithoutADialog)
{
    // The call fails, yet the beginning message is logged first: the selection is examined only
    // after it.
    EXPECT_EQ(copy.ReadFile(), win::FALSE);
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the ReadFile operation",
                                                            "Attempt to ReadFile() without a selected file"}));
    EXPECT_TRUE(host.scripted().shown().empty());
}

TEST_F(ReadFileTest, DirectoriesArePassedOverSilently)
{
    select({u"sub"});
    // A selection with nothing to copy still counts as success, unlike an empty selection.
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Beginning the ReadFile operation"}));
    EXPECT_TRUE(host.scripted().shown().empty());
    EXPECT_TRUE(phoneCalls("ReadFile").empty());
}

TEST_F(ReadFileTest, ARowWithoutARecordEndsTheCallAfterTheCopiesBeforeIt)
{
    select({u"a.txt", u"c.txt"});
    // The inner call finds the first selected row, starting from -1, and the outer one the
    // selected row after it, which is c.txt.
    const int last = host.list().GetNextItem(host.list().GetNextItem(-1, ui::LVNI_SELECTED), ui::LVNI_SELECTED);
    host.list().SetItemData(last, 0);
    // One answer is enough: the row for c.txt fails before a dialog would open for it.
    host.scripted().answerDialog(136, copyTo(u"C:\\out\\a.txt"));
    // The failure does not undo earlier work: a.txt was already copied and stays.
    EXPECT_EQ(copy.ReadFile(), win::FALSE);
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
    EXPECT_EQ(host.debugMessages.back(), "Attempt to ReadFile() on a listview item that didn't have item data");
}

TEST_F(ReadFileTest, EachSelectedFileHasItsDialogInListOrderAndCancelSkipsOnlyThatOne)
{
    // Selected out of order on purpose. The answers below follow the list's order instead, and the
    // directory sub uses up none of them.
    select({u"c.txt", u"a.txt", u"b.txt", u"sub", u"tofile", u"item.dat"});
    host.scripted()
        .followCursor()
        .answerDialog(136, copyTo(u"C:\\out\\a.txt"))
        .answerDialog(136, {DialogAction::cancel()})
        .answerDialog(136, copyTo(u"C:\\out\\c.txt"))
        .answerDialog(136, copyTo(u"C:\\out\\item.dat"))
        .answerDialog(136, copyTo(u"C:\\out\\tofile"));
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(dialogFields(), (std::vector<std::string>{
                                  "nv/a.txt -> C:\\out\\a.txt OK",
                                  "nv/b.txt -> b.txt Cancel", // the directory of C:\out\a.txt has no "/"
                                  "nv/c.txt -> C:\\out\\c.txt OK",
                                  "nv/item.dat -> C:\\out\\item.dat OK",
                                  "nv/tofile -> C:\\out\\tofile OK", // a link is read like a file
                              }));
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
    EXPECT_EQ(pcFile("out/c.txt"), "charlie");
    EXPECT_EQ(pcFile("out/item.dat"), "item");
    EXPECT_EQ(pcFile("out/tofile"), "alpha");
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt c.txt item.dat tofile");
    // There is no call for b.txt, since a cancelled dialog ends that file before the phone is
    // asked for its contents.
    EXPECT_EQ(phoneCalls("ReadFile"), (std::vector<std::string>{"fs14.ReadFile(\"nv/a.txt\")", "fs14.ReadFile(\"nv/c.txt\")",
                                                               "fs14.ReadFile(\"nv/item.dat\")",
                                                               "fs14.ReadFile(\"nv/tofile\")"}));

    // Each confirmed copy runs under the wait cursor with the wait dialog of its file.
    const std::vector<std::u16string> record = host.scripted().record();
    // An assertion that stops the test, because the lines below index into the record.
    ASSERT_GE(record.size(), 8u);
    EXPECT_EQ(record[1], u"cursor wait");
    EXPECT_EQ(record[2], u"window 246 \"HARL KIV Explorer\" shown at 0,0 321x132\n"
                         u"  251 static \"a.txt\"\n"
                         u"  253 animation 248 playing\n"
                         u"  252 static \"Copying file from the phone to the local or network drive.\"\n"
                         u"  268 progress 0..0 at 0\n");
    // The window opens with an empty range, 0..0, and gets its real one afterwards: "alpha" has
    // five bytes, so the range is 0..5 and position 5 means finished.
    EXPECT_EQ(record[3], u"window 246 \"HARL KIV Explorer\": 268 range 0..5");
    EXPECT_EQ(record[4], u"window 246 \"HARL KIV Explorer\": 268 position 5");
    EXPECT_EQ(record[5], u"window 246 \"HARL KIV Explorer\" closed");
    EXPECT_EQ(record[6], u"cursor arrow");
    // One success message for each of the four confirmed files; the cancelled b.txt leaves no
    // message.
    EXPECT_EQ(host.debugMessages,
              (std::vector<std::string>{"Beginning the ReadFile operation", "Read from phone succeeded.",
                                        "Read from phone succeeded.", "Read from phone succeeded.",
                                        "Read from phone succeeded."}));
}

TEST_F(ReadFileTest, TheWaitDialogFollowsTheTransferChoices)
{
    // With both choices off, the animation and the progress bar still exist but are hidden. The
    // window shrinks from 132 to 78 in height and starts 54 lower, so its bottom edge stays at
    // 132.
    host.animation = false;
    host.progressBar = false;
    select({u"a.txt"});
    host.scripted().answerDialog(136, copyTo(u"C:\\out\\a.txt"));
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(shownOf(Shown::Kind::windowCreated),
              (std::vector<std::u16string>{u"window 246 \"HARL KIV Explorer\" shown at 0,54 321x78\n"
                                           u"  251 static \"a.txt\"\n"
                                           u"  253 animation none hidden\n"
                                           u"  252 static \"Copying file from the phone to the local or network drive.\"\n"
                                           u"  268 progress 0..100 at 0 hidden\n"}));
    EXPECT_EQ(phoneCalls("GetFileInfo").size(), 1u); // the size is asked whenever there is a wait dialog
}

TEST_F(ReadFileTest, TheFirstDefaultIsTheModulesFolderAndThenTheLastDestinationsFolder)
{
    host.options = phone::options::kBackslashSeparates;
    select({u"a.txt", u"b.txt"});
    host.scripted()
        .answerDialog(136, {DialogAction::cancel()})
        .answerDialog(136, copyTo(u"C:\\out\\b.txt"));
    copy.ReadFile();
    host.scripted().answerDialog(136, {DialogAction::cancel()}).answerDialog(136, {DialogAction::cancel()});
    // Another control of the process offers the same folder: with option bit 1 it was kept with "/",
    // and comes back with "\".
    CopyFromPhone other(host);
    // Both rows are still selected, so the second control opens a dialog for each of them and both
    // show the folder left behind by the first control.
    other.ReadFile();

    EXPECT_EQ(dialogFields(), (std::vector<std::string>{
                                  "nv/a.txt -> " + moduleFolder() + "\\a.txt Cancel",
                                  "nv/b.txt -> C:\\out\\b.txt OK",
                                  "nv/a.txt -> C:\\out\\a.txt Cancel",
                                  "nv/b.txt -> C:\\out\\b.txt Cancel",
                              }));
    EXPECT_EQ(narrow(RememberedDirectory::module().directory()), "C:/out");
}

TEST_F(ReadFileTest, ARootedDestinationIsRememberedWithItsRoot)
{
    // A host path from the root: the next file is offered the same folder, and lands there.
    const std::string out = (drive.path() / "out").string();
    select({u"a.txt", u"b.txt"});
    host.scripted()
        .answerDialog(136, copyTo(Lang::Platform::fromUtf8(out + "/a.txt")))
        .answerDialog(136, {DialogAction::ok()});
    EXPECT_EQ(copy.ReadFile(), win::TRUE);

    std::string offered = out + "/b.txt";
    // The offer comes back with backslashes even though the path was typed with slashes: a folder
    // /x/out is offered as \x\out\b.txt.
    std::replace(offered.begin(), offered.end(), '/', '\\');
    EXPECT_EQ(dialogFields(), (std::vector<std::string>{"nv/a.txt -> " + out + "/a.txt OK", "nv/b.txt -> " + offered + " OK"}));
    EXPECT_EQ(pcFile("out/b.txt"), "bravo");
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt b.txt");
    // Dropping the leading slash gives the place where the copy would land if the root were lost,
    // a path relative to the current directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / out.substr(1)));
}

TEST_F(ReadFileTest, APhoneNameIsOfferedAsOneFileOfTheRememberedFolder)
{
    // Backslashes are ordinary characters in this phone name but separate folders on the PC, so
    // taken literally the name would climb two levels out of the remembered folder.
    putPhoneFile(u"nv/..\\..\\evil.txt", "evil");
    host.tree().fillDirectory(u"nv", host.tree().findItemByPath(u"nv"));
    // Going to another directory and back lets the list show the added file before it is selected.
    host.tree().selectDirectory(u"nv/sub");
    host.tree().selectDirectory(u"nv");
    select({u"a.txt"});
    // This copy only sets the remembered folder to C:/out, from which the next offer is built.
    host.scripted().answerDialog(136, copyTo(u"C:/out/a.txt"));
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    select({u"..\\..\\evil.txt"});
    host.scripted().answerDialog(136, {DialogAction::ok()});
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    // Each backslash of the name became an underscore, turning ..\..\evil.txt into the single name
    // .._.._evil.txt. Index 1 is the second call's dialog, as the shown dialogs of both calls are
    // kept.
    EXPECT_EQ(dialogFields()[1], "nv/..\\..\\evil.txt -> C:\\out\\.._.._evil.txt OK");
    EXPECT_EQ(pcFile("out/.._.._evil.txt"), "evil");
    // The drive still holds nothing but the out folder, so no file was written beside it.
    EXPECT_EQ(listing(drive.path()), "out");
}

TEST_F(ReadFileTest, AnEmptyDestinationKeepsTheDialogOpen)
{
    select({u"a.txt"});
    // All four actions belong to one dialog: the first OK meets an empty edit and brings up the
    // message box, and only the second one closes the dialog.
    host.scripted()
        .answerDialog(136, {DialogAction::typeText(1030, u""), DialogAction::ok(),
                            DialogAction::typeText(1030, u"C:\\out\\a.txt"), DialogAction::ok()})
        .answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{
                  u"message box \"HARL KIV Explorer\" warning OK: No destination location was specified.  You must "
                  u"specify the full path and filename where you wish the file to be copied. -> OK"}));
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
}

TEST_F(ReadFileTest, AnExistingDestinationIsLeftAloneWhenThePersonSaysNo)
{
    writePcFile("out/a.txt", "old");
    static_cast<void>(RememberedDirectory::module().defaultDestination(u"x.txt")); // past its first use
    // Puts a known folder on record that differs from C:\out, so that the last check can tell
    // whether the refused copy changed it.
    RememberedDirectory::module().remember(u"C:\\before\\x.txt", phone::options::kBackslashSeparates);
    select({u"a.txt"});
    host.scripted().answerDialog(136, copyTo(u"C:\\out\\a.txt")).answerDialog(285, {DialogAction::click(u"NO")});
    // Saying NO is not a failure of the call, just as cancelling a copy dialog is not.
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(pcFile("out/a.txt"), "old");
    EXPECT_TRUE(phoneCalls("ReadFile").empty());
    // OK was clicked in the copy dialog, but the NO to the question ends it as Cancel.
    EXPECT_EQ(dialogFields(), (std::vector<std::string>{"nv/a.txt -> C:\\out\\a.txt Cancel"}));
    const std::vector<std::u16string> dialogs = shownOf(Shown::Kind::dialog);
    ASSERT_EQ(dialogs.size(), 2u);
    // The question comes second because dialogs are listed in the order they opened, although it
    // ends before the copy dialog does.
    EXPECT_EQ(dialogs[1], u"dialog 285 \"Select Save Location and File\" -> Cancel\n"
                          u"  256 icon warning\n"
                          u"  255 static \"C:\\out\\a.txt already exists. Do you want to replace it?\"\n"
                          u"  254 check box \"Always overwrite. Don't ask me again\" unchecked focused\n"
                          u"  1 button \"&YES\"\n"
                          u"  2 button \"&NO\"\n");
    EXPECT_EQ(copy.alwaysOverwrite(), win::FALSE);
    // Nothing was copied, so the folder offered next time stays the one before.
    EXPECT_EQ(narrow(RememberedDirectory::module().directory()), "C:/before");
}

TEST_F(ReadFileTest, YesReplacesAndTheTickedBoxStopsLaterQuestionsOfThisControl)
{
    writePcFile("out/a.txt", "old a");
    writePcFile("out/b.txt", "old b");
    writePcFile("out/c.txt", "old c");
    select({u"a.txt", u"b.txt"});
    host.scripted()
        .answerDialog(136, copyTo(u"C:\\out\\a.txt"))
        .answerDialog(285, {DialogAction::click(u"YES")}) // not ticked: the next file is asked about
        .answerDialog(136, copyTo(u"C:\\out\\b.txt"))
        .answerDialog(285, {DialogAction::click(254), DialogAction::click(u"YES")});
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    // Ticking the box has its effect together with YES: b.txt is replaced and the control stops
    // asking from then on.
    EXPECT_EQ(copy.alwaysOverwrite(), win::TRUE);

    select({u"c.txt"});
    host.scripted().answerDialog(136, copyTo(u"C:\\out\\c.txt")); // no question any more
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
    EXPECT_EQ(pcFile("out/b.txt"), "bravo");
    EXPECT_EQ(pcFile("out/c.txt"), "charlie");
    // Two copy dialogs with a question each make four, and the copy dialog for c.txt is the fifth.
    EXPECT_EQ(shownOf(Shown::Kind::dialog).size(), 5u);

    // The choice belongs to the control that heard it.
    CopyFromPhone other(host);
    host.scripted().answerDialog(136, copyTo(u"C:\\out\\c.txt")).answerDialog(285, {DialogAction::click(u"NO")});
    other.ReadFile();
}

TEST_F(ReadFileTest, ADestinationChosenWithBrowseIsNotAskedAboutAgain)
{
    writePcFile("out/a.txt", "old a");
    writePcFile("out/b.txt", "old b");
    select({u"a.txt", u"b.txt"});
    // No question is queued for a.txt although it exists: the chooser runs with its own overwrite
    // prompt, so a name taken from it unchanged is accepted. For b.txt the chooser is cancelled
    // and the name typed, which brings the question back.
    host.scripted()
        .answerDialog(136, {DialogAction::click(u"Browse..."), DialogAction::ok()})
        .chooseFiles({u"C:\\out\\a.txt"})
        // The same dialog serves the next file: Browse... for the first does not spare the typed second.
        .answerDialog(136, {DialogAction::click(1056), DialogAction::typeText(1030, u"C:\\out\\b.txt"), DialogAction::ok()})
        .cancelFileChooser()
        .answerDialog(285, {DialogAction::click(u"NO")});
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
    EXPECT_EQ(pcFile("out/b.txt"), "old b");
    EXPECT_EQ(shownOf(Shown::Kind::fileChooser),
              (std::vector<std::u16string>{
                  u"save file dialog \"Select Save Location and File\" filter \"All Files (*.*)|*.*||\" flags "
                  u"overwrite-prompt|hide-read-only -> \"C:\\out\\a.txt\"",
                  u"save file dialog \"Select Save Location and File\" filter \"All Files (*.*)|*.*||\" flags "
                  u"overwrite-prompt|hide-read-only -> Cancel",
              }));
    EXPECT_EQ(dialogFields(), (std::vector<std::string>{"nv/a.txt -> C:\\out\\a.txt OK", "nv/b.txt -> C:\\out\\b.txt Cancel"}));
}

TEST_F(ReadFileTest, ABrowsedDestinationThatIsEditedIsAskedAboutAgain)
{
    writePcFile("out/a.txt", "old a");
    writePcFile("out/b.txt", "old b");
    select({u"a.txt", u"b.txt"});
    // In both dialogs the edit is changed after the chooser has answered, and that alone is enough
    // for the question to be asked.
    host.scripted()
        // Another existing file typed over the chooser's answer.
        .answerDialog(136, {DialogAction::click(u"Browse..."), DialogAction::typeText(1030, u"C:\\out\\a.txt"),
                               DialogAction::ok()})
        .chooseFiles({u"C:\\out\\new.txt"})
        .answerDialog(285, {DialogAction::click(u"NO")})
        // Edited and typed back: no longer the chooser's answer as it gave it.
        .answerDialog(136, {DialogAction::click(u"Browse..."), DialogAction::typeText(1030, u"C:\\out\\b.tx"),
                               DialogAction::typeText(1030, u"C:\\out\\b.txt"), DialogAction::ok()})
        .chooseFiles({u"C:\\out\\b.txt"})
        .answerDialog(285, {DialogAction::click(u"YES")});
    EXPECT_EQ(copy.ReadFile(), win::TRUE);
    EXPECT_EQ(pcFile("out/a.txt"), "old a");
    EXPECT_EQ(pcFile("out/b.txt"), "bravo");
    // Picking a name in the chooser creates nothing; new.txt was replaced in the edit before OK
    // and never came to exist.
    EXPECT_EQ(pcFile("out/new.txt"), std::nullopt);
    // The question is settled before the phone is read, so the refused a.txt causes no call.
    EXPECT_EQ(phoneCalls("ReadFile"), (std::vector<std::string>{"fs14.ReadFile(\"nv/b.txt\")"}));
    EXPECT_EQ(questions(), (std::vector<std::string>{
                               "C:\\out\\a.txt already exists. Do you want to replace it? Cancel",
                               "C:\\out\\b.txt already exists. Do you want to replace it? OK",
                           }));
}

} // namespace
} // namespace operations::copytest
