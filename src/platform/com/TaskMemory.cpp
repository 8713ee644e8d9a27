/*
 * Task memory is the C heap; a zero-byte request takes one byte, so null means only failure.
 */
#include "platform/com/TaskMemory.h"

#include <cstdlib>

namespace com {

void* CoTaskMemAlloc(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void CoTaskMemFree(void* block) noexcept { std::free(block); }

} // namespace com
