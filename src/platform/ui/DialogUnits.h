#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// Dialog templates measure in dialog units: a quarter of the font's average character width across and an
// eighth of its height down. Every template here uses MS Sans Serif 8, whose base units on a 96-dpi screen
// are 6 pixels across and 13 down, so those are the only base units there are.
inline constexpr int dialogBaseUnitX = 6;
inline constexpr int dialogBaseUnitY = 13;

// value * numerator / denominator, rounded to the nearest integer (halves away from zero); -1 for a zero
// denominator or a result outside int, as the window system answers.
int MulDiv(int value, int numerator, int denominator);

// Converts each edge from dialog units to pixels, so that neighbouring controls stay neighbours.
RECT MapDialogRect(const RECT& dialogUnits);

} // namespace ui
