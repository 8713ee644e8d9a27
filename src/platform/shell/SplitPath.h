#pragma once

#include <string>
#include <string_view>

namespace shell {

// The four parts of a PC path, as the C library's _wsplitpath cuts them: "C:", "\dir\" (with its last
// separator), "name" and ".ext" (from the last dot of the last name). Put together they give the path.
struct SplitPath {
    std::u16string drive;
    std::u16string dir;
    std::u16string fname;
    std::u16string ext;
};

// Unlike the C library's, this one has no fixed-size part buffers to overrun: every part is whole.
SplitPath _wsplitpath(std::u16string_view path);

} // namespace shell
