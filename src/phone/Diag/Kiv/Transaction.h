#pragma once

#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "phone/PhoneCall.h"
#include "phone/PhoneDiagChannelCalls.h"
#include "platform/com/ComPtr.h"

#include <cstdint>

namespace Diag::Kiv {

// One request to the phone's diagnostic channel and its answer.
template <class Command, class Response>
class Transaction {
public:
    // A phone object without the diagnostic channel leaves the channel empty: Execute then fails.
    Transaction(const com::ComPtr<phone::IPhoneDevice>& phone, std::uint8_t subsystemId, std::uint32_t timeoutMs)
        : timeoutMs_(timeoutMs), command_(subsystemId)
    {
        const com::HRESULT hr = phone.as(channel_);
        if (hr != com::E_NOINTERFACE)
            phone::checked(hr);
    }

    virtual ~Transaction() = default;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Command& command() noexcept { return command_; }
    const Response& response() const noexcept { return response_; }

    // Sends the command and receives the answer into the response, never more than it holds. A failure,
    // also an empty channel (E_POINTER), raises _com_error.
    void Execute()
    {
        if (!channel_)
            com::_com_issue_error(com::E_POINTER);
        const com::BYTE* request = command_.Build().data();
        const std::uint32_t length = command_.GetSize();
        (void)phone::sendRequest(channel_.get(), request, length, timeoutMs_, response_.data(), Response::size());
    }

private:
    com::ComPtr<phone::IPhoneDiagChannel> channel_;
    std::uint32_t timeoutMs_;
    Command command_;
    Response response_;
};

} // namespace Diag::Kiv
