#pragma once

#include "platform/win/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The common file dialogs' flags, with the PC's numbers.
inline constexpr win::DWORD OFN_READONLY = 0x00000001;
inline constexpr win::DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr win::DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr win::DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr win::DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr win::DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr win::DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr win::DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr win::DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr win::DWORD OFN_EXPLORER = 0x00080000;

// A save or open dialog as the control asks for it. The filter is the class library's form: pairs of a
// description and its patterns, each ended by "|", the whole ended by a further "|"
// ("All Files (*.*)|*.*||").
struct FileChooserRequest {
    enum class Kind { save, open };

    Kind kind = Kind::open;
    win::HWND owner = nullptr;
    std::u16string title;         // empty: the dialog's own ("Save As", "Open")
    std::u16string filter;
    std::u16string defaultExtension;
    std::u16string initialName;
    std::u16string initialDirectory;
    win::DWORD flags = 0;
};

// The full PC paths the person chose (one unless the request allows multiple selection), or nothing when
// the dialog was cancelled.
using FileChooserResult = std::optional<std::vector<std::u16string>>;

} // namespace desktop
