#pragma once

#include "platform/com/Types.h"

#include <string>

namespace operations {

// The local directory that ReadFile offers for the next copy: one for the whole module, shared by every
// control of the process. It is touched only from user-interface threads and has no lock. It keeps a
// directory of any length (no 260-unit limit).
class RememberedDirectory {
public:
    static RememberedDirectory& module();

    // The destination offered for a phone file named `name`: the directory (with "\" separators and
    // without spaces or "\" at its end), "\" and the name made a plain file name (confinedName); the name
    // alone while no directory is remembered. The first call takes the directory of the control's module
    // file.
    std::u16string defaultDestination(const std::u16string& name);
    // After a copy the person confirmed: the directory part of its destination, with the root it starts
    // from (empty forgets it).
    void remember(const std::u16string& destination, com::LONG optionMask);

    const std::u16string& directory() const noexcept { return directory_; }
    bool initialised() const noexcept { return initialised_; }
    // As a freshly loaded module has it.
    void forget();

private:
    RememberedDirectory() = default;

    std::u16string directory_;
    bool initialised_ = false;
};

} // namespace operations
