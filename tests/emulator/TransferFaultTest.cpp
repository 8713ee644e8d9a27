// Faults part way through a transfer: the stream breaks after some bytes, and the rule says what the
// phone keeps of a write.

#include "HostFolderFixture.h"

#include "emulator/HostTree.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "text/Utf8.h"

namespace emulator::test {
namespace {

constexpr std::uint32_t kChunk = 1000;
// Off a chunk boundary on purpose: a partial result has to hold 2345 bytes, which whole chunks
// alone (2000 or 3000) would not give.
constexpr std::uint64_t kBreakAt = 2345; // inside the third chunk
const com::HRESULT kBroken = phoneFailure(101);

enum class Storage { Memory, HostFolder };
enum class Transfer { Read, Write };

// Longer than kBreakAt, so that a read of old.bin meets the break before the end of the file.
const std::vector<std::uint8_t>& oldBytes()
{
    static const std::vector<std::uint8_t> old(3000, 'o');
    return old;
}

// The size is capped at the data's length, so the end iterator cannot pass data.end(): 2345 of
// 3000 bytes gives the first 2345, and 4000 would give all 3000.
std::vector<std::uint8_t> prefix(const std::vector<std::uint8_t>& data, std::uint64_t size)
{
    return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(size, data.size()))};
}

class TransferFaultTest : public HostFolderTest {
protected:
    // A phone of its own for each case, with old.bin, in memory or kept in the test's folder.
    void freshPhone(Storage storage)
    {
        // Host files of the case before have to go, as the test looks in this folder for what the
        // present case left. A failed ASSERT in this helper leaves the helper only; the test's own
        // body goes on.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A fresh emulator also drops the fault rules of the case before, so each case meets just
        // the rule it adds itself.
        emu = PhoneEmulator();
        emu.clock().setFixed(1'200'000'000);
        if (storage == Storage::HostFolder) {
            // Mounted before old.bin is written, so that the file reaches the host folder too; the
            // read cases expect to find it there.
            ASSERT_TRUE(emu.mount(folder).empty());
        }
        ASSERT_EQ(emu.fileSystem().writeFile(u"old.bin", false, attributes::kDefault, oldBytes()), FsError::None);
        changeOptions([](PhoneOptions& options) { options.primary.chunkSize = kChunk; });
        // Taken again for each case, since a device held from before belongs to the emulator that
        // was replaced above.
        ASSERT_EQ(emu.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
    }

    // The phone's bytes of a file, or none.
    std::optional<std::vector<std::uint8_t>> phoneBytes(std::u16string_view path)
    {
        // A missing file gives nullopt and an empty one an empty vector, so the caller can tell
        // "no file" from "no bytes".
        FileBytes data;
        if (emu.fileSystem().readFile(path, data) != FsError::None)
            return std::nullopt;
        return *data;
    }
};

TEST_F(TransferFaultTest, AStreamThatBreaksPartWayKeepsWhatTheRuleSays)
{
    // Longer than kBreakAt as well, so that the break and not the end of the stream stops the
    // write.
    const std::vector<std::uint8_t> sent = pattern(5000);
    // What phoneBytes has to give afterwards: the 3000 old bytes, the first 2345 of those sent, or
    // no file.
    enum class After { Old, Partial, None };
    struct Case {
        const char* what;
        Transfer transfer;
        const char16_t* path;
        FaultAction action;
        KeepOnBreak keep;
        After phoneAfter;
        com::HRESULT result;
    } cases[] = {
        {"write over a file, keep=old", Transfer::Write, u"old.bin", FaultAction::Break, KeepOnBreak::Old, After::Old,
         kBroken},
        {"write over a file, keep=partial", Transfer::Write, u"old.bin", FaultAction::Break, KeepOnBreak::Partial,
         After::Partial, kBroken},
        {"new file, keep=old", Transfer::Write, u"new.bin", FaultAction::Break, KeepOnBreak::Old, After::None,
         kBroken},
        {"new file, keep=partial", Transfer::Write, u"new.bin", FaultAction::Break, KeepOnBreak::Partial,
         After::Partial, kBroken},
        {"phone gone during a write, keep=partial", Transfer::Write, u"old.bin", FaultAction::Disconnect,
         KeepOnBreak::Partial, After::Partial, kDisconnected},
        {"phone gone during a write, keep=old", Transfer::Write, u"old.bin", FaultAction::Disconnect,
         KeepOnBreak::Old, After::Old, kDisconnected},
        // A read never changes the phone's file, whatever the rule keeps.
        {"read, keep=old", Transfer::Read, u"old.bin", FaultAction::Break, KeepOnBreak::Old, After::Old, kBroken},
        {"read, keep=partial", Transfer::Read, u"old.bin", FaultAction::Break, KeepOnBreak::Partial, After::Old,
         kBroken},
        {"phone gone during a read", Transfer::Read, u"old.bin", FaultAction::Disconnect, KeepOnBreak::Partial,
         After::Old, kDisconnected},
    };
    for (const Storage storage : {Storage::Memory, Storage::HostFolder})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (storage == Storage::Memory ? " (memory)" : " (host folder)"));
            freshPhone(storage);
            const char* method = c.transfer == Transfer::Read ? "ReadFile" : "WriteFile";
            // The rule carries kBroken for Disconnect too, yet those cases expect kDisconnected:
            // the action, not the rule's hresult, decides what the caller gets there.
            emu.faults().add({.method = method, .hresult = kBroken, .action = c.action, .bytes = kBreakAt, .keep = c.keep});
            const auto fs14 = fileSystem();
            // The stream is the source of a write and the target of a read, so a read starts with
            // an empty one.
            const auto stream = memoryStream(c.transfer == Transfer::Write ? sent : std::vector<std::uint8_t>{});

            const com::HRESULT result = raised([&] {
                if (c.transfer == Transfer::Read)
                    (void)phone::readFile(fs14.get(), c.path, stream.get());
                else
                    phone::writeFile(fs14.get(), c.path, true, 0x000100FF, stream.get());
            });
            EXPECT_EQ(result, c.result);
            // A Break fails the call but leaves the phone connected; Disconnect is the one action
            // here that loses it.
            EXPECT_EQ(emu.isConnected(), c.action != FaultAction::Disconnect);
            // Asked of the emulator's own file system rather than through the phone's interfaces,
            // so it still answers once the phone is disconnected.
            const std::optional<std::vector<std::uint8_t>> after = phoneBytes(c.path);
            switch (c.phoneAfter) {
            case After::Old: EXPECT_EQ(after, oldBytes()); break;
            case After::Partial: EXPECT_EQ(after, prefix(sent, kBreakAt)); break;
            case After::None: EXPECT_FALSE(after); break;
            }
            if (c.transfer == Transfer::Read) {
                // rest reads on from the current position, and a broken read need not have put
                // that back to the start.
                ASSERT_EQ(stream->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
                EXPECT_EQ(rest(*stream), prefix(oldBytes(), kBreakAt)); // what crossed before the break
            }
            if (storage == Storage::HostFolder) {
                const fs::path host = folder / Lang::Platform::toUtf8(c.path);
                // The host has the file exactly when the phone does: new.bin with keep=old has to
                // be absent from both.
                EXPECT_EQ(fs::exists(host), after.has_value());
                if (after) {
                    EXPECT_EQ(bytes(fileText(host)), *after);
                }
                // Whether the partial bytes were kept or dropped, nothing may remain in the work
                // area.
                EXPECT_TRUE(hostNames(folder / HostTree::kWorkAreaName).empty());
            }
        }
}

TEST_F(TransferFaultTest, ATransferThatEndsBeforeTheBreakEndsNormally)
{
    freshPhone(Storage::Memory);
    // The count is 3001 for a file of 3000 bytes, so the read runs out of bytes before it gets to
    // the break.
    emu.faults().add({.method = "ReadFile", .repeat = FaultRepeat::Always, .hresult = kBroken,
                      .action = FaultAction::Break, .bytes = oldBytes().size() + 1});
    // Eleven is one more than the first write below sends and exactly what the second sends.
    // Always keeps the rule in force for both.
    emu.faults().add({.method = "WriteFile", .repeat = FaultRepeat::Always, .hresult = kBroken,
                      .action = FaultAction::Break, .bytes = 11});
    const auto fs14 = fileSystem();
    const auto read = memoryStream();
    EXPECT_EQ(phone::readFile(fs14.get(), u"old.bin", read.get()), static_cast<com::LONG>(oldBytes().size()));
    phone::writeFile(fs14.get(), u"ten.bin", false, 0x000100FF, memoryStream(bytes("0123456789")).get());
    EXPECT_EQ(phoneBytes(u"ten.bin"), bytes("0123456789"));

    // Exactly the rule's count is a break: the phone fails after the last byte.
    EXPECT_EQ(raised([&] {
                  phone::writeFile(fs14.get(), u"eleven.bin", false, 0x000100FF, memoryStream(bytes("0123456789A")).get());
              }),
              kBroken);
    // The rule names no keep, and by default a broken write of a new file leaves nothing.
    EXPECT_FALSE(phoneBytes(u"eleven.bin"));
}

TEST_F(TransferFaultTest, ProgressShowsTheBytesMovedBeforeTheBreak)
{
    freshPhone(Storage::Memory);
    emu.faults().add({.method = "WriteFile", .hresult = kBroken, .action = FaultAction::Break, .bytes = kBreakAt});
    const auto fs14 = fileSystem();
    (void)raised([&] { phone::writeFile(fs14.get(), u"new.bin", false, 0x000100FF, memoryStream(pattern(5000)).get()); });
    // The count stays after the failure: 2345, neither set back to 0 nor rounded to a whole chunk.
    EXPECT_EQ(phone::getProgress(fs14.get()), static_cast<com::LONG>(kBreakAt));
}

TEST_F(TransferFaultTest, AnOpenedFileStreamBreaksItsReadsAndItsCopies)
{
    struct Case {
        const char* what;
        const char* method; // the call the rule catches
        bool copies;        // the bytes are taken by CopyTo rather than Read
    } cases[] = {
        {"reads of a stream whose open was caught", "OpenFileStream", false},
        {"a copy of a stream whose open was caught", "OpenFileStream", true},
        {"a copy caught itself", "CopyTo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshPhone(Storage::Memory);
        // Added before the stream is opened, because two of the cases catch the open itself. That
        // open still succeeds; the break shows later, in the reads or the copy made from the
        // stream it returned.
        emu.faults().add({.method = c.method, .hresult = kBroken, .action = FaultAction::Break, .bytes = kBreakAt});
        com::ComPtr<com::IStream> stream;
        ASSERT_EQ(phone::openFileStream(utility().get(), u"old.bin").as<com::IStream>(stream), com::S_OK);
        const auto copy = memoryStream();
        std::vector<std::uint8_t> delivered;
        if (c.copies) {
            com::ULARGE_INTEGER read, written;
            // The copy asks for all 3000 bytes. It fails after 2345 and still reports that count
            // through written, so a caller can tell how much arrived.
            EXPECT_EQ(stream->CopyTo(copy.get(), com::ULARGE_INTEGER{oldBytes().size()}, &read, &written), kBroken);
            EXPECT_EQ(written.QuadPart, kBreakAt);
            ASSERT_EQ(copy->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
            delivered = rest(*copy);
        } else {
            delivered = rest(*stream); // reads until one fails
            std::uint8_t byte = 0;
            com::ULONG read = 0;
            // The break lasts: rest has already met the failing read, and one more read fails the
            // same way and gives no byte, though the rule does not repeat.
            EXPECT_EQ(stream->Read(&byte, 1, &read), kBroken);
            EXPECT_EQ(read, 0u);
        }
        EXPECT_EQ(delivered, prefix(oldBytes(), kBreakAt));
    }
}

} // namespace
} // namespace emulator::test
