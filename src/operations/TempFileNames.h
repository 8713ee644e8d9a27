#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace operations {

// The PC's temporary directory, with its trailing "\".
std::u16string temporaryDirectory();

// The name of the temporary copy that opening a phone file makes: "~KIV" and the phone path, with "/"
// and "\" made "_" ("nv/data.bin" gives "~KIVnv_data.bin").
std::u16string openedCopyName(std::u16string_view phonePath);

// The name of the temporary copy of a phone file that is dropped elsewhere: the name part of the phone
// path.
std::u16string droppedCopyName(std::u16string_view phonePath, com::LONG optionMask);

} // namespace operations
