#pragma once

#include "bench/support/TreeLayout.h"

#include <vector>

namespace bench {

// The phone's root holding one directory, "big", with the files: what the selection figures select.
std::vector<TreeEntry> inBigDirectory(const std::vector<TreeEntry>& files);

} // namespace bench
