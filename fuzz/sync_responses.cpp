// The file-system sync against a phone whose answers are the input: a path, then one answer per request
// (result, bytes, reported length), and the phone is gone when the input ends. Whatever the phone
// answers, the sync must end, show nothing, send each request in its layout (the token of the first
// answer echoed in every status request), and poll exactly until an answer's status byte is 1 or a
// request fails; answers shorter than the status byte read as still running.
//
// Input: options (bit 0: sync, bit 1: wait for it, bit 2: the phone has no diagnostic channel), the file
// subsystem id (two bytes), the path (TextInput.h) ended by 0xFF, then each answer: a control byte (bits
// 0-1: S_OK, S_FALSE, E_FAIL or 0x800420CA; bit 2: the phone reports a longer answer than it wrote), the
// number of bytes it writes (at most the room it is given) and those bytes.
#include "support/ByteReader.h"
#include "support/Check.h"
#include "support/Show.h"
#include "support/TextInput.h"

#include "phone/ControlServices.h"
#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "phone/OptionMask.h"
#include "phone/SyncFileSystem.h"
#include "platform/com/HResult.h"
#include "platform/com/Implements.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using fuzz::show;
using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;
using Bytes = std::vector<com::BYTE>;

constexpr std::array<com::HRESULT, 4> answerResults = {com::S_OK, com::S_FALSE, com::E_FAIL,
                                                       static_cast<com::HRESULT>(0x800420CAu)};

struct Exchange {
    Bytes request;
    com::LONG flags;
    com::LONG reserved;
    com::ULONG timeoutMs;
    com::ULONG room;
    com::HRESULT result;
    Bytes written;
};

// The phone: its diagnostic channel answers from the input and keeps every exchange.
class ScriptedPhone : public com::Implements<phone::IPhoneDevice, phone::IPhoneDiagChannel> {
public:
    ScriptedPhone(fuzz::ByteReader answers, bool hasChannel) : answers_(answers), hasChannel_(hasChannel) {}

    const std::vector<Exchange>& exchanges() const noexcept { return exchanges_; }

    [[nodiscard]] com::HRESULT QueryInterface(const com::IID& iid, void** object) override
    {
        if (!hasChannel_ && iid == phone::IPhoneDiagChannel::iid) {
            *object = nullptr;
            return com::E_NOINTERFACE;
        }
        return Implements::QueryInterface(iid, object);
    }

    [[nodiscard]] com::HRESULT SendRequest(com::ULONG requestLength, const com::BYTE* request, com::LONG flags,
                                           com::LONG reserved, com::ULONG timeoutMs, com::ULONG* responseLength,
                                           com::BYTE* response) override
    {
        Exchange& exchange = exchanges_.emplace_back();
        exchange.request.assign(request, request + requestLength);
        exchange.flags = flags;
        exchange.reserved = reserved;
        exchange.timeoutMs = timeoutMs;
        exchange.room = *responseLength;
        if (answers_.empty()) {
            exchange.result = com::E_FAIL; // the phone is gone
            return exchange.result;
        }
        const std::uint8_t control = answers_.byte();
        exchange.result = answerResults[control & 3];
        const std::string_view bytes = answers_.bytes(std::min<std::size_t>(answers_.byte(), *responseLength));
        exchange.written.assign(bytes.begin(), bytes.end());
        std::copy(bytes.begin(), bytes.end(), response);
        *responseLength = (control & 4) ? 0xFFFFFFFF : static_cast<com::ULONG>(bytes.size());
        return exchange.result;
    }

    // The phone's other methods are never called by a sync.
    [[nodiscard]] com::HRESULT Reserved3() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved4() override { return unexpected(); }
    [[nodiscard]] com::HRESULT GetFileSystemObject(com::LONG, com::LONG, com::IUnknown**) override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved6() override { return unexpected(); }
    [[nodiscard]] com::HRESULT ReadStartupValueA(com::LONG*) override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved8() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved9() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved10() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved11() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved12() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved13() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved14() override { return unexpected(); }
    [[nodiscard]] com::HRESULT SendPhoneCommand(com::LONG, com::LONG, com::LONG) override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved16() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved17() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved18() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved19() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved20() override { return unexpected(); }
    [[nodiscard]] com::HRESULT Reserved21() override { return unexpected(); }
    [[nodiscard]] com::HRESULT ReadStartupValueB(com::LONG*) override { return unexpected(); }
    // The channel's reserved slots 3 and 4 share their names, and these overrides, with the phone's.
    [[nodiscard]] com::HRESULT Reserved5() override { return unexpected(); }

private:
    static com::HRESULT unexpected() { FUZZ_FAIL("a sync calls only SendRequest", "another phone method was called"); }

    fuzz::ByteReader answers_;
    bool hasChannel_;
    std::vector<Exchange> exchanges_;
};

// The control as the sync sees it; the sync must never show or raise anything.
class SyncingControl : public phone::ControlServices {
public:
    SyncingControl(com::ComPtr<phone::IPhoneDevice> phone, com::LONG optionMask)
        : phone_(std::move(phone)), optionMask_(optionMask)
    {
    }

    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return phone_; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override { return {}; }
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override { return {}; }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return optionMask_; }
    bool writeAllowed(bool) override { FUZZ_FAIL("a sync asks nothing", "writeAllowed"); }
    void raiseDebugMessage(const std::u16string& text) override
    {
        FUZZ_FAIL("a sync's failures are silent", "DebugMessage " + show(text));
    }
    desktop::Desktop& desktop() override { FUZZ_FAIL("a sync shows nothing", "desktop()"); }

private:
    com::ComPtr<phone::IPhoneDevice> phone_;
    com::LONG optionMask_;
};

std::uint32_t readUint32(const Bytes& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(at + i < bytes.size() ? bytes[at + i] : 0) << (8 * i);
    return value;
}

std::uint16_t sequenceOf(const Bytes& request) { return static_cast<std::uint16_t>(request[4] | request[5] << 8); }

// The request in its layout: command code, subsystem, subsystem command, a sequence number, the token
// (status requests), the path bytes and a NUL.
void checkRequest(const Exchange& exchange, std::uint16_t subsystemCommand, std::uint8_t subsystem,
                  const std::uint32_t* token, const std::string& path)
{
    const Bytes& request = exchange.request;
    const std::size_t fixed = token ? 10 : 6;
    const std::string seen = "request " + show(std::string_view(reinterpret_cast<const char*>(request.data()), request.size()));
    FUZZ_CHECK(request.size() == fixed + path.size() + 1, seen);
    FUZZ_CHECK(request[0] == 0x4B && request[1] == subsystem && request[2] == (subsystemCommand & 0xFF) &&
                   request[3] == subsystemCommand >> 8,
               seen);
    if (token)
        FUZZ_CHECK(readUint32(request, 6) == *token, seen + " does not echo the token " + std::to_string(*token));
    FUZZ_CHECK(std::equal(path.begin(), path.end(), request.begin() + fixed,
                          [](char byte, com::BYTE sent) { return static_cast<com::BYTE>(byte) == sent; }) &&
                   request.back() == 0,
               seen + " does not carry " + show(path));
    FUZZ_CHECK(exchange.flags == 1 && exchange.reserved == 0 && exchange.timeoutMs == 2000, seen);
    FUZZ_CHECK(exchange.room == (token ? 11u : 14u), seen + " offered " + std::to_string(exchange.room) + " bytes");
}

PhonePath pathFrom(const std::u16string& text)
{
    try {
        return PhonePath(text);
    } catch (const std::exception&) {
        return PhonePath(); // the path target checks refusals; here a refused path syncs the root
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader input(data, size);
    const std::uint8_t options = input.byte();
    const auto fileSubsystemId = static_cast<com::LONG>(input.number(2));
    const std::uint8_t subsystem = static_cast<std::uint8_t>(fileSubsystemId & 0xFF);
    const std::string_view rest = input.rest();
    const std::size_t pathEnd = std::min(rest.find('\xFF'), rest.size());
    const auto* pathBytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    const PhonePath path = pathFrom(fuzz::textsFrom(pathBytes, pathEnd).front());
    const fuzz::ByteReader answers(pathBytes + std::min(pathEnd + 1, rest.size()), rest.size() - std::min(pathEnd + 1, rest.size()));

    const bool sync = options & 1;
    const bool wait = options & 2;
    const bool hasChannel = !(options & 4);
    com::ComPtr<ScriptedPhone> phone = com::make<ScriptedPhone>(answers, hasChannel);
    com::LONG optionMask = (sync ? phone::options::kSyncAfterWrites : 0) | (wait ? phone::options::kWaitForSync : 0);
    SyncingControl control(com::ComPtr<phone::IPhoneDevice>(phone), optionMask);
    phone::SyncFileSystem(control, fileSubsystemId, path);

    const std::vector<Exchange>& exchanges = phone->exchanges();
    if (!sync || !hasChannel) {
        FUZZ_CHECK(exchanges.empty(), std::to_string(exchanges.size()) + " requests sent");
        return 0;
    }

    // The path from the root, in the code page's bytes.
    const std::u16string text = path.str().empty()         ? u"/"
                                : path.str().front() != u'/' ? pathFrom(u"/" + path.str()).str()
                                                             : path.str();
    const std::string pathBytesSent = Lang::Platform::toWindows1252(text);

    FUZZ_CHECK(!exchanges.empty(), "no sync request");
    checkRequest(exchanges[0], 0x0030, subsystem, nullptr, pathBytesSent);
    std::size_t expected = 1;
    if (wait && com::SUCCEEDED(exchanges[0].result)) {
        const std::uint32_t token = readUint32(exchanges[0].written, 6);
        for (std::size_t i = 1;; ++i) {
            FUZZ_CHECK(i < exchanges.size(), "polling stopped after " + std::to_string(i - 1) + " status requests");
            checkRequest(exchanges[i], 0x0031, subsystem, &token, pathBytesSent);
            if (i > 1)
                FUZZ_CHECK(sequenceOf(exchanges[i].request) == static_cast<std::uint16_t>(sequenceOf(exchanges[i - 1].request) + 1),
                           "status request " + std::to_string(i) + " skipped a sequence number");
            const Exchange& poll = exchanges[i];
            const bool complete = poll.written.size() > 6 && poll.written[6] == 1;
            if (!com::SUCCEEDED(poll.result) || complete) {
                expected = i + 1;
                break;
            }
        }
    }
    FUZZ_CHECK(exchanges.size() == expected,
               std::to_string(exchanges.size()) + " requests sent, " + std::to_string(expected) + " due");
    return 0;
}
