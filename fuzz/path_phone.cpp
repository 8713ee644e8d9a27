// Phone paths (System::BasicPath<Harl::Kiv::PathTraits>): making, refusing and joining them.
#include "support/PathFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::fuzzPaths<Harl::Kiv::PathTraits>(data, size);
    return 0;
}
