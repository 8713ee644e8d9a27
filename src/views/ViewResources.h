#pragma once

#include "platform/ui/ResourceModule.h"

namespace views {

// The ids of the views' dialog templates, their controls and the wait dialog's animation clips.
enum ViewResourceId : int {
    IDD_ANIM_DIALOG = 246,
    IDR_AVI_GENERAL = 247, // the longer clip, which no operation chooses
    IDR_AVI_READ = 248,
    IDR_AVI_DELETE_TREE = 249,
    IDR_AVI_WRITE = 250,
    IDC_WAIT_HEADING = 251,
    IDC_WAIT_BODY = 252,
    IDC_WAIT_ANIMATION = 253,
    IDC_WAIT_PROGRESS = 268,
    // The wait dialog of a transfer that can be cancelled: the controls above and a Cancel button (IDCANCEL).
    IDD_CANCELLABLE_ANIM_DIALOG = 296,

    IDD_CONFIRM = 285,
    IDC_ALWAYS_OVERWRITE = 254,
    IDC_CONFIRM_MESSAGE = 255,
    IDC_CONFIRM_ICON = 256,
    // The overwrite question whose answer may hold for the rest of a command: the controls above, and
    // "Only if newer".
    IDD_CONFIRM_FOR_REST = 295,
    IDC_ONLY_IF_NEWER = 257,
};

// The module that holds the views' templates (the wait dialog, 246, and the overwrite question, 285) and
// the four clips of 260 by 40 pixels at 10 frames a second. Made once, on first use, and never changed.
const ui::ResourceModule& viewResources();

} // namespace views
