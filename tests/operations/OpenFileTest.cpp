#include "CopyFixture.h"

#include "operations/TempFileNames.h"
#include "phone/OptionMask.h"
#include "platform/ui/MessageBox.h"

namespace operations::copytest {
namespace {

using desktop::Shown;

class OpenFileTest : public CopyFixture {
protected:
    std::u16string tempPath(const std::u16string& name) const { return temp.pcPath() + u"\\" + name; }

    std::u16string selectedDirectory() { return host.tree().recordOf(host.tree().GetSelectedItem())->path(); }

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

TEST_F(OpenFileTest, TemporaryNamesStayInsideTheTemporaryFolder)
{
    struct Case {
        std::u16string phonePath;
        std::u16string opened;
        std::u16string dropped;
    };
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
    EXPECT_EQ(temporaryDirectory(), temp.pcPath() + u"\\");
}

TEST_F(OpenFileTest, APhoneFileOpensFromItsTemporaryCopy)
{
    const std::u16string local = tempPath(u"~KIVnv_data.bin");
    host.scripted().followCursor().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    EXPECT_EQ(tempFile("~KIVnv_data.bin"), std::string("data bytes\0\x01\xff", 13));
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
    EXPECT_EQ(host.scripted().shellRequests()[0].window, host.hwnd());
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Start Read from phone.", "Read from phone succeeded."}));
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{local}));
}

TEST_F(OpenFileTest, OpeningAgainOverwritesTheSameCopyAndKeepsOneEntry)
{
    host.scripted().answerShellExecute(desktop::SE_SUCCESS).answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    putPhoneFile(u"nv/data.bin", "changed");
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/data.bin"), win::TRUE);
    EXPECT_EQ(tempFile("~KIVnv_data.bin"), "changed");
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_data.bin")}));
    EXPECT_EQ(listing(temp.path()), "~KIVnv_data.bin");
}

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
    const std::u16string local = tempPath(u"~KIVnv_a.txt");
    for (const Case& c : cases) {
        host.scripted().clearRecord();
        for (int answer : c.answers)
            host.scripted().answerShellExecute(answer);
        if (!c.failure.empty())
            host.scripted().answerMessageBox(ui::IDOK);
        EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), c.result);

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
        EXPECT_EQ(host.debugMessages.back(), narrow(text));
    }
    // The copy stays listed for deletion even when nothing could open it.
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{local}));
}

TEST_F(OpenFileTest, AFailedCopyOpensNothing)
{
    host.phone.faults().add({"ReadFile", u"nv/a.txt"});
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.OpenPhoneFile(u"nv/a.txt"), win::FALSE);
    EXPECT_TRUE(host.scripted().shellRequests().empty());
    EXPECT_TRUE(copy.tempFiles().paths().empty());
    EXPECT_EQ(listing(temp.path()), "");
}

TEST_F(OpenFileTest, ACopyForADropIsNamedAfterThePhoneFile)
{
    std::u16string local;
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/a.txt", local, nullptr), win::TRUE);
    EXPECT_EQ(local, tempPath(u"a.txt"));
    EXPECT_EQ(tempFile("a.txt"), "alpha");
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Start Read from phone.", "Read from phone succeeded."}));

    host.phone.faults().add({"ReadFile", u"nv/b.txt"});
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copy.CopyPhoneFileToTemp(u"nv/b.txt", local, nullptr), win::FALSE);
    EXPECT_EQ(local, tempPath(u"b.txt")); // set before the copy
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"a.txt")}));
}

TEST_F(OpenFileTest, OpenSelectedFileOpensFilesAndEntersALoneDirectory)
{
    select({u"a.txt", u"sub", u"tofile", u"item.dat"});
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
    EXPECT_EQ(shownOf(Shown::Kind::shellExecute), (std::vector<std::u16string>{shellLine(u"", tempPath(u"~KIVnv_a.txt"), 42)}));
    EXPECT_EQ(selectedDirectory(), u"nv"); // not entered: it was not alone
    EXPECT_EQ(host.repaints, 0);

    select({u"sub"});
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
    EXPECT_EQ(selectedDirectory(), u"nv/sub");
    EXPECT_EQ(listNames(), (std::vector<std::string>{"inner.txt"}));
    EXPECT_EQ(host.repaints, 1);

    select({});
    EXPECT_EQ(copy.OpenSelectedFile(), win::TRUE);
}

TEST_F(OpenFileTest, TheOpenActionTakesTheFirstSelectedRow)
{
    select({u"b.txt", u"a.txt"});
    host.scripted().answerShellExecute(desktop::SE_SUCCESS);
    copy.OpenListItem();
    EXPECT_EQ(copy.tempFiles().paths(), (std::vector<std::u16string>{tempPath(u"~KIVnv_a.txt")}));

    select({u"item.dat"});
    copy.OpenListItem(); // item files have commands of their own
    select({});
    copy.OpenListItem();
    EXPECT_EQ(host.scripted().shellRequests().size(), 1u);

    select({u"sub"});
    copy.OpenListItem();
    EXPECT_EQ(selectedDirectory(), u"nv/sub");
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
    EXPECT_EQ(phoneCalls("GetLinkTarget"),
              (std::vector<std::string>{"util18.GetLinkTarget(\"nv/tofile\")", "util18.GetLinkTarget(\"nv/tosub\")"}));
}

TEST_F(OpenFileTest, ALinkThatCannotBeFollowedIsReported)
{
    host.phone.faults().add({"GetLinkTarget", u"nv/tosub", std::nullopt, 0, emulator::FaultRepeat::Once,
                             static_cast<std::int32_t>(0x8004206Au)});
    select({u"tosub"});
    host.scripted().answerMessageBox(ui::IDOK).answerMessageBox(ui::IDOK);
    copy.OpenListItem();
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
    std::filesystem::remove(temp.path() / "~KIVnv_a.txt");
    std::filesystem::create_directories(temp.path() / "~KIVnv_a.txt" / "held");

    host.scripted().answerMessageBox(ui::IDOK);
    copy.DeleteTempFiles();
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{
                  u"message box \"HARL KIV Explorer\" information OK: An error occurred while trying to delete the "
                  u"temporary file '" + tempPath(u"~KIVnv_a.txt") +
                  u"'.  The file may still be in use.  The file will not be deleted automatically, you must delete it "
                  u"manually. -> OK"}));
    EXPECT_EQ(listing(temp.path()), "~KIVnv_a.txt");
    EXPECT_TRUE(copy.tempFiles().paths().empty());
    copy.DeleteTempFiles(); // nothing left to try
}

} // namespace
} // namespace operations::copytest
