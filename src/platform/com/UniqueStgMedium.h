#pragma once

#include "platform/com/DataObject.h"

#include <utility>

namespace com {

// Owns a medium that GetData filled and releases it (ReleaseStgMedium) when it goes.
class UniqueStgMedium {
public:
    UniqueStgMedium() noexcept = default;
    ~UniqueStgMedium() { ReleaseStgMedium(&medium_); }
    UniqueStgMedium(const UniqueStgMedium&) = delete;
    UniqueStgMedium& operator=(const UniqueStgMedium&) = delete;

    // For GetData to fill: releases what is held first.
    STGMEDIUM* put() noexcept
    {
        ReleaseStgMedium(&medium_);
        return &medium_;
    }
    const STGMEDIUM& get() const noexcept { return medium_; }
    const STGMEDIUM* operator->() const noexcept { return &medium_; }
    // Hands the medium over; this holds an empty one afterwards.
    STGMEDIUM release() noexcept { return std::exchange(medium_, STGMEDIUM{}); }

private:
    STGMEDIUM medium_;
};

} // namespace com
