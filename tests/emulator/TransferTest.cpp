/*
 * Runs whole-file transfers between COM streams and an emulated phone, and checks the bytes, the
 * chunk sizes, the stream's position, the progress count and what a stopped write leaves. The
 * fixture puts a 2500-byte big.bin on the phone and sets chunks of 1000, so a full transfer of it
 * goes in steps of 1000, 1000 and 500. A wrapper around a memory stream records the sizes asked of
 * it and can refuse Stat or later reads. Two tests transfer on a second thread while the first
 * polls the progress; in one, the polls also release a held transfer.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "platform/com/Apartment.h"
#include "platform/com/Implements.h"
#include "platform/com/Marshal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace emulator::test {
namespace {

// A memory stream that records the size of every Write and Read it is asked for.
class RecordingStream : public com::Implements<com::IStream> {
public:
    // With a null handle the stream allocates its own memory, and the 1 has it free that memory on
    // its last release.
    RecordingStream() { (void)com::CreateStreamOnHGlobal(nullptr, 1, inner_.put()); }

    // One entry per call with the size asked for, not the size delivered, so a read that finds the
    // end of the stream still counts.
    std::vector<com::ULONG> writes;
    std::vector<com::ULONG> reads;
    // Makes Stat answer E_NOTIMPL, so that a transfer cannot learn the stream's size beforehand.
    bool statFails = false;
    // The reads after this many are refused, as a cancelled transfer's stream refuses them.
    std::size_t readsBeforeAbort = SIZE_MAX;

    com::HRESULT Read(void* buffer, com::ULONG count, com::ULONG* read) override
    {
        // Recorded before the refusal, so the refused call counts too: with readsBeforeAbort at 2,
        // the third call brings the size to 3 and gets E_ABORT with no bytes.
        reads.push_back(count);
        if (reads.size() > readsBeforeAbort) {
            *read = 0;
            return com::E_ABORT;
        }
        return inner_->Read(buffer, count, read);
    }
    com::HRESULT Write(const void* buffer, com::ULONG count, com::ULONG* written) override
    {
        writes.push_back(count);
        return inner_->Write(buffer, count, written);
    }
    com::HRESULT Seek(com::LARGE_INTEGER move, com::DWORD origin, com::ULARGE_INTEGER* at) override
    {
        return inner_->Seek(move, origin, at);
    }
    com::HRESULT SetSize(com::ULARGE_INTEGER size) override { return inner_->SetSize(size); }
    // Goes straight to the inner stream, so the bytes a CopyTo moves out of this one do not show
    // in reads.
    com::HRESULT CopyTo(com::IStream* to, com::ULARGE_INTEGER count, com::ULARGE_INTEGER* read,
                        com::ULARGE_INTEGER* written) override
    {
        return inner_->CopyTo(to, count, read, written);
    }
    com::HRESULT Commit(com::DWORD flags) override { return inner_->Commit(flags); }
    com::HRESULT Revert() override { return inner_->Revert(); }
    com::HRESULT LockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT UnlockRegion(com::ULARGE_INTEGER, com::ULARGE_INTEGER, com::DWORD) override { return com::E_NOTIMPL; }
    com::HRESULT Stat(com::STATSTG* stat, com::DWORD flags) override
    {
        return statFails ? com::E_NOTIMPL : inner_->Stat(stat, flags);
    }
    com::HRESULT Clone(com::IStream** clone) override { return inner_->Clone(clone); }

private:
    com::ComPtr<com::IStream> inner_;
};

class TransferTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test starts without
        // big.bin.
        ASSERT_EQ(emu.fileSystem().writeFile(u"big.bin", false, attributes::kDefault, pattern(2500)), FsError::None);
        changeOptions([](PhoneOptions& options) { options.primary.chunkSize = 1000; });
    }
};

TEST_F(TransferTest, ReadFileWritesInChunksAndLeavesThePositionAtTheStart)
{
    auto stream = com::make<RecordingStream>();
    EXPECT_EQ(phone::readFile(fileSystem().get(), u"big.bin", stream.get()), 2500);
    EXPECT_EQ(stream->writes, (std::vector<com::ULONG>{1000, 1000, 500}));
    // Asked before rest, which moves the position as it reads.
    EXPECT_EQ(position(*stream), 0u);
    EXPECT_EQ(rest(*stream), pattern(2500));
}

TEST_F(TransferTest, WriteFileReadsTheWholeStreamFromItsStartWhateverItsPosition)
{
    const auto fs = fileSystem();
    const auto atEnd = memoryStream(pattern(2500));
    phone::writeFile(fs.get(), u"copy.bin", false, 0x000100BF, atEnd.get());

    const auto inMiddle = memoryStream(bytes("0123456789"));
    // Had the write begun at this position, short.bin would hold 456789 instead of all ten digits.
    ASSERT_EQ(inMiddle->Seek(com::LARGE_INTEGER{4}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    phone::writeFile(fs.get(), u"short.bin", false, 0x000100FF, inMiddle.get());

    FileBytes data;
    ASSERT_EQ(emu.fileSystem().readFile(u"copy.bin", data), FsError::None);
    EXPECT_EQ(*data, pattern(2500));
    // The value differs from the 0x000100FF that the other writes pass, which shows that the
    // argument itself reaches the entry.
    EXPECT_EQ(emu.fileSystem().entry(u"copy.bin")->metadata.attributes, 0x000100BFu);
    ASSERT_EQ(emu.fileSystem().readFile(u"short.bin", data), FsError::None);
    EXPECT_EQ(*data, bytes("0123456789"));
}

// A stream that tells its size is read to there and not a chunk further; one that cannot is read until
// it gives no more.
TEST_F(TransferTest, WriteFileReadsUpToTheSizeTheStreamTellsOrUntilItGivesNoMore)
{
    struct Case {
        bool statFails;
        std::vector<com::ULONG> reads;
    };
    // Knowing the size of 2500, the last read asks for just the 500 bytes left. Without it each
    // read asks for a full chunk: the third brings 500, and the fourth brings none and so ends the
    // transfer.
    const Case cases[] = {
        {false, {1000, 1000, 500}},
        {true, {1000, 1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        auto stream = com::make<RecordingStream>();
        const std::vector<std::uint8_t> data = pattern(2500);
        com::ULONG written = 0;
        // Filling the stream leaves its position at the end, so the transfer has to go back to the
        // start by itself.
        ASSERT_EQ(stream->Write(data.data(), 2500, &written), com::S_OK);
        stream->statFails = c.statFails;
        // Overwriting is allowed because the second case finds the copy.bin that the first one
        // wrote.
        phone::writeFile(fileSystem().get(), u"copy.bin", true, 0x000100FF, stream.get());
        EXPECT_EQ(stream->reads, c.reads);
        FileBytes copied;
        ASSERT_EQ(emu.fileSystem().readFile(u"copy.bin", copied), FsError::None);
        EXPECT_EQ(*copied, data);
    }
}

TEST_F(TransferTest, AWriteWithOverwriteAllowedReplacesTheFile)
{
    phone::writeFile(fileSystem().get(), u"big.bin", true, 0x000100FF, memoryStream(bytes("small")).get());
    FileBytes data;
    ASSERT_EQ(emu.fileSystem().readFile(u"big.bin", data), FsError::None);
    // The new content is much shorter than the 2500 bytes before it, so an old tail left behind
    // would show here.
    EXPECT_EQ(*data, bytes("small"));
}

TEST_F(TransferTest, AWriteRefusedByThePhoneReadsNothingFromTheStream)
{
    auto stream = com::make<RecordingStream>();
    // big.bin exists and overwriting is not allowed. The refusal has to come before the first
    // read, so that the caller's stream is left as it was.
    EXPECT_EQ(raised([&] { phone::writeFile(fileSystem().get(), u"big.bin", false, 0x000100FF, stream.get()); }),
              phoneFailure(105));
    EXPECT_TRUE(stream->reads.empty());
}

TEST_F(TransferTest, ProgressCountsTheBytesOfATransferRunningOnAnotherThread)
{
    ASSERT_EQ(emu.fileSystem().writeFile(u"slow.bin", false, attributes::kDefault, pattern(20'000)), FsError::None);
    // 20 000 bytes at 40 000 bytes per second: half a second, in steps of 1000 bytes.
    changeOptions([](PhoneOptions& options) { options.primary.bytesPerSecond = 40'000; });
    const auto userInterface = fileSystem();
    // Polls made before the worker's transfer begins then give 0, and the counts can only rise
    // from there.
    phone::setProgress(userInterface.get(), 0);

    // The worker gets its references as the control's worker does: marshalled into its own apartment.
    const com::Apartment apartment;
    const auto stream = memoryStream();
    com::ComPtr<com::IStream> fileSystemPacket;
    com::ComPtr<com::IStream> streamPacket;
    // Done on the thread that holds the references. Each packet serves for one unmarshalling, so
    // the file system and the stream need one each.
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(phone::IPhoneFileSystem::iid, fileSystem().get(),
                                                         fileSystemPacket.put()),
              com::S_OK);
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(com::IStream::iid, stream.get(), streamPacket.put()), com::S_OK);
    std::atomic<bool> done{false};
    std::thread transfer([&] {
        // Declared before the two pointers, so that it is destroyed after them: the worker's
        // references are released while its apartment still exists.
        const com::Apartment workerApartment;
        com::ComPtr<phone::IPhoneFileSystem> worker;
        com::ComPtr<com::IStream> target;
        // This call releases the packet stream itself, so detach hands over the reference; with
        // get it would be released a second time.
        EXPECT_EQ(com::CoGetInterfaceAndReleaseStream(fileSystemPacket.detach(), phone::IPhoneFileSystem::iid,
                                                      worker.putVoid()),
                  com::S_OK);
        EXPECT_EQ(com::CoGetInterfaceAndReleaseStream(streamPacket.detach(), com::IStream::iid, target.putVoid()),
                  com::S_OK);
        // EXPECT rather than ASSERT: a failed ASSERT would return from the lambda before done is
        // set, and the polling loop below would not end.
        EXPECT_EQ(phone::readFile(worker.get(), u"slow.bin", target.get()), 20'000);
        done = true;
    });
    std::vector<com::LONG> seen;
    while (!done) {
        seen.push_back(phone::getProgress(userInterface.get()));
        // In 20 ms the throttle lets about 800 bytes through, less than a chunk, so half a second
        // gives some twenty-five polls, enough to catch counts part way.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    transfer.join();
    EXPECT_EQ(rest(*stream), pattern(20'000));

    // Equal neighbours are in order too, as two polls can fall within the same chunk.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Without this a count that jumped from 0 straight to 20 000 would pass the check above.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](com::LONG n) { return n > 0 && n < 20'000; }));
    // The count outlives the transfer and stays at the full size until setProgress changes it.
    EXPECT_EQ(phone::getProgress(userInterface.get()), 20'000);
    phone::setProgress(userInterface.get(), 0);
    EXPECT_EQ(phone::getProgress(userInterface.get()), 0);
}

// A write whose own stream stops it keeps the old file on a phone that writes beside it; a phone that
// writes a file where it is keeps the bytes that came, in place of the old file.
TEST_F(TransferTest, AWriteItsStreamStopsKeepsTheOldFileUnlessThePhoneKeepsPartialWrites)
{
    struct Case {
        const char* name;
        bool keepsPartialWrites;
        const char16_t* path;
        std::optional<std::vector<std::uint8_t>> after;
    };
    const std::vector<std::uint8_t> sent = pattern(5000);
    // The stream refuses its third read, so two chunks of 1000 bytes are all that reaches the
    // phone.
    const std::vector<std::uint8_t> firstTwoChunks(sent.begin(), sent.begin() + 2000);
    const Case cases[] = {
        {"replaced, old kept", false, u"big.bin", pattern(2500)},
        {"replaced, partial kept", true, u"big.bin", firstTwoChunks},
        {"new, nothing kept", false, u"new.bin", std::nullopt},
        {"new, partial kept", true, u"new.bin", firstTwoChunks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one phone, so each starts by restoring big.bin and removing the new.bin
        // that a case before may have left. The delete's result is dropped because the file may
        // not be there.
        ASSERT_EQ(emu.fileSystem().writeFile(u"big.bin", true, attributes::kDefault, pattern(2500)), FsError::None);
        (void)emu.fileSystem().deleteFile(u"new.bin");
        changeOptions([&](PhoneOptions& options) { options.primary.keepsPartialWrites = c.keepsPartialWrites; });
        auto stream = com::make<RecordingStream>();
        com::ULONG written = 0;
        ASSERT_EQ(stream->Write(sent.data(), static_cast<com::ULONG>(sent.size()), &written), com::S_OK);
        stream->readsBeforeAbort = 2;
        // The caller gets the stream's own E_ABORT, not a phone failure put in its place.
        EXPECT_EQ(raised([&] { phone::writeFile(fileSystem().get(), c.path, true, 0x000100FF, stream.get()); }),
                  com::E_ABORT);
        FileBytes data;
        if (c.after) {
            ASSERT_EQ(emu.fileSystem().readFile(c.path, data), FsError::None);
            EXPECT_EQ(*data, *c.after);
        } else {
            EXPECT_NE(emu.fileSystem().readFile(c.path, data), FsError::None);
        }
    }
}

// A transfer held at a byte count waits there until its progress has been asked twice: whoever watches
// sees exactly that count, can act on it, and the transfer goes on at the next question.
TEST_F(TransferTest, ATransferHeldAtACountWaitsThereUntilItsProgressIsAskedAgain)
{
    // A thousand bytes is exactly the first chunk, so the hold falls with 1500 bytes still to go.
    changeOptions([](PhoneOptions& options) { options.primary.holdAt = 1000; });
    const auto userInterface = fileSystem();
    const auto stream = memoryStream();
    std::atomic<bool> done{false};
    std::thread transfer([&] {
        EXPECT_EQ(phone::readFile(userInterface.get(), u"big.bin", stream.get()), 2500);
        done = true;
    });
    // The question that first sees the count is at most the first since the hold began: the transfer
    // waits for one more.
    com::LONG seen = 0;
    // Compares with < and not with !=, so a transfer that ran past the hold ends the loop and
    // fails the check below instead of being polled on.
    while ((seen = phone::getProgress(userInterface.get())) < 1000)
        std::this_thread::yield();
    EXPECT_EQ(seen, 1000) << "the transfer went past the hold";
    EXPECT_FALSE(done);
    // One more question is enough to release the hold; the rest just wait for the worker to set
    // done.
    while (!done)
        (void)phone::getProgress(userInterface.get());
    transfer.join();
    EXPECT_EQ(rest(*stream), pattern(2500));
}

TEST_F(TransferTest, TheThrottleMakesATransferTakeAsLongAsASlowLink)
{
    changeOptions([](PhoneOptions& options) { options.primary.bytesPerSecond = 10'000; });
    const auto start = std::chrono::steady_clock::now();
    phone::writeFile(fileSystem().get(), u"up.bin", false, 0x000100FF, memoryStream(pattern(2500)).get());
    // 2500 bytes at 10 000 per second take 250 ms, and the limit leaves 10 ms of slack. There is
    // no upper limit, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(240));
}

TEST_F(TransferTest, AFileStreamReadsTheFileAndItsStatCanBeMadeToFail)
{
    const auto util = utility();
    com::ComPtr<com::IStream> stream;
    ASSERT_EQ(phone::openFileStream(util.get(), u"big.bin").as<com::IStream>(stream), com::S_OK);
    com::STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, com::STATFLAG_NONAME), com::S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 2500u);
    const auto copy = memoryStream();
    com::ULARGE_INTEGER read, written;
    // Copies as many bytes as Stat told, the way a caller that trusts the size would.
    ASSERT_EQ(stream->CopyTo(copy.get(), stat.cbSize, &read, &written), com::S_OK);
    EXPECT_EQ(written.QuadPart, 2500u);
    ASSERT_EQ(copy->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    EXPECT_EQ(rest(*copy), pattern(2500));
    // The opened stream is for reading only, so a write is refused whatever its size.
    EXPECT_EQ(stream->Write("x", 1, nullptr), com::STG_E_ACCESSDENIED);

    const auto inUse = static_cast<com::HRESULT>(0x80030020u); // STG_E_SHAREVIOLATION
    // Added after the stream was opened and had answered Stat once, so the rule has to act on a
    // stream already handed out. Its path limits it to big.bin.
    emu.faults().add({.method = "Stat", .path = u"big.bin", .hresult = inUse});
    EXPECT_EQ(stream->Stat(&stat, com::STATFLAG_NONAME), inUse);
}

} // namespace
} // namespace emulator::test
