/*
 * Checks how the control divides its client area between the tree on the left and the list on the
 * right of a movable splitter. Setting the SplitterPos property only stores a position, which the
 * next resize applies, while a mouse drag lays the views out at once. The tests drive the control
 * through the property and window messages, then read back the view rectangles, the paint strokes,
 * the mouse capture and the cursor.
 */
#include "ControlFixture.h"

#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace control::test {
namespace {

TEST_F(ControlTest, SplitterPositionKeepsItsRange)
{
    struct Case {
        com::LONG set;
        com::LONG stored;
    };
    // The range is 20 to 300 with both ends included. A value outside it is not clamped to the
    // nearer end but replaced by 160, so 301 gives 160 and not 300.
    for (const Case& c : {Case{19, 160}, Case{20, 20}, Case{300, 300}, Case{301, 160}, Case{-5, 160}, Case{77, 77}}) {
        const int modified = site->modifications;
        put(u"SplitterPos", com::Variant(c.set));
        EXPECT_EQ(get(u"SplitterPos").asLong(), c.stored) << c.set;
        // The site hears of one modification per put, even when the value falls back to 160.
        EXPECT_EQ(site->modifications, modified + 1);
    }
}

TEST_F(ControlTest, ViewsAreLaidOutAtEachResizeAroundTheSplitter)
{
    // Created at the site's 600 x 400.
    EXPECT_EQ(control->tree().windowRect(), (ui::RECT{0, 0, 160, 400}));
    // The list starts 5 pixels right of the splitter position and leaves 1 pixel free at its other
    // edges: 160 + 5 = 165, 600 - 165 - 1 = 434 wide, 400 - 2 = 398 high.
    EXPECT_EQ(control->list().windowRect(), (ui::RECT{165, 1, 165 + 434, 1 + 398}));
    put(u"SplitterPos", com::Variant(com::LONG{100}));
    EXPECT_EQ(control->tree().windowRect().right, 160); // not until the next resize
    control->MoveWindow(0, 0, 500, 300);
    EXPECT_EQ(control->tree().windowRect(), (ui::RECT{0, 0, 100, 300}));
    EXPECT_EQ(control->list().windowRect(), (ui::RECT{105, 1, 105 + 394, 1 + 298}));
    // Four vertical strokes at x 100 to 103 make up the splitter. The black rectangle from 104
    // runs through the pixel left free around the list, which starts at 105.
    EXPECT_EQ(control->paint(), (std::vector<PaintStroke>{
                                    {PaintStroke::Shape::verticalLine, PaintStroke::Colour::highlight3d, {100, 0, 100, 300}},
                                    {PaintStroke::Shape::verticalLine, PaintStroke::Colour::buttonFace, {101, 0, 101, 300}},
                                    {PaintStroke::Shape::verticalLine, PaintStroke::Colour::buttonFace, {102, 0, 102, 300}},
                                    {PaintStroke::Shape::verticalLine, PaintStroke::Colour::shadow, {103, 0, 103, 300}},
                                    {PaintStroke::Shape::rectangle, PaintStroke::Colour::black, {104, 0, 499, 299}},
                                }));
}

TEST_F(ControlTest, SplitterDragFollowsTheMouseInsideTheMarginsAndEndsOnReleaseOrEscape)
{
    const win::HWND window = control->hwnd();
    const auto at = [](int x) { return win::MAKELPARAM(static_cast<win::WORD>(x), 10); };
    const auto cursor = [] { return win::GetCursor(); };
    const win::HCURSOR sizing = win::LoadCursorW(nullptr, win::IDC_SIZEWE);
    const win::HCURSOR arrow = win::LoadCursorW(nullptr, win::IDC_ARROW);

    win::SendMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at(150)); // outside the band: nothing
    EXPECT_NE(win::GetCapture(), window);
    win::SendMessageW(window, win::WM_MOUSEMOVE, 0, at(162));
    EXPECT_EQ(cursor(), sizing);

    // The press lands 4 pixels right of the position, yet the drag takes the mouse x as it is:
    // moving to 250 gives 250, not 246.
    win::SendMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at(164));
    EXPECT_EQ(win::GetCapture(), window);
    win::SendMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(250));
    EXPECT_EQ(control->splitterPos(), 250);
    EXPECT_EQ(control->tree().windowRect().right, 250); // laid out at once
    win::SendMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(40));  // too close to the left edge
    win::SendMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(560)); // too close to the right edge
    EXPECT_EQ(control->splitterPos(), 250);
    // In a window 600 wide, 40 was refused and 41 is the first x accepted on the left. A refused
    // move keeps the last good position.
    win::SendMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(41));
    EXPECT_EQ(control->splitterPos(), 41);
    win::SendMessageW(window, win::WM_LBUTTONUP, 0, at(41));
    EXPECT_NE(win::GetCapture(), window);
    EXPECT_EQ(cursor(), arrow);
    win::SendMessageW(window, win::WM_MOUSEMOVE, 0, at(300));
    EXPECT_EQ(control->splitterPos(), 41);

    // The band travels with the splitter, so 43 hits it now that the position is 41.
    win::SendMessageW(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at(43));
    win::SendMessageW(window, win::WM_MOUSEMOVE, win::MK_LBUTTON, at(200));
    win::SendMessageW(window, win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    EXPECT_NE(win::GetCapture(), window);
    EXPECT_EQ(control->splitterPos(), 200); // the position reached stays
}

} // namespace
} // namespace control::test
