/*
 * Drives ui::COleDropTarget the way a drag loop does, by calling the com::IDropTarget registered
 * for a window. The recording target turns the callbacks into lines of text and answers with
 * effects chosen by the test, while the fixture's helpers pass in the allowed effects and return
 * what comes out. Between an enter and the leave or drop that ends it, the target holds the data
 * object and the effect chosen last, and most expectations rest on these two. The final tests
 * cover registration, its end with the target, and the base class's own answers.
 */
#include "platform/ui/OleDropTarget.h"

#include "platform/ui/OleDataSource.h"
#include "platform/win/DropTargetRegistry.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::DROPEFFECT;
using com::DROPEFFECT_COPY;
using com::DROPEFFECT_LINK;
using com::DROPEFFECT_MOVE;
using com::DROPEFFECT_NONE;

constexpr com::CLIPFORMAT offeredFormat = 0xC301;

// Records every callback as one line and answers with the effects a test sets.
class RecordingTarget : public ui::COleDropTarget {
public:
    std::vector<std::string> calls;
    DROPEFFECT enterEffect = DROPEFFECT_COPY;
    DROPEFFECT overEffect = DROPEFFECT_COPY;
    bool accept = true;
    // Has to be set before the first callback, because each one compares its window with it.
    win::HWND expectedWindow = nullptr;

    DROPEFFECT OnDragEnter(win::HWND window, ui::COleDataObject& data, com::DWORD keyState, win::POINT point) override
    {
        record("enter", window, data, keyState, point);
        return enterEffect;
    }
    DROPEFFECT OnDragOver(win::HWND window, ui::COleDataObject& data, com::DWORD keyState, win::POINT point) override
    {
        record("over", window, data, keyState, point);
        return overEffect;
    }
    void OnDragLeave(win::HWND window) override
    {
        EXPECT_EQ(window, expectedWindow);
        calls.push_back("leave");
    }
    // The number written here is the effect, whereas enter and over write the key state.
    bool OnDrop(win::HWND window, ui::COleDataObject& data, DROPEFFECT effect, win::POINT point) override
    {
        record("drop", window, data, effect, point);
        return accept;
    }

private:
    // Key state 8 at point 1,2 gives "enter 8 at 1,2 with data". Asking for the offered format
    // shows that the data object is attached while the callback runs.
    void record(const char* what, win::HWND window, ui::COleDataObject& data, com::DWORD value, win::POINT point)
    {
        EXPECT_EQ(window, expectedWindow);
        calls.push_back(std::string(what) + " " + std::to_string(value) + " at " + std::to_string(point.x) + "," +
                        std::to_string(point.y) + (data.IsDataAvailable(offeredFormat) ? " with data" : " without"));
    }
};

class OleDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.create();
        target_.expectedWindow = window_.hwnd();
        ASSERT_TRUE(target_.Register(window_.hwnd()));
        // The same object a drag loop would find for this window. The helpers call through it
        // without a check, so a null has to stop the test here.
        com_ = win::registeredDropTarget(window_.hwnd());
        ASSERT_NE(com_, nullptr);
        // Only the presence of the format matters, so one zeroed byte is enough.
        source_.CacheGlobalData(offeredFormat, com::GlobalAlloc(com::GHND, 1));
        data_ = source_.GetDataObject();
    }

    // The effect goes both ways: it enters as what the source allows and returns as what the
    // target chose.
    DROPEFFECT enter(DROPEFFECT allowed, com::DWORD keyState = 0, com::POINTL point = {1, 2})
    {
        DROPEFFECT effect = allowed;
        EXPECT_EQ(com_->DragEnter(data_.get(), keyState, point, &effect), com::S_OK);
        return effect;
    }
    DROPEFFECT over(DROPEFFECT allowed, com::DWORD keyState = 0, com::POINTL point = {3, 4})
    {
        DROPEFFECT effect = allowed;
        EXPECT_EQ(com_->DragOver(keyState, point, &effect), com::S_OK);
        return effect;
    }
    DROPEFFECT drop(DROPEFFECT allowed, com::POINTL point = {5, 6})
    {
        DROPEFFECT effect = allowed;
        EXPECT_EQ(com_->Drop(data_.get(), 0, point, &effect), com::S_OK);
        return effect;
    }

    // Members are destroyed in reverse order, so the target ends its registration while the window
    // still exists.
    win::Window window_;
    RecordingTarget target_;
    com::ComPtr<com::IDropTarget> com_;
    ui::COleDataSource source_;
    com::ComPtr<com::IDataObject> data_;
};

TEST_F(OleDropTargetTest, CallsReachTheCallbacksWithEffectsLimitedToWhatTheSourceAllows)
{
    constexpr DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Copy and link is 1 | 4, and the source allows 1 | 2, so only copy (1) remains.
    target_.enterEffect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    target_.overEffect = DROPEFFECT_MOVE;
    EXPECT_EQ(enter(allowed, com::MK_CONTROL), DROPEFFECT_COPY);
    EXPECT_EQ(over(allowed, com::MK_LBUTTON), DROPEFFECT_MOVE);
    EXPECT_EQ(drop(allowed), DROPEFFECT_MOVE);
    EXPECT_EQ(target_.calls, (std::vector<std::string>{
                                 "enter 8 at 1,2 with data",
                                 "over 1 at 3,4 with data",
                                 "drop 2 at 5,6 with data", // the effect the last over chose
                             }));
}

TEST_F(OleDropTargetTest, TheDropTakesWhatTheLastOverChoseAndTheSourceStillAllows)
{
    // The last over chooses copy and move (3), but the drop allows only copy (1), so OnDrop
    // receives 3 & 1 = 1.
    target_.overEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    enter(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    over(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(drop(DROPEFFECT_COPY), DROPEFFECT_COPY);
    EXPECT_EQ(target_.calls.back(), "drop 1 at 5,6 with data");
}

TEST_F(OleDropTargetTest, WithoutOverTheDropTakesWhatEnterChose)
{
    // No over follows, so the effect from the enter is still the chosen one when the drop comes.
    target_.enterEffect = DROPEFFECT_MOVE;
    enter(DROPEFFECT_MOVE);
    EXPECT_EQ(drop(DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_EQ(target_.calls.back(), "drop 2 at 5,6 with data");
}

TEST_F(OleDropTargetTest, ARefusedDropHasNoEffect)
{
    target_.accept = false;
    enter(DROPEFFECT_COPY);
    over(DROPEFFECT_COPY);
    EXPECT_EQ(drop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    // Enter, over and drop were all called: the refusal comes from the answer of OnDrop, not from
    // skipping it.
    EXPECT_EQ(target_.calls.size(), 3u);
}

TEST_F(OleDropTargetTest, ADropWithNoEffectChosenIsALeave)
{
    // Link (4) is not among the allowed effects (1), so the chosen effect is none and the drop
    // calls OnDragLeave instead of OnDrop.
    target_.overEffect = DROPEFFECT_LINK;
    enter(DROPEFFECT_COPY);
    EXPECT_EQ(over(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(drop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(target_.calls, (std::vector<std::string>{"enter 0 at 1,2 with data", "over 0 at 3,4 with data", "leave"}));
}

TEST_F(OleDropTargetTest, TheDataIsHeldFromEnterToLeave)
{
    // AddRef returns a count that includes this probe, so one is taken off.
    const auto references = [&] {
        const com::ULONG count = data_->AddRef();
        data_->Release();
        return count - 1;
    };
    const com::ULONG before = references();
    enter(DROPEFFECT_COPY);
    EXPECT_EQ(references(), before + 1);
    EXPECT_EQ(com_->DragLeave(), com::S_OK);
    EXPECT_EQ(references(), before);
    EXPECT_EQ(target_.calls.back(), "leave");
    // Over and leave without an enter reach nobody.
    DROPEFFECT effect = DROPEFFECT_COPY;
    // A DragOver outside a drag fails and clears the effect, while a stray DragLeave still returns
    // S_OK. The log keeps only the two lines from the real drag.
    EXPECT_EQ(com_->DragOver(0, {}, &effect), com::E_UNEXPECTED);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(com_->DragLeave(), com::S_OK);
    EXPECT_EQ(target_.calls.size(), 2u);
}

TEST_F(OleDropTargetTest, NullArguments)
{
    DROPEFFECT effect = DROPEFFECT_COPY;
    // Null arguments are rejected before a callback runs, so the log stays empty.
    EXPECT_EQ(com_->DragEnter(nullptr, 0, {}, &effect), com::E_INVALIDARG);
    EXPECT_EQ(com_->DragEnter(data_.get(), 0, {}, nullptr), com::E_INVALIDARG);
    EXPECT_EQ(com_->DragOver(0, {}, nullptr), com::E_INVALIDARG);
    EXPECT_EQ(com_->Drop(nullptr, 0, {}, &effect), com::E_INVALIDARG);
    EXPECT_TRUE(target_.calls.empty());
}

TEST_F(OleDropTargetTest, RegistrationBelongsToOneWindowAndEndsWithTheTarget)
{
    EXPECT_EQ(target_.window(), window_.hwnd());
    win::Window second;
    second.create();
    // The refused call leaves the second window free, which is why another target can register it
    // below.
    EXPECT_FALSE(target_.Register(second.hwnd())); // registered already
    ui::COleDropTarget another;
    EXPECT_FALSE(another.Register(window_.hwnd())); // the window has a target
    EXPECT_FALSE(another.Register(nullptr));
    EXPECT_TRUE(another.Register(second.hwnd()));
    // Clears both sides: the target forgets its window and the window has no registered target.
    another.Revoke();
    EXPECT_EQ(another.window(), nullptr);
    EXPECT_EQ(win::registeredDropTarget(second.hwnd()), nullptr);

    {
        RecordingTarget shortLived;
        ASSERT_TRUE(shortLived.Register(second.hwnd()));
        // The helpers go through com_, so from here on they drive the short-lived target. This
        // reference also keeps the COM object alive after that target is destroyed, in the middle
        // of a drag.
        com_ = win::registeredDropTarget(second.hwnd());
        shortLived.expectedWindow = second.hwnd();
        enter(DROPEFFECT_COPY);
    }
    EXPECT_EQ(win::registeredDropTarget(second.hwnd()), nullptr);
    // The loop may still hold the COM target: it forwards nothing now.
    EXPECT_EQ(enter(DROPEFFECT_COPY), DROPEFFECT_NONE);
    // The helper also expects S_OK, so once the target is gone DragOver succeeds with no effect
    // and does not report a missing enter.
    EXPECT_EQ(over(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(drop(DROPEFFECT_COPY), DROPEFFECT_NONE);
}

TEST_F(OleDropTargetTest, TheDefaultCallbacksRefuse)
{
    // Uses the base class directly, so its own callbacks answer. The calls still return S_OK, but
    // with no effect, and a window is not a drop site until a derived class overrides them.
    ui::COleDropTarget plain;
    win::Window window;
    window.create();
    ASSERT_TRUE(plain.Register(window.hwnd()));
    com_ = win::registeredDropTarget(window.hwnd());
    EXPECT_EQ(enter(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(over(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(drop(DROPEFFECT_COPY), DROPEFFECT_NONE);
}

} // namespace
