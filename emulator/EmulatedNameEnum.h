#pragma once

#include "ListedNames.h"
#include "PhoneCore.h"

#include "phone/IPhoneNameEnum.h"
#include "PhoneObject.h"

#include <memory>
#include <mutex>
#include <string>

namespace emulator {

// The names of one listing, taken when the listing was asked for.
class EmulatedNameEnum : public PhoneObject<phone::IPhoneNameEnum> {
public:
    EmulatedNameEnum(std::shared_ptr<PhoneCore> core, std::u16string directory, ListedNames names);

    com::HRESULT Next(com::LONG count, com::BSTR* name, com::LONG* fetched) override;

private:
    std::shared_ptr<PhoneCore> core_;
    std::u16string directory_; // lets a fault rule aim at the listing of one directory
    ListedNames names_;
    std::mutex mutex_;
    std::size_t next_ = 0;
};

} // namespace emulator
