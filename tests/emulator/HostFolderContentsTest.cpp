// A mounted phone keeps names and metadata only: file bytes stay in the host files and move through in
// chunks.

#include "HostFolderFixture.h"

#include "emulator/Sidecar.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "platform/com/Implements.h"
#include "text/Utf8.h"

#include <algorithm>

namespace emulator::test {
namespace {

// A stream of `size` bytes of a repeating pattern that are made as they are read, and that keeps
// nothing of what is written to it but the count and a check sum: the caller's side of a large transfer
// without the caller's memory.
class PatternStream : public com::Implements<com::IStream> {
public:
    explicit PatternStream(std::uint64_t size = 0) : size_(size) {}

    static std::uint8_t byteAt(std::uint64_t offset) { return static_cast<std::uint8_t>(offset * 7 + offset / 4099); }

    std::uint64_t written = 0;
    bool writtenMatches = true; // every byte written was the pattern's byte at its offset

    com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override
    {
        const auto n = static_cast<com::ULONG>(std::min<std::uint64_t>(count, size_ - std::min(position_, size_)));
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        for (com::ULONG i = 0; i < n; ++i)
            bytes[i] = byteAt(position_ + i);
        position_ += n;
        *read = n;
        return com::S_OK;
    }
    com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* done) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        for (com::ULONG i = 0; i < count; ++i)
            writtenMatches = writtenMatches && bytes[i] == byteAt(written + i);
        written += count;
        *done = count;
        return com::S_OK;
    }
    com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* at) override
    {
        position_ = static_cast<std::uint64_t>(move.QuadPart) + (origin == com::STREAM_SEEK_SET ? 0 : position_);
        if (at != nullptr)
            at->QuadPart = position_;
        return com::S_OK;
    }
    com::HRESULT SetSize(com::ULARGE_INTEGER) override { return com::E_NOTIMPL; }
    com::HRESULT CopyTo(com::IStream*, com::ULARGE_INTEGER, com::ULARGE_INTEGER*, com::ULARGE_INTEGER*) override
    {
        return com::E_NOTIMPL;
    }
    com::HRESULT Commit(com::DWORD) override { return com::S_OK; }
    com::HRESULT Revert() override { return com::E_NOTIMPL; }
    com::HRESULT LockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT UnlockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT Stat(com::STATSTG*, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT Clone(com::IStream**) override { return com::E_NOTIMPL; }

private:
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// The most memory this process has held since the mark was last reset, in bytes.
std::uint64_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

using HostFolderContentsTest = HostFolderTest;

TEST_F(HostFolderContentsTest, AReadReturnsWhatTheHostFileHoldsWhenTheCallIsMade)
{
    writeText(folder / "a.txt", "as mounted");
    writeText(folder / "item", "item as mounted");
    EntryMetadata item;
    item.mode = mode::kItemFile;
    writeText(folder / Sidecar::kFileName, Sidecar::line(u"item", {EntryKind::ItemFile, item}) + "\n");
    ASSERT_TRUE(emu.mount(folder).empty());
    writeText(folder / "a.txt", "changed on the host"); // behind the mount's back
    writeText(folder / "item", "changed");

    const auto stream = memoryStream();
    EXPECT_EQ(phone::readFile(fileSystem().get(), u"a.txt", stream.get()), 19);
    EXPECT_EQ(rest(*stream), bytes("changed on the host"));
    std::uint8_t buffer[32];
    com::LONG count = sizeof buffer;
    EXPECT_EQ(phone::getItemFile(utility().get(), u"item", count, buffer), com::S_OK);
    EXPECT_EQ(std::string(buffer, buffer + count), "changed");

    // A stream keeps the bytes the file had when it was opened, through a later write.
    com::ComPtr<com::IStream> opened;
    ASSERT_EQ(phone::openFileStream(utility().get(), u"a.txt").as<com::IStream>(opened), com::S_OK);
    phone::writeFile(fileSystem().get(), u"a.txt", true, 0x000100FF, memoryStream(bytes("new")).get());
    EXPECT_EQ(rest(*opened), bytes("changed on the host"));
    EXPECT_EQ(fileText(folder / "a.txt"), "new");
}

TEST_F(HostFolderContentsTest, AHostFileTooLargeForThePhoneIsLeftOutWithItsName)
{
    constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
    struct Case {
        const char* name;
        std::uint64_t size;
        bool kept;
    } cases[] = {
        {"largest.bin", k4GiB - 1, true}, // the largest size a phone file can report
        {"4gib.bin", k4GiB, false},
        {"5gib.bin", 5 * (k4GiB / 4), false},
    };
    for (const Case& c : cases) {
        writeText(folder / c.name, "");
        fs::resize_file(folder / c.name, c.size); // sparse: no disk is taken
    }

    const std::vector<std::string> refused = emu.mount(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (fs::canonical(folder) / c.name).string();
        const bool named = std::any_of(refused.begin(), refused.end(),
                                       [&](const std::string& text) { return text.find(path) != std::string::npos; });
        EXPECT_EQ(named, !c.kept);
        EXPECT_EQ(emu.fileSystem().entry(Lang::Platform::fromUtf8(c.name)).has_value(), c.kept);
    }
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_EQ(phone::getFileInfo(fileSystem().get(), u"largest.bin").size, 0xFFFFFFFFu);
}

TEST_F(HostFolderContentsTest, ALargeFileMovesThroughTheMountInChunks)
{
    constexpr std::uint64_t kSize = 256u << 20;
    constexpr std::uint64_t kAllowedGrowth = 64u << 20; // far below the file: only chunks are ever held
    ASSERT_TRUE(emu.mount(folder).empty());
    const auto fs14 = fileSystem();

    resetPeakResident();
    const std::uint64_t before = peakResidentBytes();
    phone::writeFile(fs14.get(), u"large.bin", false, 0x000100FF, com::make<PatternStream>(kSize).get());
    auto sink = com::make<PatternStream>();
    EXPECT_EQ(static_cast<std::uint64_t>(phone::readFile(fs14.get(), u"large.bin", sink.get())), kSize);
    const std::uint64_t growth = peakResidentBytes() - before;

    EXPECT_EQ(fs::file_size(folder / "large.bin"), kSize);
    EXPECT_EQ(sink->written, kSize);
    EXPECT_TRUE(sink->writtenMatches);
    EXPECT_LT(growth, kAllowedGrowth);
}

} // namespace
} // namespace emulator::test
