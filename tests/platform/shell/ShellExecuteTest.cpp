/*
 * Sends file launches and file dialogs to a ScriptedDesktop, which gives answers queued beforehand
 * and records what it was asked. ShellExecuteW checks the file, the start folder and the verb
 * itself, and passes on only what gets through. CFileDialog turns its settings into a request and
 * keeps the chosen path until the next DoModal.
 */
#include "ScratchFolder.h"

#include "platform/desktop/ScriptedDesktop.h"
#include "platform/shell/FileDialog.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/DialogStyles.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using desktop::ScriptedDesktop;
using shell::test::ScratchFolder;

TEST(ShellExecute, AnExistingFileGoesToTheDesktop)
{
    ScratchFolder folder("kiv-shell");
    folder.write("a.txt", "abc");
    ScriptedDesktop desktop;
    // The answers are used up in the order queued: the first call gets 31 and the second 42, as
    // the record shows after each arrow.
    desktop.answerShellExecute(desktop::SE_ERR_NOASSOC).answerShellExecute(desktop::SE_SUCCESS);
    EXPECT_EQ(shell::ShellExecuteW(desktop, nullptr, u"open", u"C:\\a.txt", nullptr, nullptr, ui::SW_SHOWNORMAL),
              desktop::SE_ERR_NOASSOC);
    // The empty parameter string leaves no trace in the record, just like the null of the first
    // call; only the start folder adds an "in" part.
    EXPECT_EQ(shell::ShellExecuteW(desktop, nullptr, u"openas", u"C:\\a.txt", u"", u"C:\\", ui::SW_SHOWNORMAL),
              desktop::SE_SUCCESS);
    EXPECT_TRUE(desktop.failures().empty());
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"shell execute default \"C:\\a.txt\" show 1 -> 31", // "open" is the default
                                    u"shell execute \"openas\" \"C:\\a.txt\" in \"C:\\\" show 1 -> 42",
                                }));
}

TEST(ShellExecute, WhatTheShellCannotDoIsAnsweredWithoutTheDesktop)
{
    ScratchFolder folder("kiv-shell-refused");
    folder.write("a.txt", "abc");
    std::filesystem::create_directory(folder.root() / "dir");
    ScriptedDesktop desktop; // any request reaching it would fail the test
    struct Case {
        const char16_t* verb;
        const char16_t* file;
        const char16_t* directory;
        int result;
    };
    // Each row has one thing wrong. The last two name a file that exists, so they get past the
    // file check and fail on the start folder and on the verb.
    const Case cases[] = {
        {nullptr, u"C:\\missing.txt", nullptr, desktop::SE_ERR_FNF},
        {nullptr, u"C:\\dir", nullptr, desktop::SE_ERR_FNF}, // a folder is not a file to open
        {nullptr, u"Q:\\a.txt", nullptr, desktop::SE_ERR_FNF},
        {nullptr, u"C:\\a.txt", u"C:\\nowhere", desktop::SE_ERR_PNF},
        {u"print", u"C:\\a.txt", nullptr, desktop::SE_ERR_NOASSOC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::ShellExecuteW(desktop, nullptr, c.verb, c.file, nullptr, c.directory, 1), c.result);
    EXPECT_TRUE(desktop.shown().empty());
}

TEST(FileDialog, AsksTheDesktopAndKeepsTheChoice)
{
    ScriptedDesktop desktop;
    // Two answers for the two DoModal calls below: a choice first, then a cancel.
    desktop.chooseFiles({u"C:\\out\\report.tar.gz"}).cancelFileChooser();
    // The 0 makes this a save dialog; the 1 passed further down makes an open dialog.
    shell::CFileDialog save(desktop, 0, {}, {}, shell::OFN_OVERWRITEPROMPT, u"All Files (*.*)|*.*||");
    save.setTitle(u"Select Save Location and File");
    ASSERT_EQ(save.DoModal(), ui::IDOK);
    EXPECT_EQ(save.GetPathName(), u"C:\\out\\report.tar.gz");
    EXPECT_EQ(save.GetFileName(), u"report.tar.gz");
    // The extension comes without its dot and counts from the last one, "gz", whereas _wsplitpath
    // keeps the dot.
    EXPECT_EQ(save.GetFileExt(), u"gz");
    EXPECT_EQ(save.DoModal(), ui::IDCANCEL);
    // Cancelling clears the earlier choice, so a path must be read before the dialog is run again.
    EXPECT_EQ(save.GetPathName(), u"");
    EXPECT_TRUE(desktop.failures().empty());
    ASSERT_EQ(desktop.fileChooserRequests().size(), 2u);
    const desktop::FileChooserRequest& asked = desktop.fileChooserRequests()[0];
    EXPECT_EQ(asked.kind, desktop::FileChooserRequest::Kind::save);
    EXPECT_EQ(asked.title, u"Select Save Location and File");
    EXPECT_EQ(asked.filter, u"All Files (*.*)|*.*||");
    EXPECT_EQ(asked.flags, shell::OFN_OVERWRITEPROMPT);

    shell::CFileDialog open(desktop, 1);
    // The request can be read without running the dialog, so no answer has to be queued for it.
    EXPECT_EQ(open.request().kind, desktop::FileChooserRequest::Kind::open);
    EXPECT_EQ(open.request().flags, shell::OFN_HIDEREADONLY | shell::OFN_OVERWRITEPROMPT); // the library's default
}

} // namespace
