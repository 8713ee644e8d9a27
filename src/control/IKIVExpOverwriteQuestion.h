#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace control {

// The control's own overwrite question, for a host that writes the control's files itself (the files of a
// drag another program takes) and asks the person before one replaces a file that is there, in the words
// and on the desktop the control uses for its own copies.
struct IKIVExpOverwriteQuestion : com::IUnknown {
    static constexpr com::IID iid{0x6E1B2C47, 0x9A3D, 0x4F58, {0xB2, 0x61, 0x0C, 0x8E, 0x7A, 0x14, 0xD3, 0x95}};

    // Shows the overwrite question (template 285) about `fileName` as the question names it, on the
    // control's desktop: S_OK when the person answers YES, with *alwaysOverwrite set to whether "Always
    // overwrite. Don't ask me again" was ticked; S_FALSE for NO, Escape or the close box, with
    // *alwaysOverwrite FALSE. Nothing is shown for E_POINTER (a null alwaysOverwrite) or E_INVALIDARG (a
    // null or empty name: there is no file to ask about).
    [[nodiscard]] virtual com::HRESULT AskOverwrite(com::BSTR fileName, com::BOOL* alwaysOverwrite) = 0;

protected:
    ~IKIVExpOverwriteQuestion() = default;
};

} // namespace control
