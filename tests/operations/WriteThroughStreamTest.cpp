/*
 * Checks that a WriteThroughStream lets a copy reach its PC file only when the copy is finished,
 * and that the old file stays untouched until then. The usual path is to create the stream, write
 * at its end, seek back to the start and call finish with the count of bytes. A count that does
 * not fit, or abandon, leaves the PC path as it was, and after finish or abandon further writes
 * are refused. Each test works in a fresh folder mapped as drive C:, whose file names also reveal
 * a temporary left behind.
 */
#include "operations/WriteThroughStream.h"

#include "phone/TransferCancel.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/GlobalMemory.h"
#include "platform/com/Stream.h"
#include "platform/win/Types.h"
#include "System/Io/HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace operations {
namespace {

using Outcome = WriteThroughStream::Outcome;
using Placement = shell::ReplacementFile::Placement;

// Drive C: is a fresh folder holding "old.txt".
class WriteThroughStreamTest : public ::testing::Test {
protected:
    WriteThroughStreamTest() : folder_(std::filesystem::temp_directory_path() / ("kiv-through-" + std::to_string(::getpid())))
    {
        // The folder's name holds only the process id and is the same for each test of the
        // process, so whatever an earlier run left has to go first.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        putOld();
        System::Io::mapDrive(u'C', folder_.string());
    }
    ~WriteThroughStreamTest() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder_);
    }

    void putOld() const { std::ofstream(folder_ / "old.txt") << "old"; }

    // Answers nothing for a file that cannot be opened and an empty string for one without bytes;
    // the case with nothing counted relies on that difference. Inserting an empty buffer sets the
    // fail bit of text, but str() still answers "".
    std::optional<std::string> file(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names in the folder: a temporary left behind shows here.
    std::string names() const
    {
        // A directory iterator promises no order, so this text can be compared dependably only
        // when a single name is expected, as the tests here do.
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            text += (text.empty() ? "" : " ") + entry.path().filename().string();
        return text;
    }

    static com::HRESULT write(com::IStream& stream, const std::string& bytes)
    {
        // Checks the reported count at each write: all bytes on success and none on failure, so a
        // write that is taken in part fails the test.
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(bytes.data(), static_cast<com::ULONG>(bytes.size()), &written);
        EXPECT_EQ(written, com::SUCCEEDED(hr) ? bytes.size() : 0u);
        return hr;
    }
    static void rewind(com::IStream& stream)
    {
        // ASSERT_EQ needs a function that returns void. When it fails it leaves only this helper,
        // and the calling test runs on.
        ASSERT_EQ(stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    }

private:
    std::filesystem::path folder_;
};

// The phone's count, and where it left the position, decide what the PC file keeps.
TEST_F(WriteThroughStreamTest, TheFileKeepsTheCountedBytesFromTheStartOrStaysAsItWas)
{
    struct Case {
        const char* why;
        bool rewound;
        com::LONG count;
        Outcome outcome;
        std::string kept;
    };
    // The count is held against the bytes between the position and the end. After the rewind six
    // are there: 6 keeps "abcdef", 4 cuts the file to "abcd" and 7 is too many. With the position
    // left at the end none are there, so 6 fails, while 0 fits and places an empty file.
    const Case cases[] = {
        {"all of it", true, 6, Outcome::placed, "abcdef"},
        {"fewer counted than written", true, 4, Outcome::placed, "abcd"},
        {"more counted than written", true, 7, Outcome::fewerBytesThanCount, "old"},
        {"a negative count", true, -1, Outcome::fewerBytesThanCount, "old"},
        {"the position left at the end", false, 6, Outcome::fewerBytesThanCount, "old"},
        {"nothing counted, wherever the position", false, 0, Outcome::placed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(u"C:\\old.txt", Placement::throughLinks);
        ASSERT_TRUE(stream);
        ASSERT_TRUE(stream->fileOpen());
        EXPECT_EQ(write(*stream, "abc"), com::S_OK);
        EXPECT_EQ(write(*stream, "def"), com::S_OK);
        if (c.rewound)
            rewind(*stream);
        EXPECT_EQ(file("old.txt"), "old"); // nothing replaced before the end
        EXPECT_EQ(stream->finish(c.count), c.outcome);
        EXPECT_EQ(file("old.txt"), c.kept);
        EXPECT_EQ(names(), "old.txt");
        EXPECT_EQ(write(*stream, "late"), com::STG_E_ACCESSDENIED); // the file is done with
        // The cases that were placed have replaced old.txt, and the next case expects "old" in it
        // again.
        putOld();
    }
}

TEST_F(WriteThroughStreamTest, ChunksOfEverySizeArriveInOrderAcrossTheBuffer)
{
    const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(u"C:\\new.bin", Placement::ownerOnlyNew);
    ASSERT_TRUE(stream);
    std::string expected;
    // Small pieces fill the buffer, one larger than the buffer goes past it, and pieces straddle its end.
    for (const std::size_t size : {1u, 4096u, 700'000u, 2'500'000u, 65'536u, 1'048'576u, 3u}) {
        std::string chunk(size, '\0');
        // The value depends on the position in the whole file and in the piece, so a lost,
        // repeated or swapped piece does not match. As 13 is odd, the byte runs through all 256
        // values before it repeats, and i / 509 shifts the pattern so that blocks of 256 bytes do
        // not all look alike.
        for (std::size_t i = 0; i < size; ++i)
            chunk[i] = static_cast<char>((expected.size() + i) * 13 + i / 509);
        EXPECT_EQ(write(*stream, chunk), com::S_OK);
        expected += chunk;
    }
    // Asked before finish, so the size has to include any bytes still held in the buffer:
    // 4,318,212 in all. STATFLAG_NONAME leaves out the name, which the caller would otherwise have
    // to free.
    com::STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, com::STATFLAG_NONAME), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, expected.size());
    rewind(*stream);
    EXPECT_EQ(stream->finish(static_cast<com::LONG>(expected.size())), Outcome::placed);
    EXPECT_EQ(file("new.bin"), expected);
}

TEST_F(WriteThroughStreamTest, OnlyWritesAtTheEndAreTakenAndNothingIsReadBack)
{
    const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(u"C:\\new.bin", Placement::ownerOnlyNew);
    ASSERT_TRUE(stream);
    EXPECT_EQ(write(*stream, "abc"), com::S_OK);
    // Away from the end a write is refused and changes nothing. Once the position is back at the
    // end writing goes on, so "abc" and "d" make the four bytes that finish is given.
    rewind(*stream);
    EXPECT_EQ(write(*stream, "X"), com::STG_E_ACCESSDENIED);
    char buffer[4];
    // Starts at 7 so that the 0 checked below proves that Read sets the count even when it
    // refuses.
    com::ULONG read = 7;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), com::STG_E_ACCESSDENIED);
    EXPECT_EQ(read, 0u);
    ASSERT_EQ(stream->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_END, nullptr), com::S_OK);
    EXPECT_EQ(write(*stream, "d"), com::S_OK);
    rewind(*stream);
    EXPECT_EQ(stream->finish(4), Outcome::placed);
    EXPECT_EQ(file("new.bin"), "abcd");
}

TEST_F(WriteThroughStreamTest, AnAbandonedCopyLeavesNothingAndAStreamWithoutMemoryMakesNoFile)
{
    {
        const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(u"C:\\old.txt", Placement::throughLinks);
        ASSERT_TRUE(stream);
        EXPECT_EQ(write(*stream, "partial"), com::S_OK);
        stream->abandon();
        EXPECT_EQ(names(), "old.txt");
        EXPECT_EQ(write(*stream, "more"), com::STG_E_ACCESSDENIED);
    }
    // Makes the stream's allocation fail. create then answers null, and the names show that it
    // left no file behind.
    com::failNextGlobalAllocations(1);
    EXPECT_FALSE(WriteThroughStream::create(u"C:\\new.bin", Placement::ownerOnlyNew));
    EXPECT_EQ(names(), "old.txt");

    // A folder that does not exist still gives a stream, not null. A caller therefore has to ask
    // fileOpen as well as test the pointer.
    const com::ComPtr<WriteThroughStream> nowhere = WriteThroughStream::create(u"C:\\missing\\x.bin", Placement::throughLinks);
    ASSERT_TRUE(nowhere);
    EXPECT_FALSE(nowhere->fileOpen());
    EXPECT_EQ(write(*nowhere, "x"), com::STG_E_ACCESSDENIED);
}

// The worker gets the transfer streams themselves, not proxies: they say they may be called from any thread.
TEST_F(WriteThroughStreamTest, TheTransferStreamsSayTheyMayBeCalledFromAnyThread)
{
    const com::ComPtr<WriteThroughStream> through = WriteThroughStream::create(u"C:\\new.bin", Placement::ownerOnlyNew);
    com::ComPtr<com::IStream> memory;
    ASSERT_EQ(com::CreateStreamOnHGlobal(nullptr, win::TRUE, memory.put()), com::S_OK);
    EXPECT_TRUE(com::isAgile(static_cast<com::IStream*>(through.get())));
    EXPECT_TRUE(com::isAgile(memory.get()));
    // Null is a permitted argument and counts as not agile.
    EXPECT_FALSE(com::isAgile(nullptr));
}

} // namespace
} // namespace operations

namespace operations {
namespace {

// Once the transfer is cancelled the phone's next write is refused with E_ABORT, which ends its read,
// and the PC path keeps what it had.
TEST_F(WriteThroughStreamTest, ACancelledCopyRefusesTheNextWriteAndKeepsTheOldFile)
{
    const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(u"C:\\old.txt", Placement::throughLinks);
    ASSERT_TRUE(stream);
    // Shared between the stream and whoever cancels, so neither has to outlive the other.
    const auto cancel = std::make_shared<phone::TransferCancel>();
    stream->cancelWith(cancel);
    EXPECT_EQ(write(*stream, "abc"), com::S_OK);
    EXPECT_FALSE(stream->cancelled());
    // The write before the request was taken, and cancelled() was still false then. From here on
    // each write answers E_ABORT, not just the first, and "abc" never reaches old.txt.
    cancel->request();
    EXPECT_EQ(write(*stream, "def"), com::E_ABORT);
    EXPECT_EQ(write(*stream, "ghi"), com::E_ABORT);
    EXPECT_TRUE(stream->cancelled());
    EXPECT_FALSE(stream->writeFailed()); // not a failure of the PC file
    // Refusing the writes does not end the copy by itself; the test abandons it before checking
    // that only the old file remains.
    stream->abandon();
    EXPECT_EQ(file("old.txt"), "old");
    EXPECT_EQ(names(), "old.txt");
}

} // namespace
} // namespace operations
