#pragma once

#include "dragdrop/CDragEx.h"
#include "emulator/PhoneEmulator.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "platform/com/Apartment.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/win/ClipboardFormat.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dragdrop::test {

inline std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

using TimeZone = testsupport::TimeZoneScope;

// The file time of a moment counted in seconds from 1970-01-01 00:00:00 UTC.
inline std::uint64_t fileTimeOfUnix(std::int64_t seconds)
{
    return static_cast<std::uint64_t>(seconds + 11'644'473'600) * 10'000'000;
}

inline std::uint64_t ticks(const com::FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline com::CLIPFORMAT formatNamed(const char16_t* name)
{
    return static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(name));
}

inline com::FORMATETC request(const char16_t* formatName, com::DWORD tymed, com::LONG index = -1)
{
    com::FORMATETC format;
    format.cfFormat = formatNamed(formatName);
    format.lindex = index;
    format.tymed = tymed;
    return format;
}

// The bytes of a global block.
inline std::vector<std::uint8_t> blockBytes(com::HGLOBAL block)
{
    const com::LockedBlock locked(block);
    const auto* begin = reinterpret_cast<const std::uint8_t*>(locked.bytes());
    return begin ? std::vector<std::uint8_t>(begin, begin + locked.size()) : std::vector<std::uint8_t>{};
}

// The count and the descriptors of a "FileGroupDescriptorW" block; the block must have room for them.
struct Descriptors {
    std::size_t blockSize = 0;
    com::DWORD count = 0;
    std::vector<shell::FILEDESCRIPTORW> items;
};

inline Descriptors descriptorsOf(com::HGLOBAL block)
{
    const std::vector<std::uint8_t> data = blockBytes(block);
    Descriptors result;
    result.blockSize = data.size();
    if (data.size() < sizeof(com::DWORD))
        return result;
    std::memcpy(&result.count, data.data(), sizeof result.count);
    for (std::size_t i = 0; i < result.count && shell::fileGroupDescriptorSize(i + 1) <= data.size(); ++i) {
        shell::FILEDESCRIPTORW descriptor;
        std::memcpy(&descriptor, data.data() + shell::fileGroupDescriptorSize(i), sizeof descriptor);
        result.items.push_back(descriptor);
    }
    return result;
}

// The whole of a stream from the position it is at.
inline std::vector<std::uint8_t> rest(com::IStream& stream)
{
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[1024];
    com::ULONG read = 0;
    while (stream.Read(chunk, sizeof chunk, &read) == com::S_OK && read != 0)
        data.insert(data.end(), chunk, chunk + read);
    return data;
}

// A medium that releases what it holds when it goes.
struct Medium : com::STGMEDIUM {
    Medium() = default;
    ~Medium() { com::ReleaseStgMedium(this); }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
};

// The emulated phone with the primary file system and utility, and the control's drag source. The phone
// holds dir/a.txt and dir/b.bin with known phone dates. The test thread is in an apartment, as the
// control's user-interface thread is, so that the contents copy can move to a worker.
class DragSourceFixture : public ::testing::Test {
protected:
    static constexpr com::ULONG kDateOfA = 86'400;     // 1980-01-07 00:00 local time
    static constexpr com::ULONG kDateOfB = 3'600 + 30; // 1980-01-06 01:00:30 local time

    DragSourceFixture()
    {
        auto& fs = emu.fileSystem();
        EXPECT_EQ(fs.makeDirectory(u"dir"), emulator::FsError::None);
        putFile(u"dir/a.txt", "alpha", kDateOfA);
        putFile(u"dir/b.bin", std::string_view("b\0\x01\xff" "bytes", 9), kDateOfB);
        com::ComPtr<phone::IPhoneDevice> device;
        EXPECT_EQ(emu.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        fileSystem = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem>();
        utility = phone::getFileSystemObject(device.get(), 18).as<phone::IPhoneFileUtility>();
        EXPECT_TRUE(fileSystem);
        EXPECT_TRUE(utility);
        drag.SetInterfaces(fileSystem, utility);
        emu.callLog().clear();
    }

    void putFile(std::u16string_view path, std::string_view content, com::ULONG phoneTime)
    {
        auto& fs = emu.fileSystem();
        EXPECT_EQ(fs.writeFile(path, true, 0x000100FF, bytes(content)), emulator::FsError::None);
        EXPECT_EQ(fs.setFileInfo(path, 0x000100FF, phoneTime), emulator::FsError::None);
    }

    // Answers through the utility, or through the file system alone.
    void useUtility(bool use) { drag.SetInterfaces(fileSystem, use ? utility : nullptr); }

    void dragFiles(std::initializer_list<std::u16string_view> paths)
    {
        drag.ClearFiles();
        for (std::u16string_view path : paths)
            drag.AddFile(path);
    }

    // The thread's error information's description, taken (and so cleared); null when there is none.
    static std::optional<std::u16string> takeErrorDescription(com::GUID* guid = nullptr)
    {
        com::ComPtr<com::IErrorInfo> info;
        if (com::GetErrorInfo(0, info.put()) != com::S_OK || !info)
            return std::nullopt;
        com::Bstr description;
        EXPECT_EQ(info->GetDescription(description.put()), com::S_OK);
        if (guid) {
            EXPECT_EQ(info->GetGUID(guid), com::S_OK);
        }
        return description.str();
    }

    TimeZone zone{"EST5"}; // five hours behind UTC all year
    com::Apartment apartment;
    emulator::PhoneEmulator emu;
    com::ComPtr<phone::IPhoneFileSystem> fileSystem;
    com::ComPtr<phone::IPhoneFileUtility> utility;
    CDragEx drag;
};

// The phone's epoch, 1980-01-06 00:00 local time, as seconds from 1970 UTC in the fixture's zone.
inline constexpr std::int64_t kPhoneEpochInZone = 315'964'800 + 5 * 3'600;

} // namespace dragdrop::test
