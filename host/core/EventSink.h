#pragma once

#include "control/KIVExpIds.h"
#include "platform/com/Implements.h"

#include <string>
#include <vector>

namespace host {

// The host's sink for _DKIVExpEvents: every event in the order raised, one line each, as
// "AllowedOperations 0x143" or "DebugMessage <text>" (line breaks in the text written as \n).
class EventSink final : public com::Implements<control::_DKIVExpEvents> {
public:
    [[nodiscard]] com::HRESULT GetTypeInfoCount(com::UINT* count) override;
    [[nodiscard]] com::HRESULT GetTypeInfo(com::UINT index, com::LCID locale, com::ITypeInfo** typeInfo) override;
    [[nodiscard]] com::HRESULT GetIDsOfNames(const com::IID& reserved, const char16_t* const* names, com::UINT count,
                                             com::LCID locale, com::DISPID* ids) override;
    [[nodiscard]] com::HRESULT Invoke(com::DISPID member, const com::IID& reserved, com::LCID locale, com::WORD flags,
                                      com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                                      com::UINT* argumentError) override;

    const std::vector<std::string>& events() const noexcept { return events_; }

private:
    std::vector<std::string> events_;
};

} // namespace host
