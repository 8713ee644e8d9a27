#pragma once

// The toolkit defines TRUE and FALSE as macros for old C code, and the platform has constants of those
// names: every file here includes this before any other toolkit header, so that only the constants are
// left. (The toolkit's own headers use true and false.)
#include <wx/defs.h>

#undef TRUE
#undef FALSE
