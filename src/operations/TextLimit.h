#pragma once

#include "platform/com/Types.h"

#include <string>

namespace ui {
class DataExchange;
}

namespace operations {

// The dialog framework's length check of an edit's field, run right after the field's exchange. Filling
// the controls limits what a person can type into edit `id`; reading them refuses a longer text (the
// program's own SetWindowText is not limited) with the framework's message, and fails the exchange with
// the focus on the edit.
void limitText(ui::DataExchange& exchange, int id, const std::u16string& field, com::UINT maxChars);

} // namespace operations
