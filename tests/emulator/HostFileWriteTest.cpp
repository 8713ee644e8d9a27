// A write to a mounted phone asks the host for room for the bytes the stream announces, and keeps none
// of it past the bytes that came.
#include "HostFolderFixture.h"

#include "phone/PhoneFileSystemCalls.h"
#include "platform/com/Implements.h"

#include <sys/stat.h>

namespace emulator::test {
namespace {

using HostFileWriteTest = HostFolderTest;

// A memory stream whose Stat announces more bytes than its reads give.
class OverstatingStream : public com::Implements<com::IStream> {
public:
    // What reads give and what Stat claims are set apart here, and nothing ties them together: the
    // test pairs 10 bytes with a claim of 8 MiB.
    OverstatingStream(const std::vector<std::uint8_t>& data, std::uint64_t announced)
        : inner_(memoryStream(data)), announced_(announced)
    {
    }

    com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override
    {
        return inner_->Read(buffer, count, read);
    }
    com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* written) override
    {
        return inner_->Write(buffer, count, written);
    }
    com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* at) override
    {
        return inner_->Seek(move, origin, at);
    }
    com::HRESULT SetSize(com::ULARGE_INTEGER size) override { return inner_->SetSize(size); }
    com::HRESULT CopyTo(com::IStream* to, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                        com::ULARGE_INTEGER* written) override
    {
        return inner_->CopyTo(to, count, read, written);
    }
    com::HRESULT Commit(com::DWORD flags) override { return inner_->Commit(flags); }
    com::HRESULT Revert() override { return inner_->Revert(); }
    com::HRESULT LockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT UnlockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    // The inner stream fills the structure first, so only the size is false. If it fails, its
    // error is passed on and the structure is left as it is.
    com::HRESULT Stat(com::STATSTG* stat, com::DWORD flags) override
    {
        const com::HRESULT hr = inner_->Stat(stat, flags);
        if (com::SUCCEEDED(hr))
            stat->cbSize.QuadPart = announced_;
        return hr;
    }
    // The clone is the inner stream's own, so its Stat does not go through the override above.
    com::HRESULT Clone(com::IStream** clone) override { return inner_->Clone(clone); }

private:
    com::ComPtr<com::IStream> inner_;
    std::uint64_t announced_;
};

// Measures disk space rather than length, because room reserved past the end of a file need not
// show in its size or text. If stat fails, the test is marked as failed and the zeroed structure
// gives 0.
std::uint64_t allocatedBytes(const fs::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    // Linux counts st_blocks in units of 512 bytes whatever the file system's block size: 8 blocks
    // are 4096 bytes.
    return static_cast<std::uint64_t>(status.st_blocks) * 512;
}

TEST_F(HostFileWriteTest, TheHostFileHoldsTheBytesThatCameAndNoRoomPastThem)
{
    constexpr std::uint64_t kAnnounced = std::uint64_t{8} << 20;
    ASSERT_TRUE(emu.mount(folder).empty());
    const auto fs14 = fileSystem();

    phone::writeFile(fs14.get(), u"short.bin", false, 0x000100FF,
                     com::make<OverstatingStream>(bytes("0123456789"), kAnnounced).get());
    EXPECT_EQ(fileText(folder / "short.bin"), "0123456789");
    // Ten bytes need very little room, while keeping what was announced would take 8 MiB. The 1
    // MiB bound lies well between, so the file system's block size does not matter.
    EXPECT_LT(allocatedBytes(folder / "short.bin"), std::uint64_t{1} << 20);

    // The counterpart: 3 MiB from a stream without the wrapper must arrive complete, so giving
    // back room may not cost real bytes.
    const std::vector<std::uint8_t> whole = pattern(3 << 20);
    phone::writeFile(fs14.get(), u"whole.bin", false, 0x000100FF, memoryStream(whole).get());
    EXPECT_EQ(fileText(folder / "whole.bin"), std::string(whole.begin(), whole.end()));
    FileBytes read;
    ASSERT_EQ(emu.fileSystem().readFile(u"short.bin", read), FsError::None);
    EXPECT_EQ(*read, bytes("0123456789"));
}

} // namespace
} // namespace emulator::test
