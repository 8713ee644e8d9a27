/*
 * Plays a complete drag and drop onto the window's registered target in one call: enter, over,
 * then drop, ending with no effect at the first refusal.
 */
#include "platform/shell/DragDropPlayers.h"

#include "platform/win/DropTargetRegistry.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

#include <optional>

namespace shell {

com::DROPEFFECT dropOnWindow(win::HWND window, com::IDataObject& data, com::DWORD keyState, win::POINT point,
                             com::DROPEFFECT allowed)
{
    // Held through the whole play, as a loop reading the key state would see it.
    const com::ComPtr<com::IDropTarget> target = win::registeredDropTarget(window);
    if (!target)
        return com::DROPEFFECT_NONE;
    std::optional<win::ScopedKeyDown> control;
    if (keyState & com::MK_CONTROL)
        control.emplace(static_cast<int>(win::VK_CONTROL));

    const com::POINTL at{point.x, point.y};
    com::DROPEFFECT effect = allowed;
    if (com::FAILED(target->DragEnter(&data, keyState, at, &effect)))
        return com::DROPEFFECT_NONE;
    // DragOver and Drop each start from the full allowed set again, because the previous call may
    // have overwritten the value with its own answer.
    effect = allowed;
    // An answer outside the allowed set is a refusal too: copy (1) allowed and move (2) answered
    // leaves 0, so the target gets DragLeave and no Drop.
    if (com::FAILED(target->DragOver(keyState, at, &effect)) || (effect & allowed) == com::DROPEFFECT_NONE) {
        (void)target->DragLeave();
        return com::DROPEFFECT_NONE;
    }
    effect = allowed;
    if (com::FAILED(target->Drop(&data, keyState, at, &effect)))
        return com::DROPEFFECT_NONE;
    return effect & allowed;
}

} // namespace shell
