// PC paths (System::BasicPath<System::Win32::PathTraits>): making, refusing and joining them.
#include "support/PathFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::fuzzPaths<System::Win32::PathTraits>(data, size);
    return 0;
}
