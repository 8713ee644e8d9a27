#pragma once

#include "Mem/RefCount.h"

#include <cstddef>
#include <cstdint>

namespace System::Io {

// An abstract stream of T units, shared through Rc::Pointer.
template <class T>
class BasicStream : public Rc::IRefCount {
public:
    virtual void close() = 0;
    virtual std::size_t read(T* buffer, std::size_t count) = 0;
    virtual std::size_t write(const T* buffer, std::size_t count) = 0;
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    virtual std::int64_t seek(std::int64_t offset, int origin) = 0;
    virtual void flush() = 0;
    // Kept for the stream's published layout; no caller gives it a meaning and files ignore it.
    virtual void reserved(std::uint32_t value) = 0;
};

} // namespace System::Io
