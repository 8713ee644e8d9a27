#pragma once

#include <string>

namespace operations {

// A name from the phone made into one plain PC file name, whatever the phone holds: every "\", "/", ":"
// and control character becomes "_", and a name of dots alone (or none) becomes underscores. Put after a
// folder, it names a file of that folder: never the folder itself, its parent, a drive or a stream.
std::u16string confinedName(std::u16string name);

} // namespace operations
