#pragma once

#include "System/Private/PathStringParser.h"

#include <optional>
#include <string>
#include <string_view>

namespace System::Private {

struct NormalForm {
    std::u16string text;
    PathRoot root;
};

// The normal form of an everyday path text, trimmed as the traits say, written in one pass from the text
// into the path's own string: no copy of the text to rewrite, no decoding. It answers only for texts the
// rules accept and that hold no surrogate; for any other it gives nothing, and the text goes to
// PathStringParser, which refuses, traces and reports as the rules say. Where it answers, the result is
// the parser's.
template <class TraitsT>
class DirectNormalForm {
public:
    static std::optional<NormalForm> of(std::u16string_view text);
};

} // namespace System::Private
