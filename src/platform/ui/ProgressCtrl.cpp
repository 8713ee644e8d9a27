/*
 * Holds a position between the two ends of a range and records each real change as text. Setting a
 * range or a position ends in setRangeAndPosition, which stores the range first and then clamps
 * the position against it. The relative moves work out a target in 64 bits and hand it to SetPos.
 */
#include "platform/ui/ProgressCtrl.h"

#include "text/Decimal.h"
#include <algorithm>
#include <cstdint>
#include <string>

namespace ui {
namespace {


} // namespace

void ProgressCtrl::SetRange(short lower, short upper)
{
    setRangeAndPosition(lower, upper, position_);
}

void ProgressCtrl::SetRange32(int lower, int upper)
{
    setRangeAndPosition(lower, upper, position_);
}

void ProgressCtrl::GetRange(int& lower, int& upper) const noexcept
{
    lower = lower_;
    upper = upper_;
}

int ProgressCtrl::SetPos(int position)
{
    const int previous = position_;
    setRangeAndPosition(lower_, upper_, position);
    return previous;
}

int ProgressCtrl::OffsetPos(int offset)
{
    // The 64-bit sum cannot overflow: a position near INT32_MAX plus a large offset saturates
    // there, and SetPos then brings it into the range.
    return SetPos(static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(position_) + offset, INT32_MIN, INT32_MAX)));
}

int ProgressCtrl::StepIt()
{
    const std::int64_t next = static_cast<std::int64_t>(position_) + step_;
    // With 0..100 and step 10, position 90 goes to 100 and only the next step wraps to 0. The bar
    // does not stop at 100 first when it stands at 95.
    if (next > upper_)
        return SetPos(lower_);
    return SetPos(static_cast<int>(std::max<std::int64_t>(next, INT32_MIN)));
}

int ProgressCtrl::SetStep(int step)
{
    const int previous = step_;
    if (step != step_) {
        step_ = step;
        changed(u"step " + Lang::Platform::decimal(step_));
    }
    return previous;
}

std::u16string ProgressCtrl::describeValue() const
{
    return u"progress " + Lang::Platform::decimal(lower_) + u".." + Lang::Platform::decimal(upper_) + u" at " + Lang::Platform::decimal(position_);
}

void ProgressCtrl::setRangeAndPosition(int lower, int upper, int position)
{
    // The range is recorded before the position it may move: at position 80, a new range 0..50
    // records the range and then position 50.
    if (lower != lower_ || upper != upper_) {
        lower_ = lower;
        upper_ = upper;
        changed(u"range " + Lang::Platform::decimal(lower_) + u".." + Lang::Platform::decimal(upper_));
    }
    // A range given upside down still holds the position between its two ends.
    const int clamped = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
    if (clamped != position_) {
        position_ = clamped;
        changed(u"position " + Lang::Platform::decimal(position_));
    }
}

} // namespace ui
