// The window desktop's translations between the control's requests and the toolkit and the shell, each
// rule with its table of cases; and opening a file through stand-ins for xdg-open and xdg-mime that
// record exactly the arguments they were given.
#include "WindowFixture.h"

#include "gui/FileChooserStyle.h"
#include "gui/MessageBoxStyle.h"
#include "gui/ShellOpen.h"
#include "platform/ui/MessageBox.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <wx/defs.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace guitest {
namespace {

TEST(DesktopPiecesTest, MessageBoxesGetTheButtonsAndIconTheControlAsksFor)
{
    struct Case {
        com::UINT flags;
        long style;
    } cases[] = {
        {ui::MB_OK | ui::MB_ICONERROR, wxOK | wxICON_ERROR},
        {ui::MB_YESNO | ui::MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION},
        {ui::MB_YESNOCANCEL | ui::MB_ICONEXCLAMATION, wxYES_NO | wxCANCEL | wxICON_WARNING},
        {ui::MB_OKCANCEL | ui::MB_ICONINFORMATION, wxOK | wxCANCEL | wxICON_INFORMATION},
        {ui::MB_OK, wxOK | wxICON_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(gui::messageDialogStyle(c.flags), c.style);
    }
}

TEST(DesktopPiecesTest, TheButtonPressedIsTheControlsAnswerAndClosingTheBoxChangesNothing)
{
    struct Case {
        com::UINT flags;
        int pressed;
        int result;
    } cases[] = {
        {ui::MB_YESNO, wxID_YES, ui::IDYES},
        {ui::MB_YESNO, wxID_NO, ui::IDNO},
        {ui::MB_YESNO, wxID_CANCEL, ui::IDNO}, // closed with its close box: no button of its own is Cancel
        {ui::MB_YESNOCANCEL, wxID_CANCEL, ui::IDCANCEL},
        {ui::MB_OKCANCEL, wxID_OK, ui::IDOK},
        {ui::MB_OKCANCEL, wxID_CANCEL, ui::IDCANCEL},
        {ui::MB_OK, wxID_CANCEL, ui::IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.pressed));
        EXPECT_EQ(gui::messageBoxResult(c.flags, c.pressed), c.result);
    }
}

TEST(DesktopPiecesTest, FileChoosersTakeTheRequestsFilterAndFlags)
{
    struct WildcardCase {
        const char16_t* filter;
        const char* wildcard;
    } wildcards[] = {
        {u"All Files (*.*)|*.*||", "All Files (*.*)|*.*"},
        {u"Text (*.txt)|*.txt;*.log|All Files (*.*)|*.*||", "Text (*.txt)|*.txt;*.log|All Files (*.*)|*.*"},
        {u"", "*"},
        {u"Odd||", "Odd|*"}, // a description without patterns still shows every file
    };
    for (const WildcardCase& c : wildcards)
        EXPECT_EQ(gui::fileDialogWildcard(c.filter), c.wildcard);

    using Kind = desktop::FileChooserRequest::Kind;
    struct StyleCase {
        Kind kind;
        win::DWORD flags;
        long style;
    } styles[] = {
        {Kind::save, desktop::OFN_OVERWRITEPROMPT | desktop::OFN_HIDEREADONLY, wxFD_SAVE | wxFD_OVERWRITE_PROMPT},
        {Kind::save, 0, wxFD_SAVE},
        {Kind::open, desktop::OFN_FILEMUSTEXIST | desktop::OFN_ALLOWMULTISELECT,
         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE},
        {Kind::open, desktop::OFN_EXPLORER, wxFD_OPEN},
    };
    for (const StyleCase& c : styles) {
        desktop::FileChooserRequest request;
        request.kind = c.kind;
        request.flags = c.flags;
        EXPECT_EQ(gui::fileDialogStyle(request), c.style);
    }
}

// xdg-open and xdg-mime stand-ins on a PATH of their own: xdg-open writes each argument it got on a line
// of its log and exits with $FAKE_OPEN_EXIT; xdg-mime names the type and the default application
// $FAKE_DEFAULT_APP (empty: none).
class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath_ = std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
        writeFile(bin_.path() / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                               log().string() + "'; done\nexit ${FAKE_OPEN_EXIT:-0}\n");
        writeFile(bin_.path() / "xdg-mime", "#!/bin/sh\n[ \"$2\" = filetype ] && echo text/plain && exit 0\n"
                                            "printf '%s\\n' \"$FAKE_DEFAULT_APP\"\n");
        ::chmod((bin_.path() / "xdg-open").c_str(), 0755);
        ::chmod((bin_.path() / "xdg-mime").c_str(), 0755);
    }
    void TearDown() override
    {
        if (savedPath_)
            ::setenv("PATH", savedPath_->c_str(), 1);
        ::unsetenv("FAKE_OPEN_EXIT");
        ::unsetenv("FAKE_DEFAULT_APP");
    }
    std::filesystem::path log() const { return files_.path() / "opened.log"; }

    TempFolder bin_{"bin"};
    TempFolder files_{"files"};
    std::optional<std::string> savedPath_;
};

TEST_F(ShellOpenTest, XdgOpenGetsTheFileAsOneArgumentAndItsAnswerIsTheShells)
{
    // A name a shell would split and run: only an argument vector keeps it whole and harmless.
    const std::filesystem::path file = files_.path() / "my notes; $(touch pwned) & more.txt";
    writeFile(file, "text");
    struct Case {
        const char* name;
        const char* defaultApplication;
        const char* exitStatus;
        bool onPath;
        bool exists;
        int result;
        bool opened;
    } cases[] = {
        {"opened", "editor.desktop", "0", true, true, desktop::SE_SUCCESS, true},
        {"no default application: the control may ask to open as", "", "0", true, true, desktop::SE_ERR_NOASSOC, false},
        {"xdg-open fails", "editor.desktop", "4", true, true, desktop::SE_ERR_FNF, true},
        {"no xdg-open at all", "editor.desktop", "0", false, true, desktop::SE_ERR_FNF, false},
        {"the file is not there", "editor.desktop", "0", true, false, desktop::SE_ERR_FNF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(log());
        ::setenv("PATH", c.onPath ? bin_.path().c_str() : files_.path().c_str(), 1);
        ::setenv("FAKE_DEFAULT_APP", c.defaultApplication, 1);
        ::setenv("FAKE_OPEN_EXIT", c.exitStatus, 1);
        desktop::ShellExecuteRequest request;
        request.file = Lang::Platform::fromUtf8((c.exists ? file : files_.path() / "gone.txt").string());
        EXPECT_EQ(gui::openWithApplication(request), c.result);
        EXPECT_EQ(readFile(log()), c.opened ? file.string() + "\n" : "");
        EXPECT_FALSE(std::filesystem::exists(files_.path() / "pwned"));
        EXPECT_FALSE(std::filesystem::exists("pwned"));
    }
}

} // namespace
} // namespace guitest
