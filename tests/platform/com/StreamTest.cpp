/*
 * Checks the memory stream that CreateStreamOnHGlobal puts over a global memory block: reading,
 * writing, seeking, resizing, copying, cloning, and ownership of the block. The helpers wrap the
 * calls that should succeed and check their results, so the tests can speak in strings and
 * positions; failing calls are made directly on the stream. Each stream has its own position,
 * while clones share the bytes, and several tests depend on where the previous call left that
 * position.
 */
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

using namespace std::string_literals;

namespace {

com::ComPtr<com::IStream> newStream()
{
    // A null handle makes the stream allocate its own block, and the 1 has that block freed with
    // the stream.
    com::ComPtr<com::IStream> stream;
    EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
    return stream;
}

// Fatal assertions need a function returning void, so this helper returns nothing. A failure
// leaves only this helper, not the calling test.
void write(com::IStream* stream, const std::string& bytes)
{
    com::ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<com::ULONG>(bytes.size()), &written), com::S_OK);
    ASSERT_EQ(written, bytes.size());
}

std::string read(com::IStream* stream, com::ULONG count)
{
    // The string is cut to the count the stream reports, so a short read gives a shorter result.
    // The odd starting count makes a Read that never sets it stand out.
    std::string bytes(count, '?');
    com::ULONG got = 12345;
    EXPECT_EQ(stream->Read(bytes.data(), count, &got), com::S_OK);
    bytes.resize(got);
    return bytes;
}

std::uint64_t seek(com::IStream* stream, std::int64_t move, com::DWORD origin = com::STREAM_SEEK_SET)
{
    com::ULARGE_INTEGER position;
    EXPECT_EQ(stream->Seek(com::LARGE_INTEGER{move}, origin, &position), com::S_OK);
    return position.QuadPart;
}

std::uint64_t size(com::IStream* stream)
{
    com::STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, com::STATFLAG_NONAME), com::S_OK);
    return stat.cbSize.QuadPart;
}

std::string contents(com::IStream* stream)
{
    // Moving by 0 from the current position only asks where the stream stands. It is restored at
    // the end, so a test can look at the contents midway without disturbing later reads and
    // writes.
    const std::uint64_t position = seek(stream, 0, com::STREAM_SEEK_CUR);
    seek(stream, 0);
    std::string bytes = read(stream, static_cast<com::ULONG>(size(stream)));
    seek(stream, static_cast<std::int64_t>(position));
    return bytes;
}

TEST(StreamTest, ReadsWhatWasWritten)
{
    auto stream = newStream();
    write(stream.get(), "hello");
    EXPECT_EQ(read(stream.get(), 4), ""); // at the end: a short read is still S_OK
    EXPECT_EQ(seek(stream.get(), 0), 0u);
    EXPECT_EQ(read(stream.get(), 3), "hel");
    EXPECT_EQ(read(stream.get(), 10), "lo");
}

TEST(StreamTest, WritingPastTheEndGrowsWithZeros)
{
    auto stream = newStream();
    write(stream.get(), "ab");
    EXPECT_EQ(seek(stream.get(), 5), 5u);
    EXPECT_EQ(size(stream.get()), 2u); // seeking alone does not grow
    EXPECT_EQ(read(stream.get(), 1), "");
    // Writing one byte at position 5 of a 2-byte stream fills bytes 2 to 4 with zeros and makes
    // the size 6.
    write(stream.get(), "c");
    EXPECT_EQ(size(stream.get()), 6u);
    // The s suffix keeps the embedded zeros; a plain literal would be compared only up to "ab".
    EXPECT_EQ(contents(stream.get()), "ab\0\0\0c"s);
}

TEST(StreamTest, SeekOrigins)
{
    struct Case {
        const char* name;
        com::DWORD origin;
        std::int64_t move;
        com::HRESULT result;
        std::uint64_t position; // afterwards; the stream starts at 4 of 10
    };
    // Offsets are added to 0, 4 or 10 depending on the origin: 100 past the end gives 110, which
    // is allowed, while 5 back from 4 would give -1 and is refused. The last case would overflow a
    // signed 64-bit sum.
    const Case cases[] = {
        {"set", com::STREAM_SEEK_SET, 7, com::S_OK, 7},
        {"current forward", com::STREAM_SEEK_CUR, 3, com::S_OK, 7},
        {"current back", com::STREAM_SEEK_CUR, -4, com::S_OK, 0},
        {"end back", com::STREAM_SEEK_END, -1, com::S_OK, 9},
        {"end forward", com::STREAM_SEEK_END, 100, com::S_OK, 110},
        {"before the start", com::STREAM_SEEK_CUR, -5, com::STG_E_INVALIDFUNCTION, 4},
        {"negative absolute", com::STREAM_SEEK_SET, -1, com::STG_E_INVALIDFUNCTION, 4},
        {"unknown origin", 3, 0, com::STG_E_INVALIDFUNCTION, 4},
        // Stream sizes stay within 32 bits.
        {"beyond 32 bits", com::STREAM_SEEK_SET, std::int64_t{1} << 32, com::STG_E_INVALIDFUNCTION, 4},
        {"huge", com::STREAM_SEEK_END, INT64_MAX, com::STG_E_INVALIDFUNCTION, 4},
    };
    for (const Case& c : cases) {
        auto stream = newStream();
        write(stream.get(), "0123456789");
        seek(stream.get(), 4);
        com::ULARGE_INTEGER position{999};
        EXPECT_EQ(stream->Seek(com::LARGE_INTEGER{c.move}, c.origin, &position), c.result) << c.name;
        // Asks the stream itself, which shows that a refused seek left the position at 4.
        EXPECT_EQ(seek(stream.get(), 0, com::STREAM_SEEK_CUR), c.position) << c.name;
    }
}

TEST(StreamTest, SetSizeShrinksAndGrowsWithoutMoving)
{
    auto stream = newStream();
    write(stream.get(), "abcdef");
    ASSERT_EQ(stream->SetSize(com::ULARGE_INTEGER{3}), com::S_OK);
    EXPECT_EQ(size(stream.get()), 3u);
    // The position stays at 6 although only 3 bytes are left, so the next read finds nothing.
    EXPECT_EQ(seek(stream.get(), 0, com::STREAM_SEEK_CUR), 6u);
    EXPECT_EQ(read(stream.get(), 1), "");
    ASSERT_EQ(stream->SetSize(com::ULARGE_INTEGER{5}), com::S_OK);
    EXPECT_EQ(contents(stream.get()), "abc\0\0"s); // the cut bytes do not come back
}

TEST(StreamTest, CopyToMovesFromThePositionAndCounts)
{
    auto source = newStream();
    auto destination = newStream();
    write(source.get(), "0123456789");
    seek(source.get(), 2);
    // Leaves the destination at position 1, so the copied bytes land after the marker.
    write(destination.get(), ">");

    // These locals hide the read and write-side helpers' namesake read() for the rest of this
    // test.
    com::ULARGE_INTEGER read{}, written{};
    ASSERT_EQ(source->CopyTo(destination.get(), com::ULARGE_INTEGER{5}, &read, &written), com::S_OK);
    EXPECT_EQ(read.QuadPart, 5u);
    EXPECT_EQ(written.QuadPart, 5u);
    EXPECT_EQ(seek(source.get(), 0, com::STREAM_SEEK_CUR), 7u);

    // Asking for more than is left copies the rest.
    ASSERT_EQ(source->CopyTo(destination.get(), com::ULARGE_INTEGER{100}, &read, &written), com::S_OK);
    EXPECT_EQ(read.QuadPart, 3u);
    EXPECT_EQ(written.QuadPart, 3u);
    EXPECT_EQ(contents(destination.get()), ">23456789");

    EXPECT_EQ(source->CopyTo(nullptr, com::ULARGE_INTEGER{1}, nullptr, nullptr), com::STG_E_INVALIDPOINTER);
}

TEST(StreamTest, CopyToMovesLargeStreamsWhole)
{
    std::string bytes(300'001, '\0');
    // The i * 7 part alone repeats every 256 bytes; i / 251 shifts it, so byte 0 is 0 and byte 256
    // is 1. A chunk that is lost, repeated or out of place therefore shows up.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    auto source = newStream();
    auto destination = newStream();
    write(source.get(), bytes);
    seek(source.get(), 0);
    com::ULARGE_INTEGER read{}, written{};
    ASSERT_EQ(source->CopyTo(destination.get(), com::ULARGE_INTEGER{UINT64_MAX}, &read, &written), com::S_OK);
    EXPECT_EQ(written.QuadPart, bytes.size());
    // Compared inside EXPECT_TRUE so that a failure does not print 300,001 bytes twice.
    EXPECT_TRUE(contents(destination.get()) == bytes);
}

TEST(StreamTest, CloneSharesTheBytesNotThePosition)
{
    auto stream = newStream();
    write(stream.get(), "abcd");
    seek(stream.get(), 1);
    com::ComPtr<com::IStream> clone;
    ASSERT_EQ(stream->Clone(clone.put()), com::S_OK);
    EXPECT_EQ(read(clone.get(), 2), "bc"); // starts where the original stood
    EXPECT_EQ(read(stream.get(), 1), "b");
    seek(clone.get(), 0, com::STREAM_SEEK_END);
    // The clone appends at 4 while the original still stands at 2, so the original then reads both
    // its own remainder and the new bytes.
    write(clone.get(), "XY");
    EXPECT_EQ(size(stream.get()), 6u);
    EXPECT_EQ(read(stream.get(), 10), "cdXY");
    // A copy into a clone of the same block works through the shared bytes.
    seek(stream.get(), 0);
    // The clone stands at 6, the end of the block, so the block grows while it is also the source
    // of the copy.
    ASSERT_EQ(stream->CopyTo(clone.get(), com::ULARGE_INTEGER{2}, nullptr, nullptr), com::S_OK);
    EXPECT_EQ(contents(stream.get()), "abcdXYab");
}

TEST(StreamTest, StatReportsTheSize)
{
    auto stream = newStream();
    write(stream.get(), "12345");
    com::STATSTG stat;
    // A non-null start shows that Stat clears the name itself, even when the flags do not decline
    // one.
    stat.pwcsName = reinterpret_cast<char16_t*>(&stat);
    ASSERT_EQ(stream->Stat(&stat, com::STATFLAG_DEFAULT), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 5u);
    EXPECT_EQ(stat.type, com::STGTY_STREAM);
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_EQ(stream->Stat(nullptr, com::STATFLAG_NONAME), com::STG_E_INVALIDPOINTER);
}

TEST(StreamTest, StreamOverAnExistingBlock)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 3);
    std::memcpy(com::GlobalLock(block), "xyz", 3);
    com::GlobalUnlock(block);
    {
        com::ComPtr<com::IStream> stream;
        ASSERT_EQ(com::CreateStreamOnHGlobal(block, 0, stream.put()), com::S_OK);
        EXPECT_EQ(size(stream.get()), 3u);
        EXPECT_EQ(read(stream.get(), 3), "xyz");
        // The fourth byte does not fit the 3-byte block, so the block has to grow; the check below
        // shows that its handle stays the same.
        write(stream.get(), "!");
        com::HGLOBAL under = nullptr;
        ASSERT_EQ(com::GetHGlobalFromStream(stream.get(), &under), com::S_OK);
        EXPECT_EQ(under, block);
    }
    // Without delete-on-release the block outlives its stream, with what was written.
    ASSERT_EQ(com::GlobalSize(block), 4u);
    EXPECT_EQ(std::memcmp(com::GlobalLock(block), "xyz!", 4), 0);
    com::GlobalUnlock(block);
    com::GlobalFree(block);
}

TEST(StreamTest, DeleteOnReleaseWaitsForTheLastClone)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 2);
    com::ComPtr<com::IStream> stream;
    ASSERT_EQ(com::CreateStreamOnHGlobal(block, 1, stream.put()), com::S_OK);
    com::ComPtr<com::IStream> clone;
    ASSERT_EQ(stream->Clone(clone.put()), com::S_OK);
    // The clone still uses the block, so giving up the original must not free it, although the
    // original was created with delete-on-release.
    stream.reset();
    EXPECT_EQ(com::GlobalSize(block), 2u);
    clone.reset();
    EXPECT_EQ(com::GlobalSize(block), 0u); // freed: the handle is no longer valid
    EXPECT_EQ(com::GlobalFree(block), block);
}

TEST(StreamTest, OutOfMemory)
{
    com::failNextGlobalAllocations(1);
    // Starts as a non-null value so that the test can tell whether a failed call sets it to null.
    com::IStream* failed = reinterpret_cast<com::IStream*>(&failed);
    EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, &failed), com::E_OUTOFMEMORY);
    EXPECT_EQ(failed, nullptr);

    auto stream = newStream();
    write(stream.get(), "ab");
    // Armed right before the call that must grow the block, since the next allocation is the one
    // that fails.
    com::failNextGlobalAllocations(1);
    com::ULONG written = 99;
    EXPECT_EQ(stream->Write("cd", 2, &written), com::STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(size(stream.get()), 2u);
    com::failNextGlobalAllocations(1);
    EXPECT_EQ(stream->SetSize(com::ULARGE_INTEGER{10}), com::STG_E_MEDIUMFULL);
    // The failed calls must leave both size and position at 2. Had the failed write moved on to 4,
    // the contents would have a gap of zeros before "cd".
    write(stream.get(), "cd");
    EXPECT_EQ(contents(stream.get()), "abcd");
}

// A transfer writes on a worker while the other thread watches the size, as the progress display does.
TEST(StreamTest, WritesOnOneThreadWhileAnotherReadsTheSize)
{
    auto stream = newStream();
    constexpr int chunks = 2000;
    // The lambda holds its own reference to the stream for as long as the thread runs.
    std::thread writer([target = stream] {
        for (int i = 0; i < chunks; ++i)
            write(target.get(), "0123456789");
    });
    std::uint64_t last = 0;
    // Runs until all 20,000 bytes are visible. The size may stand still between two looks, but it
    // must not go back.
    while (last < chunks * 10u) {
        const std::uint64_t now = size(stream.get());
        ASSERT_GE(now, last);
        last = now;
    }
    writer.join();
    EXPECT_EQ(size(stream.get()), chunks * 10u);
}

} // namespace
