#pragma once

#include <cstdint>

namespace com {

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;

// Every interface type declares `static constexpr IID iid{...}`.
template <class Interface>
constexpr const IID& uuidof()
{
    return Interface::iid;
}

} // namespace com
