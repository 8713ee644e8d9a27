#pragma once

#include "PhoneCore.h"

#include "phone/IPhoneNameEnum.h"
#include "PhoneObject.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace emulator {

// The names of one listing, taken when the listing was asked for.
class EmulatedNameEnum : public PhoneObject<phone::IPhoneNameEnum> {
public:
    EmulatedNameEnum(std::shared_ptr<PhoneCore> core, std::u16string directory, std::vector<std::u16string> names);

    com::HRESULT Next(com::LONG count, com::BSTR* name, com::LONG* fetched) override;

private:
    std::shared_ptr<PhoneCore> core_;
    std::u16string directory_; // lets a fault rule aim at the listing of one directory
    std::vector<std::u16string> names_;
    std::mutex mutex_;
    std::size_t next_ = 0;
};

} // namespace emulator
