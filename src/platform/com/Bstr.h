#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace com {

// A COM string: UTF-16 units preceded by their length, so it may hold embedded NULs, and followed by a
// terminating NUL. A null BSTR is a distinct value from an empty one.
using BSTR = char16_t*;

// Null when `text` is null or memory runs out.
[[nodiscard]] BSTR SysAllocString(const char16_t* text);
// `length` units from `text`, or zeroed units when `text` is null.
[[nodiscard]] BSTR SysAllocStringLen(const char16_t* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// Owns one BSTR, which may be null.
class Bstr {
public:
    Bstr() noexcept = default;
    // A null pointer gives a null Bstr.
    Bstr(const char16_t* text);
    explicit Bstr(std::u16string_view text);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept;
    ~Bstr();

    Bstr& operator=(const Bstr& other);
    Bstr& operator=(Bstr&& other) noexcept;

    BSTR get() const noexcept { return text_; }
    bool isNull() const noexcept { return text_ == nullptr; }
    std::size_t length() const noexcept { return SysStringLen(text_); }
    std::u16string_view view() const noexcept { return {text_ ? text_ : u"", length()}; }
    std::u16string str() const { return std::u16string(view()); }

    void reset() noexcept;
    // Takes over a BSTR the caller allocated.
    void attach(BSTR text) noexcept;
    // Hands the BSTR to the caller, who must free it.
    [[nodiscard]] BSTR detach() noexcept;
    // Out-parameter access: frees the current string and lets a callee store a new one.
    [[nodiscard]] BSTR* put() noexcept;
    // A new BSTR with the same contents for an out-parameter (null stays null).
    [[nodiscard]] BSTR copy() const;

    // Equal when both are null, or both are non-null with the same units.
    friend bool operator==(const Bstr& left, const Bstr& right) noexcept;

private:
    BSTR text_ = nullptr;
};

} // namespace com
