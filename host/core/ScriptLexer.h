#pragma once

#include "host/core/ScriptToken.h"

#include <string_view>
#include <vector>

namespace host {

// Splits one script line into its words: runs of characters between blanks, or texts in double quotes,
// in which a doubled quote stands for one ("say ""hi""") and nothing else is special, so that PC paths
// keep their backslashes. A '#' that begins a word outside quotes begins a comment to the end of the
// line. Throws ScriptError for a quote that is not closed.
std::vector<ScriptToken> tokenizeLine(std::string_view line);

} // namespace host
