#pragma once

#include "phone/PhoneFileAttributes.h"

#include <cstdint>
#include <string_view>

namespace operations {

class OperationServices;

// Sends a file's attributes and phone time to the phone in one call, switching the phone offline first
// when the options ask for it. False when the offline command or the phone refused; the person has been
// told.
bool ApplyFileProperties(OperationServices& control, std::u16string_view path,
    const phone::PhoneFileAttributes& attributes, std::uint32_t phoneTime);

} // namespace operations
