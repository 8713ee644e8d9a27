#pragma once

#include "gui/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace guitest {

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

// kivexp-gui's window on a phone kept in a host folder (phone()), with PC drive C: a second folder
// (pc()), driven by a person: the pointer and the keys are real X input to the window (XTest), and the
// window's loop runs while the test waits for what the person would see.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // The phone's content before the window opens: override to change it.
    virtual void makePhone();
    // Extra command-line options of the window (for example a throttle).
    virtual void addOptions(host::HostOptions& options) { (void)options; }

    void SetUp() override;
    void TearDown() override;

    gui::MainFrame& frame() { return *frame_; }
    // The window closed itself: nothing is left to close after the test.
    void forgetFrame() { frame_ = nullptr; }
    gui::NativeTree& tree() { return frame_->panel().tree(); }
    gui::NativeList& list() { return frame_->panel().list(); }
    const std::filesystem::path& phone() const { return phone_.path(); }
    const std::filesystem::path& pc() const { return pc_.path(); }
    // The window's XDG_CONFIG_HOME, a folder of this test's own, so that no test reads what another kept.
    const std::filesystem::path& config() const { return config_.path(); }
    // The options the window of this test was opened with, for opening another one like it.
    const host::HostOptions& options() const { return options_; }

    // Runs the window's loop until `done` holds (true), or gives up after a generous while (false).
    bool settle(const std::function<bool()>& done);
    // Runs the window's loop for what is pending now.
    void settleBriefly();

    // The person: moves the pointer onto a point of a window (client coordinates) and clicks there.
    void clickAt(wxWindow& window, const wxPoint& point, wxMouseButton button = wxMOUSE_BTN_LEFT);
    void doubleClickAt(wxWindow& window, const wxPoint& point);
    void clickOnScreen(const wxPoint& point);
    void dragFrom(wxWindow& window, const wxPoint& from, const wxPoint& to);
    void pressKey(int key, int modifiers = wxMOD_NONE);
    void type(const std::string& text);

    // Where the person finds things in the native widgets: a tree directory by its path from the root
    // ("/" is the root), a list row by its name, a column heading by its number.
    wxTreeItemId treeItem(const std::string& path);
    wxPoint treePoint(const wxTreeItemId& item);
    long listRow(const std::string& name);
    wxPoint listPoint(long row);
    wxPoint headerPoint(int column);
    // The names in the list as the widget shows them, top to bottom.
    std::vector<std::string> listNames();
    std::vector<std::string> selectedNames();
    std::string statusText(int field);

    // A top-level window of the toolkit that is shown and named `name` (the message box, "dlg-CAPTION"
    // for the control's dialogs), or null.
    wxWindow* shownWindow(const std::string& name);
    // A widget inside `top` whose name or label is `text`, or null.
    static wxWindow* findWidget(wxWindow& top, const std::string& text);
    // Clicks the button of a shown window that has `label` (mnemonics aside) as its label.
    void clickButton(wxWindow& top, const std::string& label);

    // Answers, from inside the loop that shows it, the next window named `name` that appears: `act`
    // runs once it is shown (it typically clicks one of its buttons). Check answered() afterwards.
    void whenShown(const std::string& name, std::function<void(wxWindow&)> act);
    bool answered() const { return pendingAnswers_ == 0; }
    // Acts, from inside whatever loop runs then, once half a second has passed since `from`: for what
    // the toolkit shows without a window of its own (a popup menu).
    void whenShownAfter(std::chrono::steady_clock::time_point from, std::function<void()> act);

    // Keeps a picture of the window, as the test checked it, under the build folder.
    void screenshot(const std::string& name);
    // The same without letting the loop run first: for a look taken inside a handler while the
    // control waits.
    void screenshotAsItIs(const std::string& name);

private:
    TempFolder phone_;
    TempFolder pc_;
    TempFolder config_;
    host::HostOptions options_;
    gui::MainFrame* frame_ = nullptr;
    wxUIActionSimulator person_;
    int pendingAnswers_ = 0;
};

} // namespace guitest
