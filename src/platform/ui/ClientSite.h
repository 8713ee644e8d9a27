#pragma once

#include "platform/com/IUnknown.h"
#include "platform/ui/Geometry.h"

namespace desktop {
class Desktop;
}

namespace ui {

// The host's side of an embedded control: the container it lives in. The host gives the control its site
// when it embeds it; the control keeps a reference to it.
struct ClientSite : com::IUnknown {
    static constexpr com::IID iid{0x9116460F, 0xA665, 0x4143, {0x8A, 0x32, 0x21, 0xD0, 0xAD, 0xAE, 0x21, 0xC6}};

    // Where the control reaches the person using it: message boxes, dialogs, menus.
    virtual desktop::Desktop& desktop() = 0;
    // The control asks to be repainted.
    virtual void onInvalidate() = 0;
    // The control was marked modified.
    virtual void onModified() = 0;
    // The size the host gives the control's window when it is created.
    virtual SIZE ambientSize() = 0;

protected:
    ~ClientSite() = default;
};

} // namespace ui
