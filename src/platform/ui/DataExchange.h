#pragma once

#include "platform/ui/SystemTime.h"
#include "platform/win/Types.h"

#include <string>

namespace ui {

class Dialog;

// One run of a dialog's data exchange: each call moves one field into its control or, when saving, back.
// Filling an edit or static with the text it already shows changes nothing, so no EN_CHANGE comes of it.
class DataExchange {
public:
    enum class Direction { toControls, fromControls };

    DataExchange(Dialog& dialog, Direction direction) : dialog_(dialog), direction_(direction) {}

    bool saving() const noexcept { return direction_ == Direction::fromControls; }
    Dialog& dialog() const noexcept { return dialog_; }

    void text(int id, std::u16string& field);
    void check(int id, win::BOOL& field);
    // The index of the checked radio button of the group that starts at `firstId`, -1 for none.
    void radio(int firstId, int& field);
    // A picker without a value (its check box cleared) leaves the field as it is when saving.
    void dateTime(int id, SYSTEMTIME& field);

    // Stops the exchange: the focus goes to control `id` and UpdateData answers FALSE. Later calls do
    // nothing.
    void fail(int id);
    bool failed() const noexcept { return failed_; }

private:
    Dialog& dialog_;
    Direction direction_;
    bool failed_ = false;
};

} // namespace ui
