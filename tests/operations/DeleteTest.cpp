/*
 * Checks the Delete command on files, links and directories chosen in the list or the tree, and
 * then the single deletions it is built from. A test selects rows, which also focuses the list,
 * queues the answers to the expected questions, and calls Delete. It then compares the phone
 * calls, boxes, debug messages, remaining rows and selection. With the list focused, Delete
 * returns true even after a No or a failed file, so those outcomes have to be read from the traces
 * and not from the result.
 */
#include "DirsFixture.h"

#include "operations/Delete.h"
#include "operations/DeleteSelected.h"
#include "phone/OptionMask.h"
#include "platform/ui/MessageBox.h"

namespace operations::dirstest {
namespace {

using Lines = std::vector<std::string>;

// The line of a question box the person answered.
std::string asked(const std::string& text, const std::string& answer)
{
    return "message box \"HARL KIV Explorer\" question Yes/No: " + text + " -> " + answer;
}

// nv holds the empty directory "empty", the files LNK, a.bin, b.bin and c.bin and the links lnk and zlink;
// the tree shows nv.
class DeleteTest : public DirsFixture {
protected:
    DeleteTest()
    {
        makeDirectories({u"nv", u"nv/empty"});
        writeFiles({u"nv/LNK", u"nv/a.bin", u"nv/b.bin", u"nv/c.bin"});
        EXPECT_EQ(phoneFiles().createLink(u"nv/b.bin", u"nv/lnk"), emulator::FsError::None);
        EXPECT_EQ(phoneFiles().createLink(u"nv/b.bin", u"nv/zlink"), emulator::FsError::None);
        explore(u"nv");
    }

    void answer(int button, std::u16string_view text) { host.scripted().answerMessageBox(button, std::u16string(text)); }

    // The match is exact, case included, which keeps LNK and lnk apart. The pointer is borrowed
    // from the record of nv, so look the entry up again after a deletion. Null means that nv has
    // no such entry.
    const views::CDirItem* entryOf(std::u16string_view path)
    {
        for (const auto& entry : host.tree().recordByPath(u"nv")->entries()) {
            if (entry->path == path)
                return entry.get();
        }
        return nullptr;
    }
};

TEST_F(DeleteTest, OneFileIsAskedAboutAndDeleted)
{
    selectRows({u"a.bin"});
    // The question names the file without its directory, while the phone call uses the full path.
    answer(ui::IDYES, u"Are you sure you want to delete the file a.bin?");

    EXPECT_TRUE(Delete(host));

    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/a.bin\")"}));
    EXPECT_EQ(host.debugMessages,
        (Lines{"Beginning the Delete operation", "Starting the DeleteFile operation", "__FSU"}));
    EXPECT_EQ(seen(), (Lines{asked("Are you sure you want to delete the file a.bin?", "Yes")}));
    EXPECT_EQ(rowNames(), (Lines{"empty", "LNK", "b.bin", "c.bin", "lnk", "zlink"}));
    // The record stays in its directory, marked deleted, so that the list never shows it again.
    ASSERT_NE(entryOf(u"nv/a.bin"), nullptr);
    EXPECT_TRUE(entryOf(u"nv/a.bin")->isDeleted());
    EXPECT_FALSE(onPhone(u"nv/a.bin"));
}

TEST_F(DeleteTest, ANoDeselectsTheFileAndDeletesNothing)
{
    selectRows({u"a.bin"});
    answer(ui::IDNO, u"Are you sure you want to delete the file a.bin?");

    // A declined question is no failure, so the result is still true.
    EXPECT_TRUE(Delete(host));

    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_TRUE(onPhone(u"nv/a.bin"));
}

TEST_F(DeleteTest, SeveralFilesAreAskedAboutOnceAndDeletedInListOrder)
{
    // The order of the names has no effect: selectRows walks the rows from the top, and the
    // deletions follow the rows as well.
    selectRows({u"c.bin", u"a.bin", u"b.bin"});
    answer(ui::IDNO, u"Are you sure you want to delete these 3 items?");
    EXPECT_TRUE(Delete(host));
    EXPECT_TRUE(changes().empty());
    // Unlike the No for a single file, this one keeps the selection, so the second Delete below
    // runs without selecting again.
    EXPECT_EQ(selectedNames(), (Lines{"a.bin", "b.bin", "c.bin"}));

    answer(ui::IDYES, u"Are you sure you want to delete these 3 items?");
    EXPECT_TRUE(Delete(host));
    EXPECT_EQ(changes(),
        (Lines{"fs14.DeleteFile(\"nv/a.bin\")", "fs14.DeleteFile(\"nv/b.bin\")", "fs14.DeleteFile(\"nv/c.bin\")"}));
    // This covers both runs: one question each, and none for the single files.
    EXPECT_EQ(host.scripted().shown().size(), 2u);
    EXPECT_EQ(rowNames(), (Lines{"empty", "LNK", "lnk", "zlink"}));
}

TEST_F(DeleteTest, AFileAndADirectoryAreAskedAboutTogetherThenTheDirectoryAgain)
{
    // Directories come first in the list, so the directory is deleted first.
    selectRows({u"a.bin", u"empty"});
    answer(ui::IDYES, u"Are you sure you want to delete these 2 items?");
    // The shared question does not replace the directory's own, which follows it and gives the
    // full path.
    answer(ui::IDYES, u"Are you sure you want to delete the directory nv/empty?");

    EXPECT_TRUE(Delete(host));

    EXPECT_EQ(changes(), (Lines{"util18.DeleteTree(\"nv/empty\")", "fs14.DeleteFile(\"nv/a.bin\")"}));
    EXPECT_EQ(rowNames(), (Lines{"LNK", "b.bin", "c.bin", "lnk", "zlink"}));
    EXPECT_EQ(host.tree().findItemByPath(u"nv/empty"), nullptr);
}

TEST_F(DeleteTest, ADeclinedDirectoryIsOnlyDeselected)
{
    selectRows({u"empty", u"a.bin"});
    answer(ui::IDYES, u"Are you sure you want to delete these 2 items?");
    answer(ui::IDNO, u"Are you sure you want to delete the directory nv/empty?");

    EXPECT_TRUE(Delete(host));

    // The No covers only the directory; the run goes on to a.bin.
    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/a.bin\")"}));
    EXPECT_EQ(rowNames(), (Lines{"empty", "LNK", "b.bin", "c.bin", "lnk", "zlink"}));
    EXPECT_TRUE(selectedNames().empty());
}

TEST_F(DeleteTest, AFailedFileDeletionStopsWithTheRestStillSelected)
{
    // The fault hits the middle one of three files, so the test sees one file before the failure,
    // the failing one and one after it.
    failNext("DeleteFile", u"nv/b.bin", 101);
    selectRows({u"a.bin", u"b.bin", u"c.bin"});
    answer(ui::IDYES, u"Are you sure you want to delete these 3 items?");
    const std::string failure =
        "An error occurred while trying to delete the file 'nv/b.bin'.\n\nError Code: (101): File System Device Failure";
    host.scripted().answerMessageBox(ui::IDOK);

    // The result does not tell of the failure; the error box, the trace and the remaining
    // selection do.
    EXPECT_TRUE(Delete(host));

    // b.bin is logged because the call was made, though it failed. c.bin was never tried.
    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/a.bin\")", "fs14.DeleteFile(\"nv/b.bin\")"}));
    EXPECT_EQ(seen(), (Lines{asked("Are you sure you want to delete these 3 items?", "Yes"),
                          "message box \"HARL KIV Explorer\" error OK: " + failure + " -> OK"}));
    EXPECT_EQ(host.debugMessages.back(), failure);
    EXPECT_EQ(selectedNames(), (Lines{"b.bin", "c.bin"}));
    EXPECT_TRUE(onPhone(u"nv/c.bin"));
    // What went before the failure has left the list too.
    const std::vector<std::string> rows = rowNames();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "a.bin"), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "b.bin"), 1);
}

TEST_F(DeleteTest, ALinkIsAskedAboutLikeAFileAndOnlyItsOwnRowGoes)
{
    // Links change the phone without the offline switch and without "__FSU".
    host.options = phone::options::kOfflineBeforeChanges;
    selectRows({u"lnk"});
    answer(ui::IDYES, u"Are you sure you want to delete the file lnk?");

    EXPECT_TRUE(Delete(host));

    EXPECT_EQ(changes(), (Lines{"fs14.DeleteLink(\"nv/lnk\")"}));
    EXPECT_EQ(host.debugMessages, (Lines{"Beginning the Delete operation", "Starting the DeleteLink operation"}));
    // LNK, a file whose name matches the link's but for case, is still on the phone and keeps its row.
    EXPECT_EQ(rowNames(), (Lines{"empty", "LNK", "a.bin", "b.bin", "c.bin", "zlink"}));
    EXPECT_TRUE(onPhone(u"nv/LNK"));
    // A deleted link's record is removed, whereas a deleted file's stays and is marked. A match
    // that ignored case could have taken the record of LNK instead.
    EXPECT_EQ(entryOf(u"nv/lnk"), nullptr);
    ASSERT_NE(entryOf(u"nv/LNK"), nullptr);
    EXPECT_FALSE(entryOf(u"nv/LNK")->isDeleted());
}

TEST_F(DeleteTest, AFailedLinkDeletionIsOnlyTracedAndStops)
{
    failNext("DeleteLink", u"nv/lnk", 101);
    selectRows({u"lnk", u"zlink"});
    answer(ui::IDYES, u"Are you sure you want to delete these 2 items?");

    EXPECT_TRUE(Delete(host));

    // The run stops at the first failure, so zlink is not tried and both links stay selected.
    EXPECT_EQ(changes(), (Lines{"fs14.DeleteLink(\"nv/lnk\")"}));
    // The one box is the question: a failed link brings up no error box, unlike a failed file.
    EXPECT_EQ(host.scripted().shown().size(), 1u);
    EXPECT_EQ(host.debugMessages.back(), "DeleteLink failed to delete the link on the phone.");
    EXPECT_EQ(selectedNames(), (Lines{"lnk", "zlink"}));
}

TEST_F(DeleteTest, SwitchesThePhoneOfflineBeforeEachFile)
{
    host.options = phone::options::kOfflineBeforeChanges;
    selectRows({u"a.bin", u"b.bin"});
    answer(ui::IDYES, u"Are you sure you want to delete these 2 items?");

    EXPECT_TRUE(Delete(host));

    // Every file gets a command of its own, so two files give two commands, each just before its
    // DeleteFile.
    EXPECT_EQ(changes(), (Lines{"device.SendPhoneCommand(4, 0, 0)", "fs14.DeleteFile(\"nv/a.bin\")",
                             "device.SendPhoneCommand(4, 0, 0)", "fs14.DeleteFile(\"nv/b.bin\")"}));
}

TEST_F(DeleteTest, WithTheTreeFocusedItsDirectoryIsDeletedAndDecidesTheResult)
{
    // With the tree focused, Delete passes on the outcome of the directory's deletion, so a No
    // gives false here, where a No in the list gives true.
    struct Case {
        int answer;
        bool result;
    };
    // The No runs first, so that nv/empty is still there for the Yes. Only the second run reaches
    // the phone, which is why a single DeleteTree is expected after the loop.
    for (const Case& c : {Case{ui::IDNO, false}, Case{ui::IDYES, true}}) {
        host.tree().SelectItem(host.tree().findItemByPath(u"nv/empty"));
        focusTree();
        answer(c.answer, u"Are you sure you want to delete the directory nv/empty?");
        EXPECT_EQ(Delete(host), c.result);
    }
    EXPECT_EQ(changes(), (Lines{"util18.DeleteTree(\"nv/empty\")"}));
    EXPECT_EQ(host.tree().findItemByPath(u"nv/empty"), nullptr);
    // Messages of both runs add up in this list; index 1 is the second message of the first run.
    EXPECT_EQ(host.debugMessages[1], "Deleting a directory selected from the tree");
}

TEST_F(DeleteTest, WithoutASelectionOrAFocusedViewNothingHappens)
{
    // The cases are no focus at all, focus on the control's own window, a focused tree with
    // nothing selected, and a focused list with nothing selected. They share one host, so each
    // starts from the state the one before left.
    const std::vector<std::function<void()>> setups{
        [] { win::SetFocus(nullptr); },
        [this] { win::SetFocus(host.controlWindow()); },
        [this] {
            host.tree().SelectItem(nullptr);
            focusTree();
        },
        [this] { selectRows({}); },
    };
    for (const auto& setup : setups) {
        setup();
        EXPECT_TRUE(Delete(host));
    }
    EXPECT_TRUE(host.scripted().shown().empty());
    EXPECT_TRUE(changes().empty());
}

TEST_F(DeleteTest, WithoutWritePermissionNothingIsAsked)
{
    host.writesAllowed = false;
    selectRows({u"a.bin"});
    // This refusal is the only box. The question about a.bin would come as a second one and break
    // the count below.
    host.scripted().answerMessageBox(ui::IDOK, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));

    EXPECT_FALSE(Delete(host));

    EXPECT_EQ(host.scripted().shown().size(), 1u);
    EXPECT_TRUE(changes().empty());
}

TEST_F(DeleteTest, ARowWithoutARecordIsTracedAndLeftBehind)
{
    // Added straight to the list, the row has no record behind it. It stands after the rows of nv,
    // so a.bin is handled first, and it still counts as one of the 2 items in the question.
    host.list().InsertItem(host.list().GetItemCount(), u"stray");
    selectRows({u"stray", u"a.bin"});
    answer(ui::IDYES, u"Are you sure you want to delete these 2 items?");

    EXPECT_TRUE(Delete(host));

    EXPECT_EQ(changes(), (Lines{"fs14.DeleteFile(\"nv/a.bin\")"}));
    EXPECT_EQ(host.debugMessages.back(), "The selected item in the listview didn't have item data.");
    // The row without a record is deselected too, and it does not stop the run.
    EXPECT_TRUE(selectedNames().empty());
}

TEST_F(DeleteTest, EachSingleDeletionSaysWhatItCannotDelete)
{
    using Run = std::function<bool(OperationServices&, views::CDirItem&)>;
    // Calls the deletions directly with an entry of a kind they do not handle. A file or directory
    // of the wrong kind gives false and a message; a link given to DeleteFile or
    // DeleteListDirectory gives true and nothing beyond the starting message.
    struct Case {
        std::u16string_view row;
        Run run;
        bool result;
        Lines debug;
    };
    const Run listDirectory = [](OperationServices& c, views::CDirItem& e) { return DeleteListDirectory(c, e); };
    // Inside the lambda the plain name would mean the variable being defined, so the function is
    // called with its namespace.
    const Run DeleteFile = [](OperationServices& c, views::CDirItem& e) { return operations::DeleteFile(c, e); };
    const Run DeleteLink = [](OperationServices& c, views::CDirItem& e) { return operations::DeleteLink(c, e); };
    const std::vector<Case> cases{
        {u"empty", DeleteFile, false,
            {"Starting the DeleteFile operation",
                "A directory is currently selected.  DeleteFile doesn't like directories"}},
        // A link is no file to DeleteFile, and no error either.
        {u"lnk", DeleteFile, true, {"Starting the DeleteFile operation"}},
        {u"a.bin", DeleteLink, false,
            {"Starting the DeleteLink operation",
                "A directory or file is currently selected.  DeleteLink doesn't like those"}},
        {u"a.bin", listDirectory, false,
            {"Deleting a directory selected from the list", "A file is currently selected.  DeleteDir doesn't like files"}},
        {u"lnk", listDirectory, true, {"Deleting a directory selected from the list"}},
    };
    for (const Case& c : cases) {
        views::CKIVListCtrl& list = host.list();
        views::CDirItem* entry = nullptr;
        // Looks the record up by the text of its row. Rows such as a.bin and lnk serve two cases
        // each, which works because no case deletes anything.
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (std::u16string_view(list.GetItemText(row, 0)) == c.row)
                entry = list.recordAt(row);
        }
        ASSERT_NE(entry, nullptr);
        // Cleared for each case, so that the comparison sees only this case's messages.
        host.debugMessages.clear();
        EXPECT_EQ(c.run(host, *entry), c.result) << c.debug.back();
        EXPECT_EQ(host.debugMessages, c.debug);
    }
    host.tree().SelectItem(nullptr);
    host.debugMessages.clear();
    // Called directly, an empty tree selection gives false, whereas Delete with the tree focused
    // returns true in the same state.
    EXPECT_FALSE(DeleteTreeDirectory(host));
    EXPECT_EQ(host.debugMessages,
        (Lines{"Deleting a directory selected from the tree", "Nothing is selected in the tree control."}));
    EXPECT_TRUE(changes().empty());
}

} // namespace
} // namespace operations::dirstest
