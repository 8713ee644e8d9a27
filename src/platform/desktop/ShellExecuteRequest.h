#pragma once

#include "platform/win/Types.h"

#include <string>

namespace desktop {

// What the control asks the shell to do with a file: open it with the application associated with its
// extension (no verb), or let the person choose an application ("openas"). The desktop starts the
// application with an argument vector; no part of the request is ever put into a command line.
struct ShellExecuteRequest {
    win::HWND window = nullptr;
    std::u16string verb;
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    int showCommand = 1; // SW_SHOWNORMAL
};

// The shell's answers, with the PC's numbers: above 32 is success, anything else names the failure.
inline constexpr int SE_ERR_OUTOFMEMORY = 0;
inline constexpr int SE_ERR_FNF = 2; // file not found
inline constexpr int SE_ERR_PNF = 3; // path not found
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_BAD_FORMAT = 11;
inline constexpr int SE_ERR_SHARE = 26;
inline constexpr int SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr int SE_ERR_DDETIMEOUT = 28;
inline constexpr int SE_ERR_DDEFAIL = 29;
inline constexpr int SE_ERR_DDEBUSY = 30;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SE_ERR_DLLNOTFOUND = 32;
// What a successful start answers (any value above 32 would do).
inline constexpr int SE_SUCCESS = 42;

inline constexpr bool shellExecuteSucceeded(int result) { return result > 32; }

} // namespace desktop
