/*
 * Answers sync requests by handing out consecutive tokens, then counts the status requests for
 * each token until enough have come to report completion. A status request succeeds only after a
 * sync on the same object has issued its token, since the counts live in polls_ between calls. A
 * refused request leaves the response empty and shows only in the returned result.
 */
#include "SyncResponder.h"

#include "CodeFamily.h"

#include <algorithm>

namespace emulator {

namespace {

constexpr std::int32_t kBadPacket = static_cast<std::int32_t>(0x80070057u); // E_INVALIDARG
constexpr std::uint8_t kComplete = 1;

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void writeLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A path field runs to a NUL inside the packet.
bool hasTerminatedPath(std::span<const std::uint8_t> request, std::size_t offset)
{
    return request.size() > offset && std::find(request.begin() + offset, request.end(), 0) != request.end();
}

std::vector<std::uint8_t> echoedHeader(std::span<const std::uint8_t> request, std::size_t length)
{
    std::vector<std::uint8_t> response(length, 0);
    std::copy_n(request.begin(), 6, response.begin());
    return response;
}

} // namespace

std::int32_t SyncResponder::answer(std::span<const std::uint8_t> request, const DiagOptions& options,
                                   const SubsystemCheck& supported, std::vector<std::uint8_t>& response)
{
    response.clear();
    if (request.size() < 6 || request[0] != kCommandCode)
        return kBadPacket;
    if (!supported(request[1]))
        return kUnsupportedSubsystem;
    const auto command = static_cast<std::uint16_t>(readLittleEndian(request, 2, 2));
    if (command == kSync) {
        if (!hasTerminatedPath(request, 6))
            return kBadPacket;
        // options.firstToken counts only at the first sync; changing it later does not renumber.
        if (!started_) {
            nextToken_ = options.firstToken;
            started_ = true;
        }
        const std::uint32_t token = nextToken_++;
        polls_[token] = 0;
        response = echoedHeader(request, 14);
        writeLittleEndian(response, 6, token); // bytes 10 to 13: error number 0
    } else if (command == kSyncStatus) {
        // The path starts at offset 10, so passing this check also proves that the token bytes at
        // 6 to 9 lie inside the packet.
        if (!hasTerminatedPath(request, 10))
            return kBadPacket;
        const std::uint32_t token = readLittleEndian(request, 6, 4);
        const auto found = polls_.find(token);
        if (found == polls_.end())
            return kBadPacket; // no sync of this phone has that token
        const std::uint32_t polls = ++found->second;
        response = echoedHeader(request, 11);
        const std::vector<std::uint8_t>& running = options.runningStatuses;
        // With pollsUntilComplete 4 and two running statuses, polls 1 to 3 give running[0],
        // running[1], running[0], and poll 4 gives 1. A setting of 0 acts like 1. Without running
        // statuses the byte stays 0 until then.
        if (polls >= std::max<std::uint32_t>(options.pollsUntilComplete, 1))
            response[6] = kComplete;
        else if (!running.empty())
            response[6] = running[(polls - 1) % running.size()];
        writeLittleEndian(response, 7, token);
    } else {
        return kBadPacket;
    }
    const std::uint32_t length = command == kSync ? options.syncAnswerLength : options.statusAnswerLength;
    // The options can only shorten an answer: a sync length of 8 cuts the token after two bytes,
    // while 20 still gives 14.
    response.resize(std::min<std::size_t>(response.size(), length));
    return 0;
}

} // namespace emulator
