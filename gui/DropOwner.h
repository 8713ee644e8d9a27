#pragma once

#include <string>

namespace gui {

// What a view's drop target asks of the window it sits in.
class DropOwner {
public:
    // A command of the control is running: a drop from another program is then handed to the control
    // at once, whose rules for calls during a command answer it, and the other program is told that
    // nothing was dropped.
    virtual bool busy() const = 0;
    // Shows, once the drop is over, why a drop was refused.
    virtual void showDropRefusal(const std::u16string& text) = 0;
    // Shows what the control's drop target did to its views (the highlighted directory) while hovering.
    virtual void showViews() = 0;

protected:
    ~DropOwner() = default;
};

} // namespace gui
