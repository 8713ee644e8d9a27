#pragma once

#include "PhoneFileSystemModel.h"

namespace emulator {

// The built-in phone content of the demo and of tests that want a realistic phone: a few hundred
// entries in nested directories, with data files, item files, links (one dangling), a read-only and a
// permanent file, an empty directory, a deep branch and names outside ASCII.
class DemoImage {
public:
    // Fills an empty tree of the primary file system.
    static void loadPrimary(PhoneFileSystemModel& model);
    // The smaller content of the alternate file system.
    static void loadAlternate(PhoneFileSystemModel& model);
};

} // namespace emulator
