#pragma once

#include <cstddef>

namespace com {

// The allocator whose blocks pass between caller and callee: what a callee allocates for an out-parameter
// (the pages' class identifiers, a verb's name) the caller frees with CoTaskMemFree.
[[nodiscard]] void* CoTaskMemAlloc(std::size_t size) noexcept;
void CoTaskMemFree(void* block) noexcept;

} // namespace com
