/*
 * Checks the answers a ScriptedDesktop gives to requests for running a file and for choosing
 * files. Answers are queued first and taken in order by the matching calls; each call returns its
 * answer and leaves one line in the record. The last test covers a missing answer, one of the
 * wrong kind and one the chooser could not have given, which are reported as failures while the
 * caller gets a refusal or a cancel.
 */
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using desktop::FileChooserRequest;
using desktop::ScriptedDesktop;
using desktop::ShellExecuteRequest;

// Builds a save request in which only the flags vary, so the expected texts differ just in their
// flags part.
FileChooserRequest saveRequest(win::DWORD flags)
{
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::save;
    request.title = u"Select Save Location and File";
    request.filter = u"All Files (*.*)|*.*||";
    request.flags = flags;
    return request;
}

TEST(ScriptedDesktopShell, AnswersShellRequestsAndRecordsThem)
{
    ScriptedDesktop desktop;
    desktop.answerShellExecute(desktop::SE_ERR_NOASSOC).answerShellExecute(desktop::SE_SUCCESS);
    // The empty verb is recorded as "default", and empty parameters and directory are left out of
    // the line. The second request fills them all, so its line shows every part.
    ShellExecuteRequest open{nullptr, {}, u"C:\\tmp\\~KIVa.txt", {}, {}, 1};
    ShellExecuteRequest chooser{nullptr, u"openas", u"C:\\tmp\\~KIVa.txt", u"-x", u"C:\\tmp", 1};
    EXPECT_EQ(desktop.shellExecute(open), desktop::SE_ERR_NOASSOC);
    EXPECT_EQ(desktop.shellExecute(chooser), desktop::SE_SUCCESS);
    EXPECT_TRUE(desktop.failures().empty());
    // The number after the arrow is the value returned to the caller: 31 for SE_ERR_NOASSOC and 42
    // for SE_SUCCESS.
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"shell execute default \"C:\\tmp\\~KIVa.txt\" show 1 -> 31",
                                    u"shell execute \"openas\" \"C:\\tmp\\~KIVa.txt\" parameters \"-x\" in \"C:\\tmp\" show 1 -> 42",
                                }));
    ASSERT_EQ(desktop.shellRequests().size(), 2u);
    EXPECT_EQ(desktop.shellRequests()[1].verb, u"openas");
}

TEST(ScriptedDesktopShell, AnswersFileChoosersWithPathsOrCancel)
{
    ScriptedDesktop desktop;
    desktop.chooseFiles({u"C:\\out\\a.bin"}).cancelFileChooser().chooseFiles({u"C:\\a", u"C:\\b"});
    EXPECT_EQ(desktop.chooseFile(saveRequest(desktop::OFN_OVERWRITEPROMPT | desktop::OFN_HIDEREADONLY)),
              (std::vector<std::u16string>{u"C:\\out\\a.bin"}));
    // A cancelled chooser returns no value at all, which differs from an empty list of paths.
    EXPECT_EQ(desktop.chooseFile(saveRequest(0)), std::nullopt);
    FileChooserRequest open;
    open.filter = u"All Files (*.*)|*.*||";
    open.initialName = u"x";
    // The highest bit has no name in the record and is written in hexadecimal after the named
    // flags, so no flag goes unnoticed. Multiple selection is what allows the two paths of this
    // answer.
    open.flags = desktop::OFN_ALLOWMULTISELECT | desktop::OFN_FILEMUSTEXIST | 0x40000000;
    EXPECT_EQ(desktop.chooseFile(open), (std::vector<std::u16string>{u"C:\\a", u"C:\\b"}));
    EXPECT_TRUE(desktop.failures().empty());
    EXPECT_EQ(desktop.record(),
              (std::vector<std::u16string>{
                  u"save file dialog \"Select Save Location and File\" filter \"All Files (*.*)|*.*||\" flags "
                  u"overwrite-prompt|hide-read-only -> \"C:\\out\\a.bin\"",
                  u"save file dialog \"Select Save Location and File\" filter \"All Files (*.*)|*.*||\" flags none -> Cancel",
                  u"open file dialog \"\" filter \"All Files (*.*)|*.*||\" name \"x\" flags "
                  u"multiple-selection|file-must-exist|0x40000000 -> \"C:\\a\" \"C:\\b\"",
              }));
    EXPECT_EQ(desktop.fileChooserRequests().size(), 3u);
}

TEST(ScriptedDesktopShell, UnexpectedOrImpossibleAnswersFail)
{
    ScriptedDesktop desktop;
    // No answer is queued yet, so the call fails with the access denied code, 5, which the failure
    // text shows as well.
    EXPECT_EQ(desktop.shellExecute({nullptr, {}, u"f", {}, {}, 1}), desktop::SE_ERR_ACCESSDENIED);
    EXPECT_EQ(desktop.chooseFile(saveRequest(0)), std::nullopt);
    // The first two answers are of the right kind but do not fit a chooser that takes exactly one
    // path. The third is for a message box, which never appears.
    desktop.chooseFiles({u"C:\\a", u"C:\\b"}).chooseFiles({}).answerMessageBox(ui::IDOK);
    EXPECT_EQ(desktop.chooseFile(saveRequest(0)), std::nullopt); // two paths where one is taken
    EXPECT_EQ(desktop.chooseFile(saveRequest(0)), std::nullopt); // no path at all
    // The message box answer is at the head of the queue and is of another kind, so it is not
    // taken and remains as the one pending answer below.
    EXPECT_EQ(desktop.shellExecute({nullptr, {}, u"f", {}, {}, 1}), desktop::SE_ERR_ACCESSDENIED); // a box is due
    // One failure for each of the five calls, in call order.
    EXPECT_EQ(desktop.failures(),
              (std::vector<std::u16string>{
                  u"unexpected shell execute default \"f\" show 1 -> 5",
                  u"unexpected save file dialog \"Select Save Location and File\" filter \"All Files (*.*)|*.*||\" "
                  u"flags none -> Cancel",
                  u"the script chooses several paths in save file dialog \"Select Save Location and File\" filter "
                  u"\"All Files (*.*)|*.*||\" flags none -> Cancel, which takes one",
                  u"the script chooses no path in save file dialog \"Select Save Location and File\" filter "
                  u"\"All Files (*.*)|*.*||\" flags none -> Cancel",
                  u"unexpected shell execute default \"f\" show 1 -> 5",
              }));
    EXPECT_EQ(desktop.pendingAnswers(), 1u);
}

} // namespace
