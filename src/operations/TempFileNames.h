#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace operations {

// The PC's temporary directory, with its trailing "\".
std::u16string temporaryDirectory();

// The name of the temporary copy that opening a phone file makes: "~KIV" and the phone path, made one
// plain file name ("nv/data.bin" gives "~KIVnv_data.bin", see confinedName). It fits the host's limit of
// 255 bytes (in UTF-8) for a file name: a longer one keeps its start and its extension, with a digest of
// the whole name between them ("~" and 16 hexadecimal digits), so that two phone files whose names differ
// only past the limit still have copies of their own.
std::u16string openedCopyName(std::u16string_view phonePath);

// The name of the temporary copy of a phone file that is dropped elsewhere: the name part of the phone
// path, made one plain file name, and fitted to the host's limit as above.
std::u16string droppedCopyName(std::u16string_view phonePath, com::LONG optionMask);

} // namespace operations
