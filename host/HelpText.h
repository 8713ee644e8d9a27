#pragma once

namespace host {

// The script language in brief, for "help" at the prompt; host/README.md has it in full.
const char* helpText();

} // namespace host
