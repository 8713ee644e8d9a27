/*
 * Checks how directories are deleted from an emulated phone: by path, by contents alone, and
 * through the Delete command. Tests queue their message-box answers before the call, because the
 * boxes come up while the deletion runs. Afterwards they compare several traces of the same run:
 * the phone calls, the debug messages, what was on screen, and the state of the tree and the list.
 * An answer that no box used fails the test when the fixture is destroyed.
 */
#include "DirsFixture.h"

#include "operations/Delete.h"
#include "operations/PhoneDeletion.h"
#include "phone/OptionMask.h"
#include "platform/ui/MessageBox.h"
#include "views/WaitDialog.h"

namespace operations::dirstest {
namespace {

using Lines = std::vector<std::string>;

// Gives the line seen() returns for an answered question, so that a test can compare the whole
// sequence of boxes, cursors and windows at once.
std::string asked(const std::string& text, const std::string& answer)
{
    return "message box \"HARL KIV Explorer\" question Yes/No: " + text + " -> " + answer;
}

std::string box(const std::string& icon, const std::string& text)
{
    return "message box \"HARL KIV Explorer\" " + icon + " OK: " + text + " -> OK";
}

// The result code appears twice in the message, once inside the HRESULT and once in decimal: 109
// is 0x6d, and 0x80042000 + 0x6d gives 0x8004206d. The two arguments must agree.
std::string directoryFailure(const std::string& name, const std::string& hresult, int code, const std::string& text)
{
    return "An error occurred while trying to delete the directory '" + name + "' on the phone.\n\nError Code (" +
        hresult + ") (" + std::to_string(code) + "): '" + text + "'";
}

const std::string kDeleteFull = "The directory nv/full contains subdirectories and/or files.  Do you wish to delete "
                                "the directory and all the items it contains?";

// nv holds the empty directory "empty" and the directory "full" with two subdirectories (sub with the file
// s1.bin, and the empty sub2), the file f1.bin and the link flink; the tree shows nv.
class DeleteDirectoryTest : public DirsFixture {
protected:
    // Parents are made before their children, and explore comes last, because the tree knows only
    // what the phone held when it was read. A constructor cannot use the ASSERT macros, which
    // return, so the link is checked with EXPECT.
    DeleteDirectoryTest()
    {
        makeDirectories({u"nv", u"nv/empty", u"nv/full", u"nv/full/sub", u"nv/full/sub2"});
        writeFiles({u"nv/full/sub/s1.bin", u"nv/full/f1.bin"});
        EXPECT_EQ(phoneFiles().createLink(u"nv/full/f1.bin", u"nv/full/flink"), emulator::FsError::None);
        explore(u"nv");
    }

    // Takes UTF-8 so that the same string can serve here and in asked().
    void answer(int button, const std::string& text)
    {
        host.scripted().answerMessageBox(button, Lang::Platform::fromUtf8(text));
    }

    bool inTree(std::u16string_view path) { return host.tree().findItemByPath(std::u16string(path)) != nullptr; }

    // Selecting the directory makes the list show it, so this changes both views; a check of the
    // earlier rows has to come first.
    Lines rowsOf(const std::u16string& directory)
    {
        host.tree().SelectItem(host.tree().findItemByPath(directory));
        return rowNames();
    }
};

TEST_F(DeleteDirectoryTest, AnEmptyDirectoryGoesWithDeleteTree)
{
    answer(ui::IDYES, "Are you sure you want to delete the directory nv/empty?");

    EXPECT_TRUE(DeleteDirectoryPath(host, u"nv/empty"));

    // RemoveDirectory is in the filter although it is not expected, so that a needless call would
    // show up.
    EXPECT_EQ(calls({"IsDirectoryEmpty", "DeleteTree", "RemoveDirectory"}),
        (Lines{"fs14.IsDirectoryEmpty(\"nv/empty\")", "util18.DeleteTree(\"nv/empty\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"__FSU"}));
    EXPECT_EQ(seen(), (Lines{asked("Are you sure you want to delete the directory nv/empty?", "Yes"), "cursor wait",
                          "cursor arrow"}));
    EXPECT_FALSE(onPhone(u"nv/empty"));
    EXPECT_FALSE(inTree(u"nv/empty"));
    EXPECT_EQ(rowNames(), (Lines{"full"}));
    // The record goes as well as the row, unlike a deleted file's, which stays in its directory
    // marked deleted.
    EXPECT_EQ(host.tree().recordByPath(u"nv")->entries().front()->path, u"nv/full");
}

TEST_F(DeleteDirectoryTest, RemoveDirectoryIsTriedOnlyWhenDeleteTreeFails)
{
    failNext("DeleteTree", u"nv/empty", 101);
    answer(ui::IDYES, "Are you sure you want to delete the directory nv/empty?");

    EXPECT_TRUE(DeleteDirectoryPath(host, u"nv/empty"));

    // The log holds failed calls too, so the DeleteTree that hit the fault comes before the
    // fallback that succeeded.
    EXPECT_EQ(changes(), (Lines{"util18.DeleteTree(\"nv/empty\")", "fs14.RemoveDirectory(\"nv/empty\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"__FSU"}));
    EXPECT_FALSE(inTree(u"nv/empty"));
}

TEST_F(DeleteDirectoryTest, WhenBothCallsFailTheDirectoryStays)
{
    failNext("DeleteTree", u"nv/empty", 101);
    failNext("RemoveDirectory", u"nv/empty", 109);
    answer(ui::IDYES, "Are you sure you want to delete the directory nv/empty?");
    host.scripted().answerMessageBox(ui::IDOK);
    // Two faults are set, but the message carries the second one's code: 109 from RemoveDirectory,
    // not 101 from DeleteTree.
    const std::string failure = directoryFailure("nv/empty", "0x8004206d", 109, "Directory Not Empty");

    EXPECT_FALSE(DeleteDirectoryPath(host, u"nv/empty"));

    EXPECT_EQ(host.debugMessages, (Lines{failure}));
    EXPECT_EQ(seen().back(), box("error", failure));
    EXPECT_TRUE(inTree(u"nv/empty"));
    EXPECT_EQ(rowNames(), (Lines{"empty", "full"}));
}

TEST_F(DeleteDirectoryTest, ADeclinedQuestionChangesNothing)
{
    // The answers are used in the order the questions come up. An empty directory gets a different
    // question from one with contents.
    answer(ui::IDNO, "Are you sure you want to delete the directory nv/empty?");
    answer(ui::IDNO, kDeleteFull);

    EXPECT_FALSE(DeleteDirectoryPath(host, u"nv/empty"));
    EXPECT_FALSE(DeleteDirectoryPath(host, u"nv/full"));

    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(inTree(u"nv/empty"));
    EXPECT_TRUE(inTree(u"nv/full"));
}

TEST_F(DeleteDirectoryTest, TheRootIsNamedRoot)
{
    answer(ui::IDNO,
        "The directory <root> contains subdirectories and/or files.  Do you wish to delete the directory and all "
        "the items it contains?");
    EXPECT_FALSE(DeleteDirectoryPath(host, u"/"));

    // Added only after the call above, which had to get past the emptiness check to its question.
    // Now the check itself fails, and an error box takes the question's place. This message gives
    // the code in decimal only.
    failNext("IsDirectoryEmpty", u"", 101);
    const std::string failure = "An error occurred while trying to determine if the directory '<root>' on the phone "
                                "is empty.  The directory cannot be deleted.\n\nError Code (101): File System Device "
                                "Failure";
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_FALSE(DeleteDirectoryPath(host, u""));

    EXPECT_EQ(seen().back(), box("error", failure));
    EXPECT_EQ(host.debugMessages, (Lines{failure}));
    EXPECT_TRUE(changes().empty());
}

TEST_F(DeleteDirectoryTest, ADirectoryWithContentsGoesDepthFirstUnderTheWaitDialog)
{
    answer(ui::IDYES, kDeleteFull);

    // Subdirectories go before the files beside them, and a directory goes after its contents:
    // s1.bin, sub, sub2, f1.bin, flink, then full itself. DeleteTree has no part in this, and the
    // six calls leave six "__FSU" lines.
    EXPECT_TRUE(DeleteDirectoryPath(host, u"nv/full"));

    // Links inside go like files.
    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/full/sub/s1.bin\")", "fs14.RemoveDirectory(\"nv/full/sub\")",
                             "fs14.RemoveDirectory(\"nv/full/sub2\")", "fs14.DeleteFile(\"nv/full/f1.bin\")",
                             "fs14.DeleteFile(\"nv/full/flink\")", "fs14.RemoveDirectory(\"nv/full\")"}));
    EXPECT_EQ(host.debugMessages, Lines(6, "__FSU"));
    // The wait dialog plays the delete-tree clip and has no progress bar.
    const std::vector<std::u16string> record = host.scripted().record();
    // Question, wait cursor, window shown, window closed, arrow cursor: the window is at index 2.
    // The ASSERT ends the test before a shorter record could be indexed.
    ASSERT_EQ(record.size(), 5u);
    const std::string window = narrow(record[2]);
    // Cuts off the window's first line, which seen() covers below, and keeps the controls, which
    // seen() drops.
    EXPECT_EQ(window.substr(window.find('\n')), "\n"
                                                 "  251 static \"Please Wait...\"\n"
                                                 "  253 animation 249 playing\n"
                                                 "  252 static \"Deleting directory and all of its contents on the "
                                                 "phone's file system.\"\n"
                                                 "  268 progress 0..100 at 0 hidden\n");
    EXPECT_EQ(views::CWaitDialog::animationResource(views::CWaitDialog::animateDeleteTree), 249u);
    EXPECT_EQ(seen(), (Lines{asked(kDeleteFull, "Yes"), "cursor wait", "window 246 \"HARL KIV Explorer\" shown",
                          "window 246 \"HARL KIV Explorer\" closed", "cursor arrow"}));
    EXPECT_FALSE(onPhone(u"nv/full"));
    EXPECT_FALSE(inTree(u"nv/full"));
    EXPECT_FALSE(inTree(u"nv/full/sub"));
    EXPECT_EQ(rowNames(), (Lines{"empty"}));
}

TEST_F(DeleteDirectoryTest, ASubdirectoryThatCannotBeRemovedIsReportedAtEachLevel)
{
    failNext("RemoveDirectory", u"nv/full/sub", 109);
    answer(ui::IDYES, kDeleteFull);
    // One OK is for the error at sub, the other for the warning at nv/full.
    host.scripted().answerMessageBox(ui::IDOK).answerMessageBox(ui::IDOK);
    const std::string failure = directoryFailure("nv/full/sub", "0x8004206d", 109, "Directory Not Empty");

    EXPECT_FALSE(DeleteDirectoryPath(host, u"nv/full"));

    // Its own failure is an error and traced; its parent's report of it only a warning.
    EXPECT_EQ(seen(), (Lines{asked(kDeleteFull, "Yes"), "cursor wait", "window 246 \"HARL KIV Explorer\" shown",
                          box("error", failure), box("warning", failure), "window 246 \"HARL KIV Explorer\" closed",
                          "cursor arrow"}));
    EXPECT_EQ(host.debugMessages, (Lines{"__FSU", failure}));
    // The failure ends the run: sub2, f1.bin and flink get no call.
    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/full/sub/s1.bin\")", "fs14.RemoveDirectory(\"nv/full/sub\")"}));
    // What is still on the phone stays in the views; what went does not come back.
    EXPECT_TRUE(onPhone(u"nv/full/sub"));
    EXPECT_EQ(rowsOf(u"nv/full"), (Lines{"sub", "sub2", "f1.bin", "flink"}));
    // s1.bin went before the failure, so sub has no rows left.
    EXPECT_TRUE(rowsOf(u"nv/full/sub").empty());
}

TEST_F(DeleteDirectoryTest, ADirectoryTheTreeNeverListedIsOnlyRemoved)
{
    // Made after the tree was read, so the tree has no item for it. The call below asks no
    // question, so no answer is queued.
    ASSERT_EQ(phoneFiles().makeDirectory(u"nv/unlisted"), emulator::FsError::None);

    EXPECT_EQ(DeleteDirectoryContents(host, u"nv/unlisted"), com::S_OK);

    EXPECT_EQ(changes(), (Lines{"fs14.RemoveDirectory(\"nv/unlisted\")"}));
}

TEST_F(DeleteDirectoryTest, TheOfflineSwitchComesBeforeTheDeletionAndBeforeEachFile)
{
    host.options = phone::options::kOfflineBeforeChanges;
    answer(ui::IDYES, "Are you sure you want to delete the directory nv/full/sub2?");
    answer(ui::IDYES,
        "The directory nv/full/sub contains subdirectories and/or files.  Do you wish to delete the directory and all "
        "the items it contains?");

    EXPECT_TRUE(DeleteDirectoryPath(host, u"nv/full/sub2"));
    EXPECT_TRUE(DeleteDirectoryPath(host, u"nv/full/sub"));

    // Three commands for two directories: one for sub2, then one for sub as a whole and one for
    // its file s1.bin. The RemoveDirectory that ends sub gets none of its own.
    const std::string offline = "device.SendPhoneCommand(4, 0, 0)";
    EXPECT_EQ(changes(), (Lines{offline, "util18.DeleteTree(\"nv/full/sub2\")", offline, offline,
                             "fs14.DeleteFile(\"nv/full/sub/s1.bin\")", "fs14.RemoveDirectory(\"nv/full/sub\")"}));
}

TEST_F(DeleteDirectoryTest, ADirectoryRowOfTheListIsConfirmedAndItsRowGoes)
{
    selectRows({u"full"});
    answer(ui::IDYES, kDeleteFull);

    EXPECT_TRUE(Delete(host));

    // Message 0 is the general one that starts Delete, so the list's own message is at index 1.
    EXPECT_EQ(host.debugMessages.at(1), "Deleting a directory selected from the list");
    EXPECT_EQ(rowNames(), (Lines{"empty"}));
    EXPECT_EQ(host.tree().recordByPath(u"nv")->entries().size(), 1u);
    EXPECT_FALSE(onPhone(u"nv/full"));
}

TEST_F(DeleteDirectoryTest, TheDirectoryTheListShowsCanBeDeletedFromTheTree)
{
    // Selecting nv/full makes the list show the very directory that is about to go. The focus must
    // then be on the tree, since Delete picks its target by the focused view.
    host.tree().SelectItem(host.tree().findItemByPath(u"nv/full"));
    focusTree();
    answer(ui::IDYES, kDeleteFull);

    EXPECT_TRUE(Delete(host));

    EXPECT_FALSE(onPhone(u"nv/full"));
    EXPECT_FALSE(inTree(u"nv/full"));
    // The tree's selection moved on, and the list shows that directory.
    const views::CDirContents* shown = host.tree().recordOf(host.tree().GetSelectedItem());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->path(), u"nv/empty");
    // nv/empty has no contents, so a row here would be left over from nv/full.
    EXPECT_TRUE(rowNames().empty());
}

} // namespace
} // namespace operations::dirstest
