#pragma once

#include "platform/ui/DialogControl.h"

namespace ui {

// A progress bar: a range, a position kept within it, and a step. It starts at 0 to 100, position 0,
// step 10, as on the PC. Its history holds every change of range, position and step.
class ProgressCtrl : public DialogControl {
public:
    using DialogControl::DialogControl;

    // The 16-bit form; both keep the position within the new range.
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const noexcept;
    int GetPos() const noexcept { return position_; }
    // Each answers the previous position.
    int SetPos(int position);
    int OffsetPos(int offset);
    // Advances by the step; past the upper end it starts again from the lower one.
    int StepIt();
    // The previous step.
    int SetStep(int step);

protected:
    std::u16string describeValue() const override;

private:
    void setRangeAndPosition(int lower, int upper, int position);

    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int step_ = 10;
};

} // namespace ui
