#pragma once

#include <functional>

namespace gui {

// What the native views ask of the window they sit in: to deliver a person's input (`input` posts it to
// the models as their messages and pumps them; whatever the control runs meanwhile counts as a running
// command), and then to show what it did to the models.
class ViewOwner {
public:
    virtual void deliver(const std::function<void()>& input) = 0;

protected:
    ~ViewOwner() = default;
};

} // namespace gui
