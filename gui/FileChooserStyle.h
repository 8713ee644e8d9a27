#pragma once

#include "platform/desktop/FileChooserRequest.h"

#include <string>

namespace gui {

// The control's filter ("Text (*.txt)|*.txt|All Files (*.*)|*.*||") as wxFileDialog's wildcard
// ("Text (*.txt)|*.txt|All Files (*.*)|*.*"): the same pairs without the closing "|". A pair missing its
// patterns gets "*", so that the person still sees every file rather than none.
std::string fileDialogWildcard(const std::u16string& filter);
// wxFileDialog's style for the request's kind and flags.
long fileDialogStyle(const desktop::FileChooserRequest& request);

} // namespace gui
