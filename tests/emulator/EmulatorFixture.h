/*
 * Gives the emulator tests a shared base: an emulated phone with a fixed clock, access to its
 * objects by id, and helpers for streams, test data and error codes. SetUp obtains the device
 * object, and fileSystem and utility ask that device for theirs, so a derived SetUp must call the
 * base one before using them. The phone call wrappers report failure by throwing com::_com_error,
 * which raised turns into an HRESULT that a test can compare.
 */
#pragma once

#include "emulator/PhoneEmulator.h"
#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileSystem3.h"
#include "phone/IPhoneFileUtility.h"
#include "phone/PhoneDeviceCalls.h"
#include "platform/com/ComError.h"
#include "platform/com/Stream.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace emulator::test {

inline std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::vector<std::uint8_t> pattern(std::size_t size)
{
    std::vector<std::uint8_t> data(size);
    // i * 7 alone would repeat after 256 bytes; adding i / 251 makes neighbouring blocks differ,
    // so a misplaced one is noticed. Byte 0 is 0, while byte 256 is 1792 + 1, cut to 1.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return data;
}

inline com::HRESULT phoneFailure(int code) { return failureHResult(code); }

// The HRESULT a wrapper call raised, or S_OK when it raised nothing.
template <class Call>
com::HRESULT raised(Call call)
{
    try {
        call();
    } catch (const com::_com_error& error) {
        return error.Error();
    }
    return com::S_OK;
}

// Leaves the position after the written data, so a caller that wants to read the data must seek
// back first.
inline com::ComPtr<com::IStream> memoryStream(const std::vector<std::uint8_t>& data = {})
{
    com::ComPtr<com::IStream> stream;
    EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
    com::ULONG written = 0;
    if (!data.empty()) {
        EXPECT_EQ(stream->Write(data.data(), static_cast<com::ULONG>(data.size()), &written), com::S_OK);
    }
    return stream;
}

inline std::uint64_t position(com::IStream& stream)
{
    com::ULARGE_INTEGER at;
    EXPECT_EQ(stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_CUR, &at), com::S_OK);
    return at.QuadPart;
}

// Everything from the stream's position to its end.
inline std::vector<std::uint8_t> rest(com::IStream& stream)
{
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[1000];
    com::ULONG read = 0;
    while (stream.Read(chunk, sizeof chunk, &read) == com::S_OK && read != 0)
        data.insert(data.end(), chunk, chunk + read);
    return data;
}

// A phone with both file systems and the device's objects at hand.
class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        emu.clock().setFixed(1'200'000'000);
        ASSERT_EQ(emu.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
    }

    // Id 14 is the primary file system and 20 the alternate one.
    com::ComPtr<phone::IPhoneFileSystem2> fileSystem(com::LONG id = 14)
    {
        com::ComPtr<phone::IPhoneFileSystem2> result;
        EXPECT_EQ(phone::getFileSystemObject(device.get(), id).as<phone::IPhoneFileSystem2>(result), com::S_OK);
        return result;
    }

    // Id 18 goes with the primary file system and 19 with the alternate one.
    com::ComPtr<phone::IPhoneFileUtility> utility(com::LONG id = 18)
    {
        com::ComPtr<phone::IPhoneFileUtility> result;
        EXPECT_EQ(phone::getFileSystemObject(device.get(), id).as<phone::IPhoneFileUtility>(result), com::S_OK);
        return result;
    }

    void changeOptions(auto change)
    {
        PhoneOptions options = emu.options();
        change(options);
        emu.setOptions(options);
    }

    // Declared before device, so that device is released while the emulator still exists.
    PhoneEmulator emu;
    com::ComPtr<phone::IPhoneDevice> device;
};

} // namespace emulator::test
