/*
 * Scales dialog units to pixels in integer arithmetic, rounding each edge on its own.
 */
#include "platform/ui/DialogUnits.h"

#include <cstdint>
#include <limits>

namespace ui {

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // 64 bits hold the product of any two ints, and its negation.
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    // Half the divisor is added to the magnitude, and the sign returns afterwards: 5 * 6 / 4
    // becomes (30 + 2) / 4 = 8, and -5 gives -8.
    magnitude = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

RECT MapDialogRect(const RECT& dialogUnits)
{
    return {MulDiv(dialogUnits.left, dialogBaseUnitX, 4), MulDiv(dialogUnits.top, dialogBaseUnitY, 8),
            MulDiv(dialogUnits.right, dialogBaseUnitX, 4), MulDiv(dialogUnits.bottom, dialogBaseUnitY, 8)};
}

} // namespace ui
