/*
 * Answers calls on the phone by running them through PhoneCore::call, which gets an object name,
 * the method, the arguments as text and a body that does the work. Bodies that return something
 * check their output pointer first, then take startup values or diagnostic answers from the core.
 * GetFileSystemObject instead builds a new object that shares the core, so it works on the same
 * phone state. Diagnostic requests go under the name "diag" and the rest under "device", which
 * lets fault rules tell them apart.
 */
#include "EmulatedPhoneDevice.h"

#include "BareObject.h"
#include "EmulatedFileSystem.h"
#include "EmulatedFileUtility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace emulator {

namespace {

// The bytes 10, 255 and 1 become "0A FF 01"; a length of 0 gives an empty text.
std::string hexBytes(const com::BYTE* bytes, com::ULONG length)
{
    std::string text;
    text.reserve(length * 3);
    // Holds the longest piece written below: a space, two digits and the closing zero.
    char pair[4];
    for (com::ULONG i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += pair;
    }
    return text;
}

} // namespace

// The base class is built first and still needs *core, so the pointer is moved into core_ only
// after that.
EmulatedPhoneDevice::EmulatedPhoneDevice(std::shared_ptr<PhoneCore> core) : PhoneObject(*core), core_(std::move(core))
{
}

com::HRESULT EmulatedPhoneDevice::GetFileSystemObject(com::LONG id, com::LONG reserved, com::IUnknown** object)
{
    return core_->call("device", "GetFileSystemObject", {std::to_string(id), std::to_string(reserved)}, std::nullopt,
                       [&]() -> com::HRESULT {
                           if (object == nullptr)
                               return com::E_POINTER;
                           *object = nullptr;
                           const bool fileSystem = id == 14 || id == 20;
                           if (!fileSystem && id != 18 && id != 19)
                               return com::E_INVALIDARG;
                           // The ids pair up crosswise: 14 and 18 are the file system and utility
                           // of the primary set, 20 and 19 those of the alternate one.
                           const FileSystemSlot slot =
                               id == 14 || id == 18 ? FileSystemSlot::Primary : FileSystemSlot::Alternate;
                           const FileSystemOptions options = core_->fileSystemOptions(slot);
                           // An absent file system takes its utility with it: id 18 then fails
                           // just as id 14 does.
                           if (options.presence == Presence::Absent)
                               return kUnsupportedSubsystem;
                           // detach() passes the new object's reference on to the caller. A
                           // missing utility is no error: the call succeeds with a BareObject in
                           // its place.
                           if (fileSystem)
                               *object = static_cast<phone::IPhoneFileSystem2*>(
                                   com::make<EmulatedFileSystem>(core_, slot).detach());
                           else if (options.utilityPresent)
                               *object = static_cast<phone::IPhoneFileUtility*>(
                                   com::make<EmulatedFileUtility>(core_, slot).detach());
                           else
                               *object = com::make<BareObject>(*core_).detach();
                           return com::S_OK;
                       });
}

com::HRESULT EmulatedPhoneDevice::ReadStartupValueA(com::LONG* value)
{
    return core_->call("device", "ReadStartupValueA", {}, std::nullopt, [&]() -> com::HRESULT {
        if (value == nullptr)
            return com::E_POINTER;
        *value = core_->options().startupValueA;
        return com::S_OK;
    });
}

com::HRESULT EmulatedPhoneDevice::ReadStartupValueB(com::LONG* value)
{
    return core_->call("device", "ReadStartupValueB", {}, std::nullopt, [&]() -> com::HRESULT {
        if (value == nullptr)
            return com::E_POINTER;
        *value = core_->options().startupValueB;
        return com::S_OK;
    });
}

com::HRESULT EmulatedPhoneDevice::SendPhoneCommand(com::LONG command, com::LONG argument1, com::LONG argument2)
{
    // Only the command reaches the core's handler; the two arguments go no further than the text
    // given to call.
    return core_->call("device", "SendPhoneCommand",
                       {std::to_string(command), std::to_string(argument1), std::to_string(argument2)}, std::nullopt,
                       [&] { return core_->command(command); });
}

com::HRESULT EmulatedPhoneDevice::SendRequest(com::ULONG requestLength, const com::BYTE* request, com::LONG flags,
                                              com::LONG reserved, com::ULONG timeoutMs, com::ULONG* responseLength,
                                              com::BYTE* response)
{
    // These texts are built before the body has checked any pointer, so null is handled here. The
    // capacity is read now because the body later overwrites it.
    const std::string requestText = request ? hexBytes(request, requestLength) : "null";
    const std::string capacity = responseLength ? std::to_string(*responseLength) : "null";
    return core_->call("diag", "SendRequest",
                       {std::to_string(requestLength), requestText, std::to_string(flags), std::to_string(reserved),
                        std::to_string(timeoutMs), capacity},
                       std::nullopt, [&]() -> com::HRESULT {
                           // A null buffer is accepted when its length is 0, so a caller may send
                           // an empty request or offer no room for an answer.
                           if ((request == nullptr && requestLength != 0) || responseLength == nullptr ||
                               (response == nullptr && *responseLength != 0))
                               return com::E_POINTER;
                           std::vector<std::uint8_t> answer;
                           const com::HRESULT hr = core_->diagnostic({request, requestLength}, answer);
                           if (com::FAILED(hr)) {
                               *responseLength = 0;
                               return hr;
                           }
                           // An answer longer than the buffer is cut: 10 bytes with room for 4
                           // deliver 4, report 4 and still return S_OK.
                           const auto delivered = static_cast<com::ULONG>(std::min<std::size_t>(answer.size(), *responseLength));
                           if (delivered != 0)
                               std::memcpy(response, answer.data(), delivered);
                           *responseLength = delivered;
                           return com::S_OK;
                       });
}

} // namespace emulator
