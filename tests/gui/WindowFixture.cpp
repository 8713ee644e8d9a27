/*
 * Runs the real main window inside a test and drives it with simulated pointer and key input.
 * SetUp fills a phone folder, maps drive C:, opens the frame and starts it; TearDown undoes this
 * in an order that lets the toolkit finish deleting the window. Nearly all input helpers end in
 * settleBriefly, which goes through settle, the one place that pumps events. Modal dialogs block
 * the test's own code, so answers to them are queued beforehand as timers that fire inside the
 * dialog's loop. Those timers sit in a list shared by the process and point back into the fixture,
 * so TearDown must clear them.
 */
#include "WindowFixture.h"

#include "ScreenGrab.h"

#include "System/Io/HostPath.h"
#include "host/core/HostOptions.h"
#include "platform/desktop/DialogDriver.h"
#include "text/Utf8.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace guitest {
namespace {

using Clock = std::chrono::steady_clock;

// A wait for the window is generous: what it waits for either comes or the test has failed anyway.
constexpr auto kPatience = std::chrono::seconds(30);

// Lets a test give a label as a person reads it, without the marks for keyboard shortcuts.
std::string withoutMnemonics(const wxString& label)
{
    return Lang::Platform::toUtf8(desktop::withoutMnemonics(Lang::Platform::fromUtf8(label.utf8_string())));
}

// Looks for a shown window on every tick of the loop it runs in, and acts on it once.
class Answer : public wxTimer {
public:
    Answer(std::function<wxWindow*()> find, std::function<void(wxWindow&)> act, std::function<void()> done)
        : find_(std::move(find)), act_(std::move(act)), done_(std::move(done))
    {
        // Repeats every 50 ms until Notify stops it. Any running loop serves the timer, including
        // that of a modal dialog.
        Start(50);
    }
    void Notify() override
    {
        wxWindow* window = find_();
        if (!window || !window->IsShownOnScreen())
            return;
        // Once is enough: the act may run a loop of its own, in which this timer must not fire again.
        Stop();
        // Counted as answered before the act runs, since the act may close the dialog and let the
        // test go on to check answered().
        done_();
        act_(*window);
    }

private:
    std::function<wxWindow*()> find_;
    std::function<void(wxWindow&)> act_;
    std::function<void()> done_;
};

// A fired Answer stays in this list until TearDown: removing it from within its own Notify would
// destroy the object whose code is still running.
std::vector<std::unique_ptr<Answer>>& answers()
{
    static std::vector<std::unique_ptr<Answer>> pending; // the test process's one toolkit owns its timers
    return pending;
}

} // namespace

// The random number keeps runs side by side apart, giving names such as kiv-gui-phone-3141592653.
TempFolder::TempFolder(const std::string& name)
{
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("kiv-gui-" + name + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder()
{
    // With an error_code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, so a test that cares about the difference must check
// existence itself.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

WindowTest::WindowTest() : phone_("phone"), pc_("pc"), config_("config") {}

WindowTest::~WindowTest() = default;

void WindowTest::makePhone()
{
    writeFile(phone() / "readme.txt", "hello phone");
    writeFile(phone() / "docs" / "a.txt", "alpha");
    writeFile(phone() / "docs" / "big.bin", std::string(3000, 'b'));
    writeFile(phone() / "docs" / "notes.txt", std::string(120, 'n'));
    writeFile(phone() / "docs" / "old" / "x.txt", "x");
    writeFile(phone() / "music" / "song.mp3", std::string(700, 's'));
}

void WindowTest::SetUp()
{
    // Called from here and not from the constructor, where a virtual call would not reach a
    // derived test's override.
    makePhone();
    ::setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    host::HostOptions& options = options_;
    options.phoneFolder = phone();
    // One registry for the process: the module, once loaded, registers itself only once.
    static const TempFolder processSettings("settings"); // removed when the test process ends
    options.registryFile = processSettings.path() / "registry";
    options.moduleFile = KIVEXP_MODULE;
    // Runs after the defaults are set, so a test can override any of them, and before the window
    // reads them.
    addOptions(options);
    System::Io::mapDrive(u'C', pc().string());
    frame_ = new gui::MainFrame(options, KIVEXP_MODULE); // a top-level window: wx deletes it after Destroy
    frame_->SetPosition({0, 0});
    frame_->SetSize(1000, 700);
    frame_->Show();
    // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(settle([this] { return frame_->IsShownOnScreen(); })) << "the window never came on the screen";
    settleBriefly();
    ASSERT_TRUE(frame_->start()) << "the control refused the phone";
    settleBriefly();
}

void WindowTest::TearDown()
{
    // Must come first: a timer left over would call into this fixture after its destruction, or
    // act on the next test's window.
    answers().clear();
    if (frame_) {
        // Destroy only schedules the deletion of a top-level window; the loop run by the next line
        // carries it out. frame_ is null when the window closed itself or was never made.
        frame_->Destroy();
        settle([] { return wxTopLevelWindows.empty(); });
    }
    System::Io::unmapDrive(u'C');
}

// Called from a handler or a dialog, it pumps the loop already running; from plain test code it
// makes one of its own. The activator is declared after that loop, so it is destroyed first and
// never refers to a dead loop.
bool WindowTest::settle(const std::function<bool()>& done)
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activation;
    if (!active) {
        own = std::make_unique<wxGUIEventLoop>();
        activation = std::make_unique<wxEventLoopActivator>(own.get());
        active = own.get();
    }
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
        // Dispatch waits when the queue is empty, so Pending is asked first; otherwise the
        // deadline could be missed.
        while (active->Pending())
            active->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, for a condition that came true as the time ran out.
    return done();
}

void WindowTest::settleBriefly()
{
    // A few rounds of the loop: what X sends back for the input just made arrives within them.
    const auto until = Clock::now() + std::chrono::milliseconds(150);
    // The condition is the clock itself, so this returns after about 150 ms, far inside the
    // patience of settle.
    settle([until] { return Clock::now() >= until; });
}

void WindowTest::clickAt(wxWindow& window, const wxPoint& point, wxMouseButton button)
{
    // The simulator takes screen coordinates, and the click lands wherever the pointer is, so the
    // move must be processed first.
    person_.MouseMove(window.ClientToScreen(point));
    settleBriefly();
    person_.MouseClick(button);
    settleBriefly();
}

void WindowTest::clickOnScreen(const wxPoint& point)
{
    person_.MouseMove(point);
    settleBriefly();
    person_.MouseClick();
    settleBriefly();
}

void WindowTest::doubleClickAt(wxWindow& window, const wxPoint& point)
{
    person_.MouseMove(window.ClientToScreen(point));
    settleBriefly();
    person_.MouseDblClick();
    settleBriefly();
}

// Both points are in client coordinates of the window where the drag starts; a target in another
// window has to be converted to them.
void WindowTest::dragFrom(wxWindow& window, const wxPoint& from, const wxPoint& to)
{
    person_.MouseMove(window.ClientToScreen(from));
    settleBriefly();
    person_.MouseDown();
    settleBriefly();
    const int steps = 5;
    for (int step = 1; step <= steps; ++step) {
        // Moves in five parts, because toolkits begin a drag only after motion with the button
        // held. From x 10 to 60 the pointer stops at 20, 30, 40, 50 and 60, so the last step is
        // exactly the target.
        person_.MouseMove(window.ClientToScreen(from + (to - from) * step / steps));
        settleBriefly();
    }
    person_.MouseUp();
    settleBriefly();
}

void WindowTest::pressKey(int key, int modifiers)
{
    // Keys go to whatever has the focus; give it to the right widget first.
    person_.Char(key, modifiers);
    settleBriefly();
}

void WindowTest::type(const std::string& text)
{
    person_.Text(text.c_str());
    settleBriefly();
}

wxTreeItemId WindowTest::treeItem(const std::string& path)
{
    gui::NativeTree& view = tree();
    wxTreeItemIdValue cookie;
    // The walk starts at the first child of the widget's root item, which stands for "/".
    wxTreeItemId item = view.GetFirstChild(view.GetRootItem(), cookie);
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        // "/docs/old" splits into an empty name, "docs" and "old". Skipping empty names makes "/"
        // return the starting item.
        if (name.empty())
            continue;
        wxTreeItemIdValue inner;
        wxTreeItemId child = view.GetFirstChild(item, inner);
        while (child.IsOk() && view.GetItemText(child).utf8_string() != name)
            child = view.GetNextChild(item, inner);
        // Only children the tree already holds are searched; a name not among them gives an
        // invalid item, to be tested with IsOk.
        if (!child.IsOk())
            return {};
        item = child;
    }
    return item;
}

wxPoint WindowTest::treePoint(const wxTreeItemId& item)
{
    // An item scrolled out of view has no bounding rectangle, so it is brought into view first.
    tree().EnsureVisible(item);
    settleBriefly();
    wxRect rect;
    EXPECT_TRUE(tree().GetBoundingRect(item, rect, true));
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

long WindowTest::listRow(const std::string& name)
{
    for (long row = 0; row < list().GetItemCount(); ++row)
        if (list().GetItemText(row, 0).utf8_string() == name)
            return row;
    return -1;
}

wxPoint WindowTest::listPoint(long row)
{
    list().EnsureVisible(row);
    settleBriefly();
    wxRect rect;
    EXPECT_TRUE(list().GetItemRect(row, rect, wxLIST_RECT_LABEL));
    // Near the start of the label but inside it: a label 200 wide is clicked at 30, one 40 wide at
    // 20.
    return {rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2};
}

wxPoint WindowTest::headerPoint(int column)
{
    int left = 0;
    // With columns 200 and 80 wide, the middle of column 1 is 200 + 40 = 240. The heading lies
    // above the rows window, so half that window's top offset is the heading's middle.
    for (int before = 0; before < column; ++before)
        left += list().GetColumnWidth(before);
    return {left + list().GetColumnWidth(column) / 2, list().rowsWindow()->GetPosition().y / 2};
}

std::vector<std::string> WindowTest::listNames()
{
    std::vector<std::string> names;
    for (long row = 0; row < list().GetItemCount(); ++row)
        names.push_back(list().GetItemText(row, 0).utf8_string());
    return names;
}

std::vector<std::string> WindowTest::selectedNames()
{
    std::vector<std::string> names;
    // Starting from -1 includes row 0, and -1 comes back after the last selected row.
    for (long row = list().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list().GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        names.push_back(list().GetItemText(row, 0).utf8_string());
    return names;
}

std::string WindowTest::statusText(int field) { return frame().GetStatusBar()->GetStatusText(field).utf8_string(); }

wxWindow* WindowTest::shownWindow(const std::string& name)
{
    for (wxWindow* window : wxTopLevelWindows) {
        // The toolkit names the message box's window only once it shows it, so it is known by its kind.
        const bool named = name == "message-box" ? dynamic_cast<wxGenericMessageDialog*>(window) != nullptr
                                                 : window->GetName().utf8_string() == name;
        if (named && window->IsShown())
            return window;
    }
    return nullptr;
}

// Searches depth first and returns the first match, trying a child before its descendants; `top`
// itself is not considered.
wxWindow* WindowTest::findWidget(wxWindow& top, const std::string& text)
{
    for (wxWindow* child : top.GetChildren()) {
        if (child->GetName().utf8_string() == text || withoutMnemonics(child->GetLabel()) == text)
            return child;
        if (wxWindow* inner = findWidget(*child, text))
            return inner;
    }
    return nullptr;
}

void WindowTest::clickButton(wxWindow& top, const std::string& label)
{
    wxWindow* button = findWidget(top, label);
    ASSERT_NE(button, nullptr) << "no button \"" << label << "\" in " << top.GetName().utf8_string();
    const wxSize size = button->GetClientSize();
    clickAt(*button, {size.x / 2, size.y / 2});
}

// Call this before the action that opens a modal window, since that action does not return until
// the window closes.
void WindowTest::whenShown(const std::string& name, std::function<void(wxWindow&)> act)
{
    ++pendingAnswers_;
    answers().push_back(std::make_unique<Answer>([this, name] { return shownWindow(name); }, std::move(act),
                                                 [this] { --pendingAnswers_; }));
}

void WindowTest::whenShownAfter(std::chrono::steady_clock::time_point from, std::function<void()> act)
{
    ++pendingAnswers_;
    answers().push_back(std::make_unique<Answer>(
        [this, from]() -> wxWindow* {
            // There is no window to look for, so the frame stands in once more than 500 ms have
            // passed. The frame must still exist and be shown, or the act does not run.
            return Clock::now() - from > std::chrono::milliseconds(500) ? frame_ : nullptr;
        },
        [act = std::move(act)](wxWindow&) { act(); }, [this] { --pendingAnswers_; }));
}

void WindowTest::screenshot(const std::string& name)
{
    settleBriefly();
    screenshotAsItIs(name);
}

void WindowTest::screenshotAsItIs(const std::string& name)
{
    wxRect area = frame().GetScreenRect();
    // Dialogs may reach beyond the frame, so the area grows to take in each shown window.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            area.Union(window->GetScreenRect());
    // The toolkit's own view of the screen may be stale; the server's is what a person sees.
    const wxImage picture = grabScreen(area.Intersect(wxRect(0, 0, 4000, 4000)));
    ASSERT_TRUE(picture.IsOk()) << "the screen cannot be read";
    std::filesystem::create_directories(KIV_GUI_SHOTS);
    const std::string file = std::string(KIV_GUI_SHOTS) + "/" + name + ".png";
    EXPECT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG)) << file;
}

} // namespace guitest
