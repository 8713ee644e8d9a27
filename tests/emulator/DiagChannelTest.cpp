/*
 * Tests the diagnostic packets of the phone: a sync request is answered with a token, and status
 * requests carrying that token are sent until the status byte is 1. Two free functions build the
 * packets, and send passes them through the channel and returns the answer. A status request has
 * to follow the sync that gave out its token. Tokens start at 0x00C0FFEE in a new emulator and
 * grow by one with a sync, and the tests rely on this when they write tokens as literals.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneConstants.h"
#include "phone/PhoneDiagChannelCalls.h"

namespace emulator::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes 4 and 5 hold the sequence, low byte first, and the path follows with its closing NUL.
// Subsystem 19, sequence 1 and path "/" give 4B 13 30 00 01 00 2F 00.
Bytes syncRequest(std::uint8_t subsystem, std::uint16_t sequence, std::string_view path)
{
    Bytes request{0x4B, subsystem, 0x30, 0x00, static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8)};
    request.insert(request.end(), path.begin(), path.end());
    request.push_back(0);
    return request;
}

Bytes statusRequest(std::uint8_t subsystem, std::uint16_t sequence, std::uint32_t token, std::string_view path)
{
    Bytes request{0x4B, subsystem, 0x31, 0x00, static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8)};
    // The token fills bytes 6 to 9, low byte first: 0x00C0FFEE becomes EE FF C0 00.
    for (int i = 0; i < 4; ++i)
        request.push_back(static_cast<std::uint8_t>(token >> (8 * i)));
    request.insert(request.end(), path.begin(), path.end());
    request.push_back(0);
    return request;
}

class DiagChannelTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        ASSERT_EQ(emu.phoneObject().as<phone::IPhoneDiagChannel>(channel), com::S_OK);
    }

    // The answer to one request, cut to the length the phone reported.
    Bytes send(const Bytes& request, com::ULONG capacity)
    {
        // Filled with 0xAA so that a byte the phone counts but does not write shows up as a wrong
        // value.
        Bytes response(capacity, 0xAA);
        const com::ULONG length = phone::sendRequest(channel.get(), request.data(), static_cast<com::ULONG>(request.size()),
                                                     2000, response.data(), capacity);
        response.resize(length);
        return response;
    }

    com::ComPtr<phone::IPhoneDiagChannel> channel;
};

TEST_F(DiagChannelTest, ASyncIsAnsweredWithATokenThatItsStatusRequestsEcho)
{
    changeOptions([](PhoneOptions& options) { options.diag.pollsUntilComplete = 3; });
    const Bytes sync = send(syncRequest(19, 1, "/"), 14);
    // The first six bytes repeat the request's header, the next four are the token and the last
    // four are zero.
    EXPECT_EQ(sync, (Bytes{0x4B, 19, 0x30, 0x00, 0x01, 0x00, 0xEE, 0xFF, 0xC0, 0x00, 0, 0, 0, 0}));
    const std::uint32_t token = 0x00C0FFEE;

    std::vector<std::uint8_t> statuses;
    for (std::uint16_t poll = 1; poll <= 3; ++poll) {
        const Bytes status = send(statusRequest(19, poll, token, "/"), 11);
        // Stops the test on a short answer, since the lines below read up to index 6.
        ASSERT_EQ(status.size(), 11u);
        EXPECT_EQ(Bytes(status.begin(), status.begin() + 6), (Bytes{0x4B, 19, 0x31, 0x00, static_cast<std::uint8_t>(poll), 0}));
        statuses.push_back(status[6]);
    }
    EXPECT_EQ(statuses, (std::vector<std::uint8_t>{0, 0, 1})); // complete on the third poll

    const Bytes next = send(syncRequest(62, 2, "/abc"), 14);
    EXPECT_EQ(next[6], 0xEF); // every sync gets a token of its own
}

TEST_F(DiagChannelTest, ASyncStillRunningAnswersTheStatusesItIsGiven)
{
    struct Case {
        // Statuses given while the sync runs, taken in turn and begun again at the end of the
        // list: {2, 0xFF} with four polls gives 2, 0xFF, 2 and then 1. An empty list gives 0.
        std::vector<std::uint8_t> running;
        std::uint32_t pollsUntilComplete;
        std::vector<std::uint8_t> answered;
    } cases[] = {
        {{0}, 3, {0, 0, 1}},
        {{2, 0xFF}, 4, {2, 0xFF, 2, 1}}, // not 0, yet still running: only 1 is complete
        {{0xFF}, 1, {1}},
        {{}, 2, {0, 1}},
    };
    // Changing the options does not restart the tokens, so the expected one goes up with the sync
    // each case sends.
    std::uint32_t token = 0x00C0FFEE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pollsUntilComplete);
        changeOptions([&](PhoneOptions& options) {
            options.diag.runningStatuses = c.running;
            options.diag.pollsUntilComplete = c.pollsUntilComplete;
        });
        send(syncRequest(19, 1, "/"), 14);
        std::vector<std::uint8_t> answered;
        for (std::size_t poll = 0; poll < c.answered.size(); ++poll)
            answered.push_back(send(statusRequest(19, 1, token, "/"), 11).at(6));
        EXPECT_EQ(answered, c.answered);
        ++token;
    }
}

TEST_F(DiagChannelTest, ShortAnswersAndSmallBuffersDeliverOnlyWhatFits)
{
    // Six bytes end just before the status byte at index 6.
    changeOptions([](PhoneOptions& options) { options.diag.statusAnswerLength = 6; });
    send(syncRequest(19, 1, "/"), 14);
    EXPECT_EQ(send(statusRequest(19, 1, 0x00C0FFEE, "/"), 11).size(), 6u);
    EXPECT_EQ(send(syncRequest(19, 2, "/"), 4), (Bytes{0x4B, 19, 0x30, 0x00}));
}

TEST_F(DiagChannelTest, BadPacketsAndUnsupportedSubsystemsFail)
{
    // Takes away subsystem 62, which answers in the first test with this option left alone.
    changeOptions([](PhoneOptions& options) { options.alternate.presence = Presence::Unsupported; });
    Bytes response(14);
    const auto failure = [&](const Bytes& request) {
        return raised([&] { (void)phone::sendRequest(channel.get(), request.data(), static_cast<com::ULONG>(request.size()),
                                                     2000, response.data(), 14); });
    };
    EXPECT_EQ(failure(syncRequest(62, 1, "/")), phone::kUnsupportedSubsystem);
    EXPECT_EQ(failure(syncRequest(7, 1, "/")), phone::kUnsupportedSubsystem);
    EXPECT_EQ(failure(statusRequest(19, 1, 0x1234, "/")), com::E_INVALIDARG); // no sync has this token
    EXPECT_EQ(failure(Bytes{0x4B, 19, 0x30, 0x00, 1, 0, '/'}), com::E_INVALIDARG); // path without its NUL
    EXPECT_EQ(failure(Bytes{0x29, 19, 0x30, 0x00, 1, 0, 0}), com::E_INVALIDARG);
}

TEST_F(DiagChannelTest, EveryPacketIsKeptAndLogged)
{
    const Bytes request = syncRequest(19, 1, "/");
    const Bytes answer = send(request, 14);
    const Bytes bad{0x29, 19};
    com::ULONG length = 14;
    Bytes response(14);
    // Calls the interface directly to see the length itself: 14 goes in as the buffer's size and 0
    // comes out on failure.
    EXPECT_EQ(channel->SendRequest(2, bad.data(), 1, 0, 2000, &length, response.data()), com::E_INVALIDARG);
    EXPECT_EQ(length, 0u);
    const std::vector<DiagPacket> packets = emu.diagPackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].request, request);
    EXPECT_EQ(packets[0].response, answer);
    EXPECT_EQ(packets[1].result, com::E_INVALIDARG);
    EXPECT_EQ(emu.callLog().calls("SendRequest").front(), "diag.SendRequest(8, 4B 13 30 00 01 00 2F 00, 1, 0, 2000, 14)");
}

} // namespace
} // namespace emulator::test
