#pragma once

#include "bench/support/TreeLayout.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

using Entries = std::shared_ptr<const std::vector<TreeEntry>>;

// A generated tree, made the first time it is asked for and kept for the measurement's later runs.
std::function<Entries()> lazyTree(Layout layout, std::size_t count, std::uint32_t maxFileSize);

} // namespace bench
