#pragma once

#include "platform/desktop/DialogAction.h"

#include <string>
#include <utility>

namespace desktop {

// One thing a person does in a property sheet, for the scripted desktop to do in their place: click a
// page's tab, found by its caption (with or without mnemonic ampersands) or its index, or do a dialog
// action. OK and Cancel (and Escape and the close box, which cancel) press the sheet's buttons; the other
// actions work on the page shown.
struct SheetAction {
    enum class Kind { selectPage, dialogAction };

    Kind kind = Kind::dialogAction;
    std::u16string caption; // empty: find the page by `index`
    int index = -1;
    DialogAction action;

    // A dialog action converts, so that scripts read as a person's steps.
    SheetAction(DialogAction dialogAction) : action(std::move(dialogAction)) {}

    static SheetAction selectPage(std::u16string caption)
    {
        SheetAction step{DialogAction{}};
        step.kind = Kind::selectPage;
        step.caption = std::move(caption);
        return step;
    }
    static SheetAction selectPage(int index)
    {
        SheetAction step{DialogAction{}};
        step.kind = Kind::selectPage;
        step.index = index;
        return step;
    }
};

} // namespace desktop
