#include "operations/CancellableStream.h"

#include "operations/LocalFileStream.h"
#include "phone/TransferCancel.h"
#include "platform/com/IAgileObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace operations {
namespace {

// The stream a cancellable transfer moves a whole file through: until the cancel it is the memory stream
// itself; after it the phone's next read, write or copy is refused with E_ABORT, and only that says
// cancelled().
TEST(CancellableStreamTest, TheCallAfterTheCancelIsRefusedAndTheOnesBeforeGoThrough)
{
    const com::ComPtr<com::IStream> memory = makeMemoryStream();
    ASSERT_TRUE(memory);
    const auto cancel = std::make_shared<phone::TransferCancel>();
    const auto stream = com::make<CancellableStream>(memory, cancel);
    EXPECT_TRUE(com::isAgile(static_cast<com::IStream*>(stream.get()))) << "the worker would get a proxy to a thread that waits";

    com::ULONG moved = 0;
    EXPECT_EQ(stream->Write("abcdef", 6, &moved), com::S_OK);
    EXPECT_EQ(moved, 6u);
    com::STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, com::STATFLAG_NONAME), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 6u) << "the phone reads a file to the size the stream tells";
    EXPECT_EQ(stream->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    char bytes[3] = {};
    EXPECT_EQ(stream->Read(bytes, 3, &moved), com::S_OK);
    EXPECT_EQ(std::string(bytes, 3), "abc");
    EXPECT_FALSE(stream->cancelled());

    cancel->request();
    EXPECT_EQ(stream->Read(bytes, 3, &moved), com::E_ABORT);
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(stream->Write("ghi", 3, &moved), com::E_ABORT);
    EXPECT_EQ(moved, 0u);
    const com::ComPtr<com::IStream> other = makeMemoryStream();
    com::ULARGE_INTEGER read{};
    com::ULARGE_INTEGER written{};
    EXPECT_EQ(stream->CopyTo(other.get(), com::ULARGE_INTEGER{3}, &read, &written), com::E_ABORT);
    EXPECT_EQ(written.QuadPart, 0u);
    EXPECT_TRUE(stream->cancelled());
    // The memory stream itself has what came before the cancel and nothing after it.
    EXPECT_EQ(memory->Stat(&stat, com::STATFLAG_NONAME), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 6u);
}

} // namespace
} // namespace operations
