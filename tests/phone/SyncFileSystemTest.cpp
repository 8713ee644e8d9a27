/*
 * Runs SyncFileSystem against an emulated phone and compares the packets that reach it byte by
 * byte. A sync request returns a token, and status requests repeat that token until the phone
 * reports completion, a request or message handler fails, or the time limit passes. FakeControl
 * supplies the option bits and the device, while the emulator records the packets and the calls.
 * The sequence counters belong to the whole module, so the fixture restarts them before each test;
 * otherwise the expected numbers would depend on the tests that ran earlier.
 */
#include "emulator/PhoneEmulator.h"
#include "phone/Diag/Kiv/SequenceCounters.h"
#include "phone/OptionMask.h"
#include "phone/SyncFileSystem.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace phone::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;

constexpr com::LONG kSync = options::kSyncAfterWrites;
constexpr com::LONG kSyncAndWait = options::kSyncAfterWrites | options::kWaitForSync;
// Goes into a packet lowest byte first, as EE FF C0 00. The next sync on the same emulator gets
// this value plus one.
constexpr std::uint32_t kFirstToken = 0x00C0FFEE; // the emulator's first token

// Builds the expected sync packet: four leading bytes, the sequence number low byte first, the
// path and a closing zero. Subsystem 19, number 1 and "/" give 4B 13 30 00 01 00 2F 00.
Bytes syncRequest(std::uint8_t subsystem, std::uint16_t sequence, std::string_view path)
{
    Bytes request{0x4B, subsystem, 0x30, 0x00, static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8)};
    request.insert(request.end(), path.begin(), path.end());
    request.push_back(0);
    return request;
}

// Differs from the sync packet in 0x31 at offset 2 and in the four token bytes between the
// sequence number and the path, so "/" makes 12 bytes where the sync has 8.
Bytes statusRequest(std::uint8_t subsystem, std::uint16_t sequence, std::uint32_t token, std::string_view path)
{
    Bytes request{0x4B, subsystem, 0x31, 0x00, static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8)};
    for (int i = 0; i < 4; ++i)
        request.push_back(static_cast<std::uint8_t>(token >> (8 * i)));
    request.insert(request.end(), path.begin(), path.end());
    request.push_back(0);
    return request;
}

// The token at offset 6 of a sync answer, which the status requests must echo.
std::uint32_t tokenOf(const Bytes& syncAnswer)
{
    std::uint32_t token = 0;
    // at() throws on an answer shorter than ten bytes, where plain indexing would read past its
    // end.
    for (int i = 0; i < 4; ++i)
        token |= static_cast<std::uint32_t>(syncAnswer.at(6 + i)) << (8 * i);
    return token;
}

class FakeControl : public ControlServices {
public:
    explicit FakeControl(com::ComPtr<IPhoneDevice> phone) : phone_(std::move(phone)) {}

    com::ComPtr<IPhoneDevice> phoneDevice() const override { return phone_; }
    com::ComPtr<IPhoneFileSystem> currentFileSystem() const override { return {}; }
    com::ComPtr<IPhoneFileSystem2> currentExtendedFileSystem() const override { return {}; }
    com::ComPtr<IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return optionMask_; }
    bool writeAllowed(bool) override { return true; }
    void raiseDebugMessage(const std::u16string& text) override { debugMessages.push_back(text); }
    // Returns a reference, so it cannot answer with an empty pointer as the getters above do.
    desktop::Desktop& desktop() override { throw std::logic_error("a sync shows nothing"); }

    com::LONG optionMask_ = 0;
    std::vector<std::u16string> debugMessages;

private:
    com::ComPtr<IPhoneDevice> phone_;
};

// Counts the messages it is given; can be told to fail on one.
class CountingWindow : public win::Window {
public:
    // The count rises before it is compared, so it is at least 1 by then and a failOn of 0 never
    // matches. With failOn at 2, the second message is counted and then throws.
    int received = 0;
    int failOn = 0;

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        // Messages other than WM_APP, such as those sent while the window is created, keep their
        // usual handling and stay out of the count.
        if (message != win::WM_APP)
            return Window::windowProc(message, wParam, lParam);
        if (++received == failOn)
            throw std::runtime_error("handler failed");
        return 0;
    }
};

class SyncFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After this the first sync and the first status request both carry number 1.
        Diag::Kiv::SequenceCounters::module().restartForTesting();
        com::ComPtr<IPhoneDevice> phone;
        ASSERT_EQ(emu.phoneObject().as<IPhoneDevice>(phone), com::S_OK);
        control = std::make_unique<FakeControl>(phone);
    }

    // Holds for each test here: even a sync that fails must not raise a debug message on the
    // control.
    void TearDown() override { EXPECT_TRUE(control->debugMessages.empty()); }

    void sync(com::LONG optionMask, const PhonePath& path = PhonePath(u"/"), com::LONG subsystem = 19)
    {
        control->optionMask_ = optionMask;
        SyncFileSystem(*control, subsystem, path);
    }

    void changeDiag(auto change)
    {
        emulator::PhoneOptions options = emu.options();
        change(options.diag);
        emu.setOptions(options);
    }

    // Holds only requests that got through to the emulated phone; one stopped by an injected fault
    // is missing here but still counted by sendCalls.
    std::vector<Bytes> requests() const
    {
        std::vector<Bytes> result;
        for (const emulator::DiagPacket& packet : emu.diagPackets())
            result.push_back(packet.request);
        return result;
    }

    std::size_t sendCalls() { return emu.callLog().calls("SendRequest").size(); }

    emulator::PhoneEmulator emu;
    std::unique_ptr<FakeControl> control;
};

TEST_F(SyncFileSystemTest, RequestsCarryTheSubsystemAndThePathFromTheRootInWindows1252)
{
    struct Case {
        std::u16string path;
        com::LONG subsystem;
        std::string_view sent;
    };
    // An empty path becomes the root, and a missing leading slash is added. U+263A is not in
    // Windows-1252, so it is sent as a character reference. Of the id 0x13E only 0x3E, or 62, is
    // left.
    const Case cases[] = {
        {u"", 19, "/"},
        {u"abc", 19, "/abc"},
        {u"/Photos/Day\u263A", 19, "/Photos/Day&#x263A;"},
        {u"/\u20AC", 19, "/\x80"}, // the code page's own byte for the euro sign
        {u"/", 62, "/"},
        {u"/x", 0x13E, "/x"}, // only the low byte of the id goes into the packet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sent));
        // Without clearing the packets and restarting the counters, the indexes 0 and 1 and the
        // sequence number 1 would hold for the first case only.
        emu.clearDiagPackets();
        Diag::Kiv::SequenceCounters::module().restartForTesting();
        sync(kSyncAndWait, PhonePath(c.path), c.subsystem);
        const auto subsystem = static_cast<std::uint8_t>(c.subsystem);
        const std::vector<Bytes> sent = requests();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0], syncRequest(subsystem, 1, c.sent));
        // The token is read from the actual answer, because it changes with each sync in this
        // loop.
        EXPECT_EQ(sent[1], statusRequest(subsystem, 1, tokenOf(emu.diagPackets()[0].response), c.sent));
    }
}

TEST_F(SyncFileSystemTest, TheChannelGetsTheRequestItsConstantsAndTheResponseBuffersTrueSize)
{
    sync(kSyncAndWait, PhonePath(u""));
    // The first number is the request's length and the last is the size of the response buffer, 14
    // for a sync and 11 for a status request.
    EXPECT_EQ(emu.callLog().calls("SendRequest"),
              (std::vector<std::string>{"diag.SendRequest(8, 4B 13 30 00 01 00 2F 00, 1, 0, 2000, 14)",
                                        "diag.SendRequest(12, 4B 13 31 00 01 00 EE FF C0 00 2F 00, 1, 0, 2000, 11)"}));
}

TEST_F(SyncFileSystemTest, SequenceNumbersWrapAfter65535)
{
    // The arguments are the numbers last used, so the next one is 65535 and the one after it wraps
    // to 0, not to 1. Sync and status requests count separately, which is why both show 65535 and
    // then both 0.
    Diag::Kiv::SequenceCounters::module().restartForTesting(65534, 65534);
    sync(kSyncAndWait);
    sync(kSyncAndWait);
    const std::vector<Bytes> sent = requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], syncRequest(19, 65535, "/"));
    EXPECT_EQ(sent[1], statusRequest(19, 65535, kFirstToken, "/"));
    EXPECT_EQ(sent[2], syncRequest(19, 0, "/"));
    EXPECT_EQ(sent[3], statusRequest(19, 0, kFirstToken + 1, "/"));
}

TEST_F(SyncFileSystemTest, ARequestThatFailsStillUsesUpItsNumber)
{
    emu.faults().add({.method = "SendRequest"});
    sync(kSyncAndWait);
    EXPECT_EQ(sendCalls(), 1u); // no status request after a failed sync
    sync(kSyncAndWait);
    // The failed request took number 1 and left no packet, so the first packet recorded carries 2.
    EXPECT_EQ(requests().front(), syncRequest(19, 2, "/"));
}

TEST_F(SyncFileSystemTest, TheOptionBitsChooseWhatIsSent)
{
    struct Case {
        com::LONG optionMask;
        std::size_t sent;
    };
    const Case cases[] = {
        {0, 0},
        {options::kWaitForSync, 0}, // waiting means nothing without the sync itself
        {kSync, 1},
        {kSyncAndWait, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optionMask);
        emu.clearDiagPackets();
        sync(c.optionMask);
        const std::vector<Bytes> sent = requests();
        ASSERT_EQ(sent.size(), c.sent);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0][2], 0x30);
        }
    }
}

TEST_F(SyncFileSystemTest, PollingEndsWhenThePhoneReportsTheSyncComplete)
{
    changeDiag([](emulator::DiagOptions& diag) { diag.pollsUntilComplete = 3; });
    sync(kSyncAndWait);
    const std::vector<Bytes> sent = requests();
    // One sync and three polls. The polls count from 1 on their own counter and all repeat the
    // token of that one sync.
    ASSERT_EQ(sent.size(), 4u);
    for (std::uint16_t poll = 1; poll <= 3; ++poll)
        EXPECT_EQ(sent[poll], statusRequest(19, poll, kFirstToken, "/"));
}

// A phone that never reports the flush done is asked until the limit has passed, then left alone.
TEST_F(SyncFileSystemTest, APhoneThatNeverCompletesIsPolledUntilTheLimitAndNoLonger)
{
    changeDiag([](emulator::DiagOptions& diag) { diag.pollsUntilComplete = 0xFFFFFFFF; });
    // Sent without the waiting bit, so exactly one packet comes before the polls. PollSyncStatus
    // is then called directly, because it accepts a limit short enough for a test.
    sync(kSync); // the request whose token the polls name
    control->optionMask_ = kSyncAndWait;
    const auto start = std::chrono::steady_clock::now();
    PollSyncStatus(*control, 19, PhonePath(u"/"), kFirstToken, std::chrono::milliseconds(50));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    const std::vector<Bytes> sent = requests();
    ASSERT_GE(sent.size(), 3u);
    for (std::size_t poll = 1; poll < sent.size(); ++poll)
        EXPECT_EQ(sent[poll][2], 0x31) << poll; // status requests, until the limit
}

TEST_F(SyncFileSystemTest, AShortStatusAnswerNeverEndsThePollingUntilARequestFails)
{
    // The phone says complete at once, but six bytes stop short of the status.
    changeDiag([](emulator::DiagOptions& diag) { diag.statusAnswerLength = 6; });
    // Lets 21 calls through, the sync and twenty polls, and fails the next. That makes 22 calls,
    // while the last packet recorded is poll 20. The fault ends the loop at a known count instead
    // of leaving it to the clock.
    emu.faults().add({.method = "SendRequest", .object = "diag", .after = 1 + 20});
    sync(kSyncAndWait);
    EXPECT_EQ(sendCalls(), 1u + 21u);
    EXPECT_EQ(requests().back(), statusRequest(19, 20, kFirstToken, "/"));
}

TEST_F(SyncFileSystemTest, EachPollDispatchesOnePendingMessage)
{
    changeDiag([](emulator::DiagOptions& diag) { diag.pollsUntilComplete = 3; });
    CountingWindow window;
    ASSERT_NE(window.create(), nullptr);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(win::PostMessageW(window.hwnd(), win::WM_APP, 0, 0));
    sync(kSyncAndWait);
    // Three polls dispatch three of the five messages. Pumping then delivers the other two, which
    // also leaves the queue empty for the next test.
    EXPECT_EQ(window.received, 3);
    EXPECT_EQ(win::pumpPending(), 2u);
}

TEST_F(SyncFileSystemTest, AFailingMessageHandlerEndsThePolling)
{
    changeDiag([](emulator::DiagOptions& diag) { diag.pollsUntilComplete = 5; });
    CountingWindow window;
    window.failOn = 2;
    ASSERT_NE(window.create(), nullptr);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(win::PostMessageW(window.hwnd(), win::WM_APP, 0, 0));
    sync(kSyncAndWait);
    // Each poll sends its request before it dispatches a message, so the second poll has already
    // gone out when the handler throws. The exception ends the polling but does not leave sync().
    EXPECT_EQ(sendCalls(), 1u + 2u);
    win::pumpPending();
}

TEST_F(SyncFileSystemTest, APhoneWithoutTheChannelMakesTheSyncANoOp)
{
    FakeControl noPhone{nullptr};
    // Both bits are set, so the missing device is the only thing that can keep the sync from
    // sending.
    noPhone.optionMask_ = kSyncAndWait;
    SyncFileSystem(noPhone, 19, PhonePath(u"/"));
    EXPECT_TRUE(noPhone.debugMessages.empty());
    EXPECT_EQ(sendCalls(), 0u);
}

TEST_F(SyncFileSystemTest, AQuitRequestDuringPollingStaysForTheHostsLoop)
{
    win::PostQuitMessage(7);
    sync(kSyncAndWait);
    win::MSG message;
    // Polling takes messages from the same queue, and a quit request swallowed there would leave
    // the host's loop running. Removing it here keeps it away from later tests on this thread.
    ASSERT_TRUE(win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(message.message, win::WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
} // namespace phone::test
