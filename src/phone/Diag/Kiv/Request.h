#pragma once

#include "phone/Diag/Kiv/SharedBytes.h"

#include <cstdint>

namespace Diag::Kiv {

// A diagnostic request: its bytes, built on demand into a buffer that copies of the request share.
class Request {
public:
    virtual ~Request() = default;

    // The number of request bytes.
    virtual std::uint32_t GetSize() const = 0;
    // Replaces the buffer by a new, zero-filled one of GetSize() bytes and answers it.
    virtual const SharedBytes& Build();

    const SharedBytes& bytes() const noexcept { return buffer_; }

protected:
    Request() = default;
    Request(const Request&) = default;
    Request& operator=(const Request&) = default;

    SharedBytes buffer_;
};

} // namespace Diag::Kiv
