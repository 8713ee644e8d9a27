/*
 * Builds one dialog from an in-memory template and drives its progress bar, animations and
 * date-time pickers through their own methods. The fixture creates the dialog, and a module
 * holding one clip, anew for each test. A test fetches a control by its id, acts on it and
 * compares its state, its describe() line and its history(). Histories are compared whole, so an
 * entry too many fails a test just as a missing one does.
 */
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "platform/win/Message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using History = std::vector<std::u16string>;

// The ids 1 to 5 are what the tests hand to item(). Controls of one class differ in the style
// under test: animation 2 takes its clip's size while 3, with ACS_CENTER, keeps its own; picker 4
// has DTS_SHOWNONE and can be set to none, which 5 refuses.
ui::DialogTemplate controlsTemplate()
{
    using namespace ui;
    return {700, u"Controls", dialogRect(0, 0, 200, 100), WS_POPUP | WS_CAPTION, {},
            {{ControlClass::progressBar, 1, dialogRect(7, 7, 180, 8), {}, PBS_SMOOTH | WS_BORDER},
             {ControlClass::animation, 2, dialogRect(7, 20, 100, 40), {}, ACS_TRANSPARENT},
             {ControlClass::animation, 3, dialogRect(110, 20, 80, 40), {}, ACS_CENTER},
             {ControlClass::dateTimePicker, 4, dialogRect(7, 70, 60, 12), {}, DTS_SHORTDATEFORMAT | DTS_SHOWNONE},
             {ControlClass::dateTimePicker, 5, dialogRect(70, 70, 60, 12), {}, DTS_TIMEFORMAT}}};
}

class DialogControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clip 30 is 260 by 40 pixels with 3 frames at 10 frames a second. The frame numbers, the
        // rectangle and the sleeping times in the tests all rest on these figures.
        module.addAnimation({30, 260, 40, 3, 10});
        // A failed assertion in SetUp keeps the test body from running, where the controls are
        // dereferenced without a check.
        ASSERT_TRUE(dialog.Create());
    }

    desktop::ScriptedDesktop desktop;
    ui::ResourceModule module;
    // Must stay below desktop, from which it is constructed. Members are destroyed in reverse
    // order, so the dialog goes while the desktop still exists.
    ui::Dialog dialog{desktop, controlsTemplate()};
};

TEST_F(DialogControlsTest, ProgressKeepsItsPositionWithinItsRangeAndRecordsEveryChange)
{
    auto& bar = *dialog.item<ui::ProgressCtrl>(1);
    EXPECT_EQ(bar.GetPos(), 0);
    // SetPos answers the position before the call, hence 0 although the bar now stands at 40.
    EXPECT_EQ(bar.SetPos(40), 0);
    bar.SetRange32(0, 30); // the position comes down with the range
    EXPECT_EQ(bar.GetPos(), 30);
    bar.SetPos(30); // no change
    bar.SetPos(-5);
    // SetStep also answers the old value, 10 for a new bar. The -5 was raised to 0, so the steps
    // go from 0 to 20, and then 40 would pass the upper end of 30.
    EXPECT_EQ(bar.SetStep(20), 10);
    bar.StepIt();
    bar.StepIt(); // 40 is past the end: it starts again
    bar.SetRange(0, 0);
    bar.SetPos(7); // an empty range keeps the bar empty
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(std::pair(lower, upper), std::pair(0, 0));
    // What is recorded is the position reached, not the one asked for: -5 appears as "position 0".
    // SetPos(30) and SetPos(7) leave the position as it was and so leave no entry.
    EXPECT_EQ(bar.history(), (History{u"position 40", u"range 0..30", u"position 30", u"position 0", u"step 20",
                                      u"position 20", u"position 0", u"range 0..0"}));
    EXPECT_EQ(bar.describe(), u"1 progress 0..0 at 0");
}

TEST_F(DialogControlsTest, AnimationPlaysItsRangeRepeatedlyAndStopsWhenTheRepeatsRunOut)
{
    auto& animation = *dialog.item<ui::AnimateCtrl>(2);
    EXPECT_FALSE(animation.Play(0, ui::AnimateCtrl::lastFrame, 1)); // nothing open
    EXPECT_FALSE(animation.Open(module, 31));
    ASSERT_TRUE(animation.Open(module, 30));
    EXPECT_FALSE(animation.Play(1, 3, 1)); // the clip has frames 0 to 2
    EXPECT_FALSE(animation.Play(2, 1, 1));

    ASSERT_TRUE(animation.Play(0, ui::AnimateCtrl::lastFrame, ui::AnimateCtrl::repeatForever));
    // The first frame is up as soon as Play succeeds, so seven steps over three frames end on 7
    // mod 3 = 1.
    animation.advanceFrames(7); // 0 1 2 0 1 2 0 1
    EXPECT_EQ(animation.currentFrame(), 1u);
    EXPECT_EQ(animation.describe(), u"2 animation 30 playing");

    // A second Play replaces the running one without a stop entry. Two runs of 1..2 show 1 2 1 2:
    // three steps reach the last frame, and the fourth ends the playing with frame 2 still up.
    ASSERT_TRUE(animation.Play(1, 2, 2));
    animation.advanceFrames(2); // 1 2 1
    EXPECT_TRUE(animation.isPlaying());
    animation.advanceFrames(2); // 2, then the second run is over
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.currentFrame(), 2u);
    // The clip has already stopped by itself, so Stop answers false and adds nothing to the
    // history.
    EXPECT_FALSE(animation.Stop());
    animation.Close();
    EXPECT_EQ(animation.history(), (History{u"open 30", u"play 0..2 repeating", u"play 1..2 2 times", u"stop at the end",
                                            u"close"}));
    EXPECT_EQ(animation.describe(), u"2 animation none");
}

TEST_F(DialogControlsTest, AnimationTakesTheClipsSizeUnlessItCentresIt)
{
    auto& sized = *dialog.item<ui::AnimateCtrl>(2);
    auto& centred = *dialog.item<ui::AnimateCtrl>(3);
    const ui::RECT before = centred.windowRect();
    ASSERT_TRUE(sized.Open(module, 30));
    ASSERT_TRUE(centred.Open(module, 30));
    // The corner 7,20 becomes 10.5 and 32.5 pixels, rounded to 11,33. The clip's 260 by 40 is
    // added to it, giving 271,73, whatever size the template asked for.
    EXPECT_EQ(sized.windowRect(), (ui::RECT{11, 33, 271, 73}));
    EXPECT_EQ(centred.windowRect(), before);
}

TEST_F(DialogControlsTest, AnimationAdvancesByItsTimerWhileTheThreadPumps)
{
    auto& animation = *dialog.item<ui::AnimateCtrl>(2);
    ASSERT_TRUE(animation.Open(module, 30));
    ASSERT_TRUE(animation.Play(0, ui::AnimateCtrl::lastFrame, ui::AnimateCtrl::repeatForever));
    // A frame lasts 100 ms, so 150 ms lies past the first change and short of the second.
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // 10 frames a second
    win::pumpPending();
    EXPECT_EQ(animation.currentFrame(), 1u);
    animation.Stop();
    // The same wait that brought a new frame before must bring none after Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    win::pumpPending();
    EXPECT_EQ(animation.currentFrame(), 1u);
}

TEST_F(DialogControlsTest, PickersHoldAWholeMomentAndShowTheirPart)
{
    auto& date = *dialog.item<ui::DateTimeCtrl>(4);
    auto& time = *dialog.item<ui::DateTimeCtrl>(5);
    // The third field is the day of the week. It is given as 0 although the day was a Monday;
    // GetTime answers 1, so the value comes from the date and not from the caller.
    const ui::SYSTEMTIME moment{1980, 1, 0, 7, 12, 0, 0, 0};
    EXPECT_FALSE(date.SetTime({2023, 2, 0, 29, 0, 0, 0, 0})); // no 29 February in 2023
    EXPECT_FALSE(time.SetTime({2024, 1, 0, 1, 24, 0, 0, 0}));
    ASSERT_TRUE(date.SetTime(moment));
    ASSERT_TRUE(time.SetTime(moment));
    EXPECT_EQ(date.describe(), u"4 date-time date 1980-01-07");
    EXPECT_EQ(time.describe(), u"5 date-time time 12:00:00");
    ui::SYSTEMTIME read;
    ASSERT_EQ(time.GetTime(read), ui::GDT_VALID);
    EXPECT_EQ(read, (ui::SYSTEMTIME{1980, 1, 1, 7, 12, 0, 0, 0})); // a Monday

    EXPECT_FALSE(time.SetNone()); // it has no check box
    ASSERT_TRUE(date.SetNone());
    EXPECT_EQ(date.GetTime(read), ui::GDT_NONE);
    EXPECT_EQ(date.describe(), u"4 date-time none");
    ASSERT_TRUE(date.pick(moment)); // a person's pick ticks the box again
    // The refused 29 February left no entry, and the pick is recorded in the same form as SetTime.
    EXPECT_EQ(date.history(), (History{u"date 1980-01-07", u"none", u"date 1980-01-07"}));
}

} // namespace
