#pragma once

#include "Check.h"
#include "PathChecker.h"
#include "Show.h"
#include "StandIns.h"
#include "TextInput.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// One fuzz input for the paths of Traits: its texts (TextInput.h) are made into paths and joined in
// order, and, when they hold characters outside the Basic Multilingual Plane, run a second time with
// stand-ins for those characters, which must end alike.
template <class Traits>
void fuzzPaths(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::u16string> texts = textsFrom(data, size);
    const PathTranscript direct = PathChecker<Traits>::run(texts);
    const std::optional<StandIns> standIns = StandIns::replace(texts);
    if (!standIns)
        return;
    PathTranscript replaced = PathChecker<Traits>::run(standIns->texts());
    for (std::u16string& line : replaced)
        line = standIns->restored(line);
    if (replaced == direct)
        return;
    std::string detail;
    for (std::size_t i = 0; i < direct.size() || i < replaced.size(); ++i) {
        detail += "\n       as written: " + (i < direct.size() ? show(direct[i]) : std::string("-"));
        detail += "\n       stand-ins:  " + (i < replaced.size() ? show(replaced[i]) : std::string("-"));
    }
    FUZZ_FAIL("characters outside the Basic Multilingual Plane are taken whole", detail);
}

} // namespace fuzz
