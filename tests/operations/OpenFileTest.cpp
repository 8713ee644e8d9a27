/*
 * Checks how phone files are copied to the PC and launched, and how those copies are cleaned up
 * again. Most tests queue the desktop's answers, run a call on `copy`, then compare the returned
 * result with traces left elsewhere: the scripted desktop's record, the debug messages, the
 * private folder's content and the list in `copy.tempFiles()`. Answers are queued before the call
 * that uses them, one for each expected launch or message box. Copies for opening get a flattened
 * name directly in the private folder, while copies for a drop keep the phone file's name in a
 * numbered sub folder. The later tests go through the selection in the list and tree, which
 * decides between opening a file, following a link and entering a directory.
 */
#include "CopyFixture.h"

#include "operations/TempFileNames.h"
#include "phone/OptionMask.h"
#include "platform/ui/MessageBox.h"

namespace operations::copytest {
namespace {

using desktop::Shown;

namespace fs = std::filesystem;

// Helpers for reading the state after a call; `host`, `copy` and `temp` are not declared here but
// come with CopyFixture.
class OpenFileTest : public CopyFixture {
protected:
    // A temporary copy's PC path, by its path below the private folder.
    std::u16string tempPath(const std::u16string& relative) const { return pcPathOf(privateFolder()) + u"\\" + relative; }

    // Asks about the entry itself: `symlink_status` does not follow a link, so a link standing at
    // the copy's name cannot pass with its target's permissions.
    static fs::perms permissions(const fs::path& path) { return fs::symlink_status(path).permissions(); }

    // Shows where navigation has led, since entering a directory moves the tree's selection. Some
    // item must be selected, because the record is used without a check.
    std::u16string selectedDirectory() { return host.tree().recordOf(host.tree().GetSelectedItem())->path(); }

    // Names in the order of the list's rows, converted to UTF-8 for comparison with plain strings.
    std::vector<std::string> listNames()
    {
        std::vector<std::string> names;
        for (const views::CDirItem* record : host.list().rowRecords())
            names.push_back(narrow(record->name));
        return names;
    }

    std::u16string shellLine(const std::u16string& verb, const std::u16string& file, int result)
    {
        return u"shell execute " + (verb.empty() ? std::u16string(u"default") : u"\"" + verb + u"\"") + u" \"" + file +
            u"\" show 1 -> " + Lang::Platform::fromUtf8(std::to_string(result));
    }
};

// The two naming rules side by side. An opened copy flattens the whole phone path behind "~KIV",
// so files of different folders get different names; a dropped copy keeps only the last component.
// In both, characters such as ":" and control characters become "_".
TEST_F(OpenFileTest, TemporaryNamesStayInsideTheTemporaryFolder)
{
    struct Case {
        std::u16string phonePath;
        std::u16string opened;
        std::u16string dropped;
    };
    // A last component of ".." has to become "__" for a drop, as it would otherwise name the
    // parent folder. The opened copy can keep its dots, because the prefix makes them part of a
    // longer name. An empty path still yields a usable name, "_".
    const Case cases[] = {
        {u"nv/data.bin", u"~KIVnv_data.bin", u"data.bin"},
        {u"/x.bin", u"~KIV_x.bin", u"x.bin"}, // a file right below an empty root
        {u"nv/a\\..\\..\\b", u"~KIVnv_a_.._.._b", u"a_.._.._b"}, // "\" separates nothing on the phone
        {u"nv/..", u"~KIVnv_..", u"__"},
        {u"nv/c:stream", u"~KIVnv_c_stream", u"c_stream"},
        {u"nv/line\nfeed\x7f", u"~KIVnv_line_feed_", u"line_feed_"},
        {u"", u"~KIV", u"_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openedCopyName(c.phonePath), c.opened);
        EXPECT_EQ(droppedCopyName(c.phonePath, 0), c.dropped);
    }
    // With "\" separating, the dropped copy takes the last name only.
    EXPECT_EQ(droppedCopyName(u"nv/a\\b", phone::options::kBackslashSeparates), u"b");
    // The directory comes with its trailing separator, so a name can be appended directly.
    EXPECT_EQ(temporaryDirectory(), temp.pcPath() + u"\\");
}

// The limit is 255 bytes of UTF-8, not 255 characters. A shortened name is built from the start of
// the full name, then "~" and 16 hexadecimal digits, then the extension if it is short enough to
// keep.
TEST_F(OpenFileTest, ANameTooLongForTheHostIsShortenedKeepingItsExtension)
{
    const std::u16string a250 = std::u16string(246, u'a') + u".bin"; // 257 bytes after "~KIVnv_"
    struct Case {
        std::u16string name; // the copy's name, whole
        std::u16string start;
        std::u16string end;
    };
    // The third name has only 134 characters, but 130 * 2 + 4 = 264 bytes, so counting characters
    // would let it through. In the fourth, what follows the dot is itself too long to keep, so the
    // digits end the name.
    const Case cases[] = {
        {openedCopyName(u"nv/" + a250), u"~KIVnv_aaaa", u".bin"},
        {openedCopyName(u"nv/" + std::u16string(246, u'a') + u".bix"), u"~KIVnv_aaaa", u".bix"},
        {droppedCopyName(std::u16string(130, u'\u00e9') + u".txt", 0), u"\u00e9\u00e9", u".txt"}, // 2 bytes each
        {droppedCopyName(u"x." + std::u16string(300, u'y'), 0), u"x.yyy", u""}, // no extension that long
    };
    std::vector<std::u16string> names;
    for (const Case& c : cases) {
        const std::string bytes = narrow(c.name);
        EXPECT_LE(bytes.size(), 255u) << bytes;
        // The lower bound shows that no more is cut than needed. One byte of slack is allowed
        // because a character of several bytes may not fill the room exactly.
        EXPECT_GE(bytes.size(), 254u) << bytes;
        EXPECT_TRUE(c.name.starts_with(c.start)) << bytes;
        EXPECT_TRUE(c.name.ends_with(c.end)) << bytes;
        // "~" and 16 hexadecimal digits of the whole name, just before the extension.
        const std::u16string digest = c.name.substr(c.name.size() - c.end.size() - 17, 17);
        EXPECT_EQ(digest.front(), u'~') << bytes;
        EXPECT_EQ(digest.find_first_not_of(u"0123456789abcdef", 1), std::u16string::npos) << bytes;
        names.push_back(c.name);
    }
    // Both names are cut to the same run of "a", and the extensions differ too; the digits are
    // taken from the whole name, so they also tell apart long names that share start and
    // extension.
    EXPECT_NE(names[0], names[1]); // the same start, but not the same copy
    // Characters of two units (4 bytes) are never cut in two.
    std::u16string faces = u"x";
    for (int i = 0; i < 70; ++i)
        faces += u"\U0001F600";
    const std::u16string shortened = droppedCopyName(faces, 0);
    // The bytes EF BF BD are U+FFFD, the replacement character that stands for half a pair after
    // conversion to UTF-8.
    EXPECT_EQ(narrow(shortened).find("\xef\xbf\xbd"), std::string::npos) << narrow(shortened);
    EXPECT_LE(narrow(shortened).size(), 255u);

    // Up to the limit a name is kept whole.
    const std::u16string fits = std::u16string(244, u'a') + u".bin";
    EXPECT_EQ(openedCopyName(u"nv/" + fits), u"~KIVnv_" + fits);

    // Opened, such a file has its copy like any other.
    putPhoneFile(u"nv/" + a250, "long");
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/" + a250), win::TRUE);
    EXPECT_EQ(tempFile(narrow(names[0])), "long");
    // The list of temporary files must hold the shortened name, since that is the one on disk that
    // has to be deleted later.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(names[0])}));
}

// The complete successful open, with its order on the desktop: wait cursor, progress window,
// launch, window closed, cursor restored.
TEST_F(OpenFileTest, APhoneFileOpensFromItsTemporaryCopy)
{
    host.scripted().followCursor().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    const std::u16string local = tempPath(u"~KIVnv_data.bin");
    // The length is given because the content has a zero byte inside: 10 characters and 3 further
    // bytes make 13. A plain literal would end at the zero and hide a copy cut short there.
    EXPECT_EQ(tempFile("~KIVnv_data.bin"), std::string("data bytes\0\x01\xff", 13));
    // In a folder of the control's own that only its owner may enter; the copy only its owner may read.
    EXPECT_EQ(listing(temp.path()), privateFolder().filename().string());
    EXPECT_EQ(permissions(privateFolder()), fs::perms(0700));
    EXPECT_EQ(permissions(privateFolder() / "~KIVnv_data.bin"), fs::perms(0600));
    // The range 0..13 and the position 13 are the file's size in bytes. The launch is recorded
    // before the window closes, so the window is still up while the application is being started.
    EXPECT_EQ(host.scripted().record(),
              (std::vector<std::u16string>{
                  u"cursor wait",
                  u"window 246 \"HARL KIV Explorer\" shown at 0,0 321x132\n"
                  u"  251 static \"data.bin\"\n"
                  u"  253 animation 248 playing\n"
                  u"  252 static \"Temporarily copying file from phone to a local directory, then launching the "
                  u"associated application.\"\n"
                  u"  268 progress 0..0 at 0\n",
                  u"window 246 \"HARL KIV Explorer\": 268 range 0..13",
                  u"window 246 \"HARL KIV Explorer\": 268 position 13",
                  shellLine(u"", local, 42),
                  u"window 246 \"HARL KIV Explorer\" closed",
                  u"cursor arrow",
              }));
    ASSERT_EQ(host.scripted().shellRequests().size(), 1u);
    // The launch names the control's window as its owner.
    EXPECT_EQ(host.scripted().shellRequests()[0].window, host.hwnd());
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Start Read from phone.", "Read from phone succeeded."}));
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{local}));
}

TEST_F(OpenFileTest, OpeningAgainReplacesTheControlsOwnCopyAndKeepsOneEntry)
{
    // One answer for each of the two opens.
    host.scripted().answerShellExecute(desktop::SE_SUCCESS).answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    putPhoneFile(u"nv/data.bin", "changed");
    // Whatever stands at the copy's name by then, a link included, is replaced; what a link leads to is not.
    std::ofstream(temp.path() / "victim") << "victim";
    // The first open has made this name the control's own, which is why a link now standing there
    // may be replaced. At a name not used before, a link makes the copy fail instead.
    fs::remove(privateFolder() / "~KIVnv_data.bin");
    fs::create_symlink(temp.path() / "victim", privateFolder() / "~KIVnv_data.bin");
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    EXPECT_FALSE(fs::is_symlink(privateFolder() / "~KIVnv_data.bin"));
    EXPECT_EQ(tempFile("~KIVnv_data.bin"), "changed");
    EXPECT_EQ(permissions(privateFolder() / "~KIVnv_data.bin"), fs::perms(0600));
    EXPECT_EQ(hostFile(temp.path() / "victim"), "victim");
    // The second open reuses the path already listed; a duplicate entry would make the clean-up
    // try the same file twice.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_data.bin")}));
    EXPECT_EQ(listing(privateFolder()), "~KIVnv_data.bin");
}

TEST_F(OpenFileTest, ALinkPlantedAtTheCopysNameIsNeverFollowed)
{
    // In the shared temporary directory, at the name the copy has: the copy is made elsewhere.
    std::ofstream(temp.path() / "victim") << "victim";
    fs::create_symlink(temp.path() / "victim", temp.path() / "~KIVnv_a.txt");
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), win::TRUE);
    EXPECT_EQ(tempFile("~KIVnv_a.txt"), "alpha");
    EXPECT_EQ(hostFile(temp.path() / "victim"), "victim");
    EXPECT_EQ(fs::read_symlink(temp.path() / "~KIVnv_a.txt"), temp.path() / "victim");

    // In the private folder itself, at a name the control has not used yet: the copy is refused.
    fs::create_symlink(temp.path() / "victim", privateFolder() / "~KIVnv_b.txt");
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/b.txt"), win::FALSE);
    EXPECT_EQ(host.scripted().messageBoxTexts(),
              (std::vector<std::u16string>{u"Unable to create the local file " + tempPath(u"~KIVnv_b.txt") + u"."}));
    EXPECT_EQ(hostFile(temp.path() / "victim"), "victim");
    EXPECT_EQ(fs::read_symlink(privateFolder() / "~KIVnv_b.txt"), temp.path() / "victim");
    // The refused copy is not listed, which is what keeps the clean-up below from deleting the
    // link in its place.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_a.txt")}));
    EXPECT_EQ(host.scripted().shellRequests().size(), 1u);

    // At the end only what the control made goes: the planted links and their target stay.
    copy.DeleteTempFiles();
    // The remaining link also keeps the private folder itself in existence.
    EXPECT_EQ(listing(privateFolder()), "~KIVnv_b.txt");
    EXPECT_EQ(hostFile(temp.path() / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(temp.path() / "~KIVnv_a.txt"));
}

// Only a missing association leads to a second launch, with the verb "openas"; the result of that
// second launch then decides the outcome and the code shown.
TEST_F(OpenFileTest, WithoutAnAssociationThePersonChoosesTheApplication)
{
    struct Case {
        std::vector<int> answers;
        win::BOOL result;
        std::u16string failure; // the code shown, when the open fails
    };
    const Case cases[] = {
        {{desktop::SE_ERR_NOASSOC, desktop::SE_SUCCESS}, win::TRUE, {}},
        {{desktop::SE_ERR_NOASSOC, desktop::SE_ERR_ACCESSDENIED}, win::FALSE, u"0x5"}, // the chooser's result
        {{desktop::SE_ERR_OOM}, win::FALSE, u"0x8"}, // any other failure asks no chooser
    };
    for (const Case& c : cases) {
        // Each round must be compared with its own lines only, as the desktop's record grows from
        // call to call.
        host.scripted().clearRecord();
        for (int answer : c.answers)
            host.scripted().answerShellExecute(answer);
        // A message box is expected only on failure, so its answer is queued only then.
        if (!c.failure.empty())
            host.scripted().answerMessageBox(ui::IDOK);
        EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), c.result);
        const std::u16string local = tempPath(u"~KIVnv_a.txt");

        // The first launch uses the default verb in each case; a second line is expected just
        // where a second answer was queued.
        std::vector<std::u16string> asked{shellLine(u"", local, c.answers[0])};
        if (c.answers.size() > 1)
            asked.push_back(shellLine(u"openas", local, c.answers[1]));
        EXPECT_EQ(shownOf(Shown::Kind::shellExecute), asked);
        if (c.failure.empty()) {
            EXPECT_TRUE(shownOf(Shown::Kind::messageBox).empty());
            continue;
        }
        const std::u16string text =
            u"An error occurred while trying to launch the associated viewer for the file '" + local + u"'. (" + c.failure + u")";
        EXPECT_EQ(shownOf(Shown::Kind::messageBox),
                  (std::vector<std::u16string>{u"message box \"HARL KIV Explorer\" error OK: " + text + u" -> OK"}));
        // The text of the message box also goes out as a debug message, and as the last one.
        EXPECT_EQ(host.debugMessages.back(), narrow(text));
    }
    // The copy stays listed for deletion even when nothing could open it.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_a.txt")}));
}

TEST_F(OpenFileTest, AFailedCopyOpensNothing)
{
    // The read on the phone fails, after which there must be no launch, no list entry and no
    // partial file. The private folder itself remains, empty.
    host.phone.faults().add({"ReadFile", u"nv/a.txt"});
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), win::FALSE);
    EXPECT_TRUE(host.scripted().shellRequests().empty());
    EXPECT_TRUE(copy.tempFiles().paths().empty());
    EXPECT_EQ(listing(privateFolder()), "");
}

// Both phone files are called a.txt, and a drop has to keep that name, so each copy gets its own
// sub folder, numbered in order: 1, 2, 3.
TEST_F(OpenFileTest, ACopyForADropIsNamedAfterThePhoneFileInASubFolderOfItsOwn)
{
    putPhoneFile(u"nv/sub/a.txt", "another alpha");
    std::ofstream(temp.path() / "a.txt") << "a PC file of that name"; // neither overwritten nor deleted
    std::u16string first;
    std::u16string second;
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/a.txt", first, nullptr), win::TRUE);
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/sub/a.txt", second, nullptr), win::TRUE);
    EXPECT_EQ(first, tempPath(u"1\\a.txt"));
    EXPECT_EQ(second, tempPath(u"2\\a.txt"));
    EXPECT_EQ(tempFile("1/a.txt"), "alpha");
    EXPECT_EQ(tempFile("2/a.txt"), "another alpha");
    EXPECT_EQ(permissions(privateFolder() / "1"), fs::perms(0700));
    EXPECT_EQ(permissions(privateFolder() / "1" / "a.txt"), fs::perms(0600));
    // Copying for a drop reports the same debug messages as opening, once for each copy.
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Start Read from phone.", "Read from phone succeeded.",
                                                            "Start Read from phone.", "Read from phone succeeded."}));

    host.phone.faults().add({"ReadFile", u"nv/b.txt"});
    host.scripted().answerMessageBox(ui::IDOK);
    std::u16string failed;
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/b.txt", failed, nullptr), win::FALSE);
    EXPECT_EQ(failed, tempPath(u"3\\b.txt")); // set before the copy
    EXPECT_EQ(listing(privateFolder()), "1 2"); // the failed copy's folder is gone
    // The path handed back for the failed copy is not a sign of success: it is set, yet not listed
    // for deletion.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{first, second}));

    // Takes the files, then their sub folders and the private folder. The PC file beside it is not
    // on the list and stays.
    copy.DeleteTempFiles();
    EXPECT_EQ(listing(temp.path()), "a.txt");
    EXPECT_EQ(hostFile(temp.path() / "a.txt"), "a PC file of that name");
}

TEST_F(OpenFileTest, TheCopiesAndTheirFoldersGoWithTheCopier)
{
    {
        CopyFromPhone other(host);
        host.scripted().answerShellExecute(desktop::SE_SUCCESS);
        EXPECT_EQ(other.OpenPhoneFile(u"nv/a.txt"), win::TRUE);
        std::u16string local;
        EXPECT_EQ(other.CopyPhoneFileToTemp(u"nv/b.txt", local, nullptr), win::TRUE);
        // The drop's sub folder is number 1 although a copy was opened before it: opened copies
        // use up no number.
        EXPECT_EQ(listing(privateFolder()), "1 ~KIVnv_a.txt");
    }
    EXPECT_EQ(listing(temp.path()), "");
}

TEST_F(OpenFileTest, WithoutAPrivateFolderNoCopyIsMade)
{
    // TMPDIR names a folder that does not exist, so no private folder can be created in it.
    const fs::path missing = temp.path() / "missing";
    ::setenv("TMPDIR", missing.c_str(), 1);
    host.scripted().answerMessageBox(ui::IDOK).answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), win::FALSE);
    std::u16string local;
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/b.txt", local, nullptr), win::FALSE);
    // The path is still filled in for the message, directly below the missing folder and without a
    // numbered sub folder.
    EXPECT_EQ(local, pcPathOf(missing) + u"\\b.txt");
    EXPECT_EQ(host.scripted().messageBoxTexts(),
              (std::vector<std::u16string>{u"Unable to create the local file " + pcPathOf(missing) + u"\\~KIVnv_a.txt.",
                                           u"Unable to create the local file " + pcPathOf(missing) + u"\\b.txt."}));
    EXPECT_EQ(host.debugMessages.back(), "Unable to create the local file " + narrow(local) + ".");
    // The local side fails first, so the phone is not asked for any data.
    EXPECT_TRUE(phoneCalls("ReadFile").empty());
    EXPECT_TRUE(host.scripted().shellRequests().empty());
    EXPECT_TRUE(copy.tempFiles().paths().empty());
    EXPECT_EQ(listing(temp.path()), "");
}

TEST_F(OpenFileTest, OpenSelectedFileOpensFilesAndEntersALoneDirectory)
{
    // Of several selected rows only the plain file is opened: one launch is recorded, and the
    // directory, the link and the item file are passed over.
    select({u"a.txt", u"sub", u"tofile", u"item.dat"});
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
    EXPECT_EQ(shownOf(Shown::Kind::shellExecute), (std::vector<std::u16string>{shellLine(u"", tempPath(u"~KIVnv_a.txt"), 42)}));
    EXPECT_EQ(selectedDirectory(), u"nv"); // not entered: it was not alone
    EXPECT_EQ(host.repaints, 0);

    // Alone, a directory is entered: the tree's selection moves, the parent window refills the
    // list, and one repaint is requested.
    select({u"sub"});
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
    EXPECT_EQ(selectedDirectory(), u"nv/sub");
    EXPECT_EQ(listNames(), (std::vector<std::string>{"inner.txt"}));
    EXPECT_EQ(host.repaints, 1);

    // An empty selection counts as success.
    select({});
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
}

TEST_F(OpenFileTest, TheOpenActionTakesTheFirstSelectedRow)
{
    // First means first in the list's row order, not in the order of selecting: a.txt is opened
    // although b.txt is named first here.
    select({u"b.txt", u"a.txt"});
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    copy.OpenListItem();
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_a.txt")}));

    select({u"item.dat"});
    copy.OpenListItem(); // item files have commands of their own
    select({});
    copy.OpenListItem();
    // Still the one launch from above; the item file and the empty selection added none.
    EXPECT_EQ(host.scripted().shellRequests().size(), 1u);

    select({u"sub"});
    copy.OpenListItem();
    EXPECT_EQ(selectedDirectory(), u"nv/sub");
    // Unlike OpenSelectedFile, this action enters the directory without asking for a repaint.
    EXPECT_EQ(host.repaints, 0);
}

TEST_F(OpenFileTest, ALinkLeadsToItsDirectoryOrOpensItsTarget)
{
    select({u"tofile"});
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    copy.OpenListItem();
    EXPECT_EQ(tempFile("~KIVnv_a.txt"), "alpha"); // named after the target
    EXPECT_EQ(selectedDirectory(), u"nv");

    select({u"tosub"});
    copy.OpenListItem();
    EXPECT_EQ(selectedDirectory(), u"nv/sub");
    // The target is looked up once per link, and the lookup is what tells a linked file from a
    // linked directory.
    EXPECT_EQ(phoneCalls("GetLinkTarget"),
              (std::vector<std::string>{"util18.GetLinkTarget(\"nv/tofile\")", "util18.GetLinkTarget(\"nv/tosub\")"}));
}

TEST_F(OpenFileTest, ALinkThatCannotBeFollowedIsReported)
{
    // The fault applies once. Its code is negative as a signed 32-bit value, hence the cast, and
    // its low byte 0x6A is the 106 shown in the message.
    host.phone.faults().add({"GetLinkTarget", u"nv/tosub", std::nullopt, 0, emulator::FaultRepeat::Once,
                             static_cast<std::int32_t>(0x8004206Au)});
    select({u"tosub"});
    host.scripted().answerMessageBox(ui::IDOK).answerMessageBox(ui::IDOK);
    copy.OpenListItem();
    // Without the utility object there is no way to ask for a target, which gives a different
    // message from a lookup that failed. The selection still holds the link, as the first attempt
    // moved nothing.
    host.utility = nullptr;
    copy.OpenListItem();

    const std::vector<std::u16string> expected{
        u"An error occurred while trying to find the target of the link 'nv/tosub' on the phone.\n\nError Code: (106) "
        u": File Doesn't Exist",
        u"The link 'nv/tosub' cannot be followed: the phone's file system does not tell the targets of links.",
    };
    EXPECT_EQ(host.scripted().messageBoxTexts(), expected);
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{narrow(expected[0]), narrow(expected[1])}));
    EXPECT_EQ(selectedDirectory(), u"nv");
}

TEST_F(OpenFileTest, TemporaryFilesGoAtTheEndAndThoseThatCannotAreNamed)
{
    host.scripted().answerShellExecute(desktop::SE_SUCCESS).answerShellExecute(desktop::SE_SUCCESS);
    copy.OpenPhoneFile(u"nv/a.txt");
    copy.OpenPhoneFile(u"nv/b.txt");
    // An application holding the copy: here, something that is no file stands in its place.
    const fs::path folder = privateFolder();
    std::filesystem::remove(folder / "~KIVnv_a.txt");
    // A directory with something in it cannot be removed as a single file can, so deleting this
    // path fails on every host.
    std::filesystem::create_directories(folder / "~KIVnv_a.txt" / "held");

    // One answer for one failure: b.txt is deleted without a message.
    host.scripted().answerMessageBox(ui::IDOK);
    const std::u16string held = tempPath(u"~KIVnv_a.txt");
    copy.DeleteTempFiles();
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{
                  u"message box \"HARL KIV Explorer\" information OK: An error occurred while trying to delete the "
                  u"temporary file '" + held +
                  u"'.  The file may still be in use.  The file will not be deleted automatically, you must delete it "
                  u"manually. -> OK"}));
    // The private folder stays for what is left in it.
    EXPECT_EQ(listing(temp.path()), folder.filename().string());
    EXPECT_EQ(listing(folder), "~KIVnv_a.txt");
    // The path that could not be deleted leaves the list as well, so a later clean-up neither
    // tries it again nor shows the message twice.
    EXPECT_TRUE(copy.tempFiles().paths().empty());
    copy.DeleteTempFiles(); // nothing left to try
}

} // namespace
} // namespace operations::copytest
