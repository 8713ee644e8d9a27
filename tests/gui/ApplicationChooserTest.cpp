// Opening a phone file whose type no application of the desktop opens: the control asks for "openas", the
// window shows GTK's application chooser, and the chosen application gets the file as one argument.
#include "WindowFixture.h"

#include "GtkChooserAnswer.h"

#include "gui/ApplicationChooser.h"
#include "gui/GtkApplications.h"
#include "platform/desktop/ShellExecuteRequest.h"

#include <gmock/gmock.h>

#include <wx/msgdlg.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace guitest {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

void writeProgram(const std::filesystem::path& path, const std::string& script)
{
    writeFile(path, script);
    ::chmod(path.c_str(), 0755);
}

// A program that writes each of its arguments on a line of `log`.
std::string recorderScript(const std::filesystem::path& log)
{
    return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; done\n";
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return found;
}

class ApplicationChooserTest : public WindowTest {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // The desktop knows the file's type and has no application for it.
        writeProgram(bin_.path() / "xdg-mime", "#!/bin/sh\n[ \"$2\" = filetype ] && echo text/plain\nexit 0\n");
        writeProgram(bin_.path() / "xdg-open", recorderScript(opened()));
        ::setenv("PATH", (bin_.path().string() + ":" + savedPath_).c_str(), 1);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        ::setenv("PATH", savedPath_.c_str(), 1);
    }
    std::filesystem::path opened() const { return bin_.path() / "xdg-open.log"; }

    TempFolder bin_{"chooser-bin"};
    std::string savedPath_;
};

TEST_F(ApplicationChooserTest, AFileWithoutAnApplicationBringsTheChooserAndCancellingItIsTheControlsLaunchFailure)
{
    GtkChooserAnswer chooser(GtkChooserAnswer::Button::cancel);
    std::vector<std::string> texts;
    whenShown("message-box", [&](wxWindow& box) {
        texts.push_back(static_cast<wxMessageDialogBase&>(box).GetMessage().utf8_string());
        screenshot("chooser-cancelled");
        // Ended as its OK button ends it: a click does not reach a box that comes out of the list's Open
        // in this fixture (the same without the chooser), which is the window's own matter.
        static_cast<wxDialog&>(box).EndModal(wxID_OK);
    });
    clickAt(list(), listPoint(listRow("readme.txt")));
    pressKey(WXK_RETURN);
    ASSERT_TRUE(settle([&] { return answered(); })) << "no message after the chooser";
    EXPECT_TRUE(chooser.answered()) << "the chooser never came";
    EXPECT_EQ(chooser.contentType(), "text/plain");
    // SE_ERR_NOASSOC: the person chose no application, so the file still has none.
    ASSERT_THAT(texts, ElementsAre(MatchesRegex(
        "An error occurred while trying to launch the associated viewer for the file '.*~KIV_readme\\.txt'\\. \\(0x1f\\)")));
    EXPECT_FALSE(std::filesystem::exists(opened())) << "xdg-open was asked although the desktop has no application";
}

TEST(ApplicationLaunchTest, TheChosenApplicationGetsTheFileAsOneArgument)
{
    const TempFolder folder("launch");
    const std::filesystem::path log = folder.path() / "argv.log";
    writeProgram(folder.path() / "viewer", recorderScript(log));
    // A name a shell would split and run: the launch hands it over whole.
    const std::filesystem::path file = folder.path() / "it's \"my\" notes; $(touch pwned) & more.txt";
    writeFile(file, "text");
    EXPECT_EQ(gui::launchApplication("'" + (folder.path() / "viewer").string() + "' %f", file.string()),
              gui::LaunchOutcome::started);
    // The application runs on its own; the test waits for what it wrote.
    for (int round = 0; round < 600 && lines(readFile(log)).empty(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(lines(readFile(log)), ElementsAre(file.string()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    EXPECT_EQ(gui::shellResult(gui::LaunchOutcome::notStarted), desktop::SE_ERR_FNF);
    EXPECT_EQ(gui::shellResult(gui::LaunchOutcome::noneChosen), desktop::SE_ERR_NOASSOC);
}

} // namespace
} // namespace guitest
