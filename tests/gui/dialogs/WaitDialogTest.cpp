// The wait dialog on screen: it appears when the model makes it, shows its texts, progress and
// animation as they change, and goes when the model says so.

#include "ScreenActions.h"
#include "ScreenDesktop.h"

#include "Person.h"
#include "gui/dialogs/AnimationView.h"
#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "views/AnimDialog.h"
#include "views/ViewResources.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>

namespace gui::testing {
namespace {

using views::IDC_WAIT_ANIMATION;
using views::IDC_WAIT_BODY;
using views::IDC_WAIT_HEADING;
using views::IDC_WAIT_PROGRESS;

// What a program's loop does between the control's calls: the toolkit's events and idle work, and the
// platform's messages (the animation's timer among them).
void runLoopOnce()
{
    win::pumpPending();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

// Runs the loop until `done` holds, at most `rounds` times, with a short sleep between rounds so that
// timers come due.
bool runLoopUntil(const std::function<bool()>& done, int rounds = 400)
{
    for (int round = 0; round < rounds; ++round) {
        if (done())
            return true;
        runLoopOnce();
        wxMilliSleep(5);
    }
    return done();
}

int heightOf(const ui::ControlTemplate& entry)
{
    const ui::RECT place = ui::MapDialogRect(entry.rect);
    return place.bottom - place.top;
}

const ui::ControlTemplate& templateEntry(int id)
{
    for (const ui::ControlTemplate& entry : views::viewResources().findDialog(views::IDD_ANIM_DIALOG)->controls) {
        if (entry.id == id)
            return entry;
    }
    throw std::runtime_error("no control " + std::to_string(id));
}

struct WaitDialog {
    WaitDialog(ScreenDesktop& desktop, win::UINT clip, bool progress) : dialog(desktop)
    {
        dialog.SetTitle(u"Copying");
        dialog.SetHeading(u"Copying report.txt");
        dialog.SetBody(u"From the phone to the PC");
        dialog.SetAnimationResource(clip);
        dialog.SetShowProgress(progress);
        dialog.SetProgressTotal(1000);
    }
    views::CAnimDialog dialog;
};

TEST(WaitDialog, AppearsAsTheModelLaidItOutAndGoesWithIt)
{
    const int animationHeight = heightOf(templateEntry(IDC_WAIT_ANIMATION));
    const int barHeight = heightOf(templateEntry(IDC_WAIT_PROGRESS));
    const ui::RECT frame = ui::MapDialogRect(views::viewResources().findDialog(views::IDD_ANIM_DIALOG)->rect);
    const struct {
        const char* what;
        win::UINT clip;
        bool progress;
        int removed; // the height the window gives up for what it leaves out
    } cases[] = {
        {"animation-and-progress", views::IDR_AVI_READ, true, 0},
        {"progress-only", 0, true, animationHeight},
        {"animation-only", views::IDR_AVI_DELETE_TREE, false, barHeight},
        {"texts-only", 0, false, animationHeight + barHeight},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScreenDesktop desktop;
        WaitDialog wait(desktop, test.clip, test.progress);
        ASSERT_TRUE(wait.dialog.Create());
        ASSERT_TRUE(runLoopUntil([] { return shownWindow("dlg-Copying") != nullptr; }));
        EXPECT_TRUE(desktop.presenter().anyWaitDialogShown());
        wxWindow& window = *shownWindow("dlg-Copying");
        EXPECT_EQ(window.GetClientSize(), wxSize(frame.right - frame.left, frame.bottom - frame.top - test.removed));
        EXPECT_EQ(widgetOf<wxStaticText>(window, IDC_WAIT_HEADING).GetLabelText(), "Copying report.txt");
        EXPECT_EQ(controlWidget(window, IDC_WAIT_ANIMATION).IsShown(), test.clip != 0);
        EXPECT_EQ(controlWidget(window, IDC_WAIT_PROGRESS).IsShown(), test.progress);
        // Each widget where the model put it, after it moved what is below a left-out control up.
        for (int id : {IDC_WAIT_HEADING, IDC_WAIT_BODY, IDC_WAIT_ANIMATION, IDC_WAIT_PROGRESS}) {
            const ui::RECT place = wait.dialog.GetDlgItem(id)->windowRect();
            EXPECT_EQ(controlWidget(window, id).GetRect(),
                      wxRect(place.left, place.top, place.right - place.left, place.bottom - place.top))
                << id;
        }
        runLoopOnce();
        saveScreenshot(window, std::string("wait-") + test.what);

        win::DestroyWindow(wait.dialog.hwnd());
        EXPECT_FALSE(desktop.presenter().anyWaitDialogShown());
        EXPECT_TRUE(runLoopUntil([] { return wxWindow::FindWindowByName("dlg-Copying") == nullptr; }));
    }
}

TEST(WaitDialog, TextsAndProgressChangeOnScreenAsTheModelTells)
{
    ScreenDesktop desktop;
    WaitDialog wait(desktop, views::IDR_AVI_WRITE, true);
    ASSERT_TRUE(wait.dialog.Create());
    ASSERT_TRUE(runLoopUntil([] { return shownWindow("dlg-Copying") != nullptr; }));
    wxWindow& window = *shownWindow("dlg-Copying");
    auto& gauge = widgetOf<wxGauge>(window, IDC_WAIT_PROGRESS);
    EXPECT_EQ(gauge.GetRange(), 1000);
    EXPECT_EQ(gauge.GetValue(), 0);
    for (int position : {250, 600, 1000}) {
        wait.dialog.progressBar()->SetPos(position);
        EXPECT_EQ(gauge.GetValue(), position);
    }
    wait.dialog.SetHeading(u"Copying notes & plans.txt");
    wait.dialog.SetTitle(u"Writing");
    EXPECT_EQ(widgetOf<wxStaticText>(window, IDC_WAIT_HEADING).GetLabelText(), "Copying notes & plans.txt");
    EXPECT_EQ(window.GetName(), "dlg-Writing");
    runLoopOnce();
    saveScreenshot(window, "wait-progress");

    // The close box asks the model, which hides its window; the screen follows.
    window.Close();
    EXPECT_FALSE(wait.dialog.IsWindowVisible());
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(desktop.presenter().anyWaitDialogShown());
}

TEST(WaitDialog, EachClipsFramesAdvanceOnScreenWithTheModel)
{
    const struct {
        const char* name;
        win::UINT clip;
    } clips[] = {
        {"read", views::IDR_AVI_READ},
        {"write", views::IDR_AVI_WRITE},
        {"delete-tree", views::IDR_AVI_DELETE_TREE},
        {"general", views::IDR_AVI_GENERAL},
    };
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        ScreenDesktop desktop;
        WaitDialog wait(desktop, clip.clip, true);
        ASSERT_TRUE(wait.dialog.Create());
        ASSERT_TRUE(runLoopUntil([] { return shownWindow("dlg-Copying") != nullptr; }));
        wxWindow& window = *shownWindow("dlg-Copying");
        auto& view = widgetOf<AnimationView>(window, IDC_WAIT_ANIMATION);
        const auto& model = *wait.dialog.item<ui::AnimateCtrl>(IDC_WAIT_ANIMATION);
        ASSERT_TRUE(model.isPlaying());
        // The model's clip size, which the control took when it opened the clip.
        EXPECT_EQ(view.GetSize(), wxSize(model.clip()->width, model.clip()->height));
        // More frames than the clip has: it went round, and the screen showed each frame it reached.
        const unsigned wanted = static_cast<unsigned>(model.clip()->frameCount) + 2;
        EXPECT_TRUE(runLoopUntil([&] { return view.framesPainted() >= wanted; }, 2000))
            << view.framesPainted() << " frames painted";
        saveScreenshot(window, std::string("wait-clip-") + clip.name);
        wait.dialog.item<ui::AnimateCtrl>(IDC_WAIT_ANIMATION)->Stop();
        runLoopOnce();
        const unsigned stoppedAt = view.framesPainted();
        for (int round = 0; round < 20; ++round)
            runLoopOnce();
        EXPECT_EQ(view.framesPainted(), stoppedAt) << "frames painted after the clip stopped";
        win::DestroyWindow(wait.dialog.hwnd());
        runLoopUntil([] { return wxWindow::FindWindowByName("dlg-Copying") == nullptr; });
    }
}

} // namespace
} // namespace gui::testing
