#pragma once

#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"
#include "platform/win/Types.h"

#include <optional>
#include <utility>

namespace gui {

// The drag that the control started from its list, while the window runs it. Its data object is handed
// to the control's drop targets as it is when the pointer is over the window's own views (the toolkit
// only sees the formats other programs get). The drop on one of them is kept and played on the
// control's drop target once the toolkit's drag has ended, so that the control handles the drop message
// it posts after the drag, as it would on the PC.
class OwnDrag {
public:
    struct Drop {
        win::HWND window; // the view's model
        com::DWORD keys;
        win::POINT point; // in the model's client coordinates
    };

    void begin(com::IDataObject& data, com::DROPEFFECT allowed)
    {
        data_ = &data;
        allowed_ = allowed;
        drop_.reset();
    }
    void end() { data_ = nullptr; }

    bool running() const noexcept { return data_ != nullptr; }
    com::IDataObject* data() const noexcept { return data_; }
    com::DROPEFFECT allowed() const noexcept { return allowed_; }

    void keepDrop(const Drop& drop) { drop_ = drop; }
    // The drop kept, once: taken from here.
    std::optional<Drop> takeDrop() { return std::exchange(drop_, std::nullopt); }

private:
    com::IDataObject* data_ = nullptr;
    com::DROPEFFECT allowed_ = com::DROPEFFECT_NONE;
    std::optional<Drop> drop_;
};

} // namespace gui
