#pragma once

#include "platform/com/HResult.h"

namespace com {

// Enters the calling thread into its own apartment. S_OK the first time, S_FALSE when the thread is
// already in one; every successful call needs its CoUninitialize. `reserved` must be null.
[[nodiscard]] HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// Whether the calling thread is in an apartment: marshalling needs one on both sides.
[[nodiscard]] bool isApartmentInitialized();

// Keeps the calling thread in an apartment for the lifetime of the object.
class Apartment {
public:
    Apartment() : result_(CoInitialize(nullptr)) {}
    ~Apartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    HRESULT result() const noexcept { return result_; }

private:
    HRESULT result_;
};

} // namespace com
