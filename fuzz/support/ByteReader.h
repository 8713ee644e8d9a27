#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Takes a fuzz input apart from the front. Asking for more than is left gives what is left (or 0), so a
// target never reads past its input.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const noexcept { return size_ == 0; }
    std::size_t left() const noexcept { return size_; }

    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }

    // Little-endian, from the bytes that are left.
    std::uint32_t number(std::size_t bytes)
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes && i < 4; ++i)
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }

    std::string_view bytes(std::size_t count)
    {
        const std::size_t taken = count < size_ ? count : size_;
        const std::string_view result(reinterpret_cast<const char*>(data_), taken);
        data_ += taken;
        size_ -= taken;
        return result;
    }

    std::string_view rest() { return bytes(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace fuzz
