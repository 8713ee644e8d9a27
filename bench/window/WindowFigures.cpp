// The selection of a large directory in kivexp-gui's window, against the same selection in the terminal
// host's session (the list figures' measurement, in the same run).
#include "gui/dialogs/Toolkit.h"

#include "bench/Bench.h"
#include "bench/BigDirectory.h"
#include "bench/Figures.h"
#include "bench/LazyTree.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"
#include "bench/window/WindowToolkit.h"
#include "gui/MainFrame.h"
#include "host/core/HostOptions.h"

#include <wx/app.h>
#include <wx/event.h>

#include <memory>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::uint32_t kMaxFileSize = 4096;
// Whatever the window waits for comes within this, or the run has failed.
constexpr auto kPatience = std::chrono::seconds(300);

// kivexp-gui's window on the screen, with the control on an emulated phone; destroyed with this object.
class WindowOnScreen {
public:
    explicit WindowOnScreen(const std::filesystem::path& registry)
    {
        host::HostOptions options;
        options.registryFile = registry;
        frame_ = new gui::MainFrame(options, KIV_BENCH_MODULE); // a top-level window: wx deletes it after Destroy
        frame_->SetPosition({0, 0});
        frame_->SetSize(1000, 700);
        frame_->Show();
        if (!WindowToolkit::runUntil([this] { return frame_->IsShownOnScreen(); }, kPatience)) {
            close();
            throw std::runtime_error("the window never came on the screen");
        }
    }
    ~WindowOnScreen() { close(); }
    WindowOnScreen(const WindowOnScreen&) = delete;
    WindowOnScreen& operator=(const WindowOnScreen&) = delete;

    gui::MainFrame& frame() { return *frame_; }

private:
    void close()
    {
        frame_->Destroy();
        (void)WindowToolkit::runUntil([] { return wxTopLevelWindows.empty(); }, kPatience);
    }

    gui::MainFrame* frame_;
};

wxTreeItemId childNamed(gui::NativeTree& tree, const wxTreeItemId& parent, const wxString& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie))
        if (tree.GetItemText(child) == name)
            return child;
    return {};
}

// The left button pressed and released on the tree's item, as the widget gets it from the person.
void clickItem(gui::NativeTree& tree, const wxTreeItemId& item)
{
    wxRect rect;
    if (!tree.GetBoundingRect(item, rect, true))
        throw std::runtime_error("the tree's item is not on the screen");
    const wxPoint point(rect.x + rect.width / 2, rect.y + rect.height / 2);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(event);
    }
}

// One run opens the window on a phone with "big" and clicks "big" in its tree; the time runs until the
// native list holds the directory's rows and has painted its first screen.
Measure windowSelect(std::shared_ptr<WindowToolkit> toolkit, const std::filesystem::path& registry,
                     std::function<Entries()> files)
{
    return [toolkit, registry, files] {
        const Entries entries = files();
        WindowOnScreen window(registry);
        gui::MainFrame& frame = window.frame();
        addTree(frame.host().phone().fileSystem(), inBigDirectory(*entries));
        if (!frame.start())
            throw std::runtime_error("the control refused the phone");
        gui::NativeTree& tree = frame.panel().tree();
        gui::NativeList& list = frame.panel().list();
        wxTreeItemId big;
        (void)WindowToolkit::runUntil([&] {
            wxTreeItemIdValue cookie;
            const wxTreeItemId root = tree.GetFirstChild(tree.GetRootItem(), cookie);
            big = root.IsOk() ? childNamed(tree, root, "big") : wxTreeItemId();
            return big.IsOk();
        }, kPatience);
        if (!big.IsOk())
            throw std::runtime_error("the window's tree shows no big");
        tree.EnsureVisible(big);
        WindowToolkit::runPending();
        const long rows = static_cast<long>(entries->size());

        const Stopwatch clock;
        clickItem(tree, big);
        if (!WindowToolkit::runUntil([&] { return list.GetItemCount() == rows; }, kPatience))
            throw std::runtime_error("the window's list never showed the rows of big");
        list.Update();
        WindowToolkit::runPending();
        const double seconds = clock.seconds();
        return Sample{seconds, {}};
    };
}

} // namespace

void addWindowFigures(Bench& bench)
{
    const std::string rows = std::to_string(bench.entries() / 1000) + "k";
    Row row{"the window's populate, " + rows + " files (window front end)", {}, {},
            "the terminal host's select", Ratio::slowdown, "<= 1.5", {}};
    if (!WindowToolkit::displayNamed()) {
        row.ratio = Ratio::none;
        row.target.clear();
        row.baselineName.clear();
        row.note = "not run: no X display";
        bench.row(std::move(row));
        return;
    }
    auto toolkit = std::make_shared<WindowToolkit>();
    const auto files = lazyTree(Layout::flatFiles, bench.entries(), kMaxFileSize);
    bench.measure("window.select.control", Cost::slow, windowSelect(toolkit, bench.registry(), files));
    // The baseline is measured by the list figures, interleaved with this in the same round.
    row.project = Quantity::time("window.select.control");
    row.baseline = Quantity::time("list.select.control");
    bench.row(std::move(row));
}

} // namespace bench
