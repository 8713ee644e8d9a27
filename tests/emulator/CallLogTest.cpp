/*
 * Feeds calls straight into a CallLog and checks what comes back. A call is opened with begin,
 * whose Id is then given to finish together with the result; records, calls and dropped show what
 * the log kept and how much it let go. Several tests go past 4096 calls, because texts and drops
 * must also come out right across pages.
 */
#include "emulator/CallLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace emulator::test {
namespace {

// The log without a phone: what it keeps and what it drops under a limit.
std::vector<std::string> texts(const CallLog& log)
{
    std::vector<std::string> lines;
    for (const CallRecord& record : log.records())
        lines.push_back(record.text());
    return lines;
}

// Calls "enum.Next(N)" for N from `first`, each finished with result N.
void makeCalls(CallLog& log, int first, int count)
{
    for (int n = first; n < first + count; ++n)
        log.finish(log.begin("enum", "Next", {std::to_string(n)}), n);
}

// The line expected for call n, with the result as eight hexadecimal digits: call(7) is
// "enum.Next(7) -> 0x00000007".
std::string call(int n)
{
    return "enum.Next(" + std::to_string(n) + ") -> " + CallLog::hex(static_cast<std::uint32_t>(n));
}

TEST(CallLogTest, ALimitKeepsTheLatestCallsAndCountsTheOthersUntilCleared)
{
    struct Case {
        std::optional<std::size_t> limit;
        int calls;
        int firstKept;
        std::uint64_t dropped;
    };
    // The numbers start at 0, so the first kept call equals the number dropped. With a limit of 3,
    // ten calls leave 7, 8 and 9; with 5000, 12,288 calls leave those from 7288 on.
    const Case cases[] = {
        {std::nullopt, 10, 0, 0},
        {10, 10, 0, 0},                // exactly full
        {3, 10, 7, 7},
        {1, 5, 4, 4},
        {0, 4, 4, 4},                  // keeps nothing, counts everything
        {4096, 4096 * 2 + 5, 4096 + 5, 4096 + 5}, // whole pages go, and part of the next
        {5000, 4096 * 3, 4096 * 3 - 5000, 4096 * 3 - 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        CallLog log;
        log.setLimit(c.limit);
        makeCalls(log, 0, c.calls);
        const std::vector<std::string> kept = texts(log);
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(c.calls - c.firstKept));
        // A limit of zero leaves nothing, and front and back may not be called on an empty vector.
        if (!kept.empty()) {
            EXPECT_EQ(kept.front(), call(c.firstKept));
            EXPECT_EQ(kept.back(), call(c.calls - 1));
        }
        EXPECT_EQ(log.dropped(), c.dropped);
        log.clear();
        EXPECT_EQ(log.dropped(), 0u);
        EXPECT_TRUE(log.records().empty());
        // Clearing keeps the limit, so under a limit of zero the new call would vanish at once. An
        // absent limit compares unequal to zero and is tested here too.
        if (c.limit != std::size_t{0}) {
            makeCalls(log, 100, 1);
            EXPECT_EQ(texts(log), std::vector<std::string>{call(100)});
        }
    }
}

// An Id must stay tied to its own call. A result that arrives after the call was dropped or
// cleared has to be ignored, even though newer calls have since entered the log.
TEST(CallLogTest, AResultArrivingForADroppedOrClearedCallChangesNoOther)
{
    CallLog log;
    log.setLimit(2);
    const CallLog::Id running = log.begin("fs14", "ReadFile", {CallLog::quoted(u"big.bin")});
    makeCalls(log, 1, 2); // the running call is dropped
    log.finish(running, 99);
    EXPECT_EQ(texts(log), (std::vector<std::string>{call(1), call(2)}));

    const CallLog::Id cleared = log.begin("fs14", "ReadFile", {CallLog::quoted(u"big.bin")});
    log.clear();
    makeCalls(log, 3, 1);
    log.finish(cleared, 99);
    EXPECT_EQ(texts(log), std::vector<std::string>{call(3)});
}

TEST(CallLogTest, ALowerLimitDropsAtOnceAndTextsComeBackWhole)
{
    CallLog log;
    const std::string longArgument = "\"" + std::string(300, 'x') + "\""; // lengths past one byte
    // The arguments include an empty one and the result is negative, so that neither is lost or
    // altered in storage.
    log.finish(log.begin("util18", "PutItemFile", {longArgument, "", "0x000100FF"}), -5);
    log.finish(log.begin("device", "Probe", {}), 0);
    log.finish(log.begin("enum", "Next", {"1"}), 1);
    const std::vector<CallRecord> records = log.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].object, "util18");
    EXPECT_EQ(records[0].arguments, (std::vector<std::string>{longArgument, "", "0x000100FF"}));
    EXPECT_EQ(records[0].result, -5);
    EXPECT_EQ(records[1].call(), "device.Probe()");

    // Three calls are held, so the new limit drops two immediately, without waiting for another
    // call.
    log.setLimit(1);
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_EQ(log.calls(), std::vector<std::string>{"enum.Next(1)"});
    // Lifting the limit brings nothing back: the one remaining Next call and three new ones make
    // four, and the dropped count stays at 2.
    log.setLimit(std::nullopt);
    makeCalls(log, 0, 3);
    EXPECT_EQ(log.calls("Next").size(), 4u);
    EXPECT_TRUE(log.calls("Probe").empty());
    EXPECT_EQ(log.dropped(), 2u);
}

// A QuotedText argument must read back exactly as the string CallLog::quoted makes from the same
// text, also when a plain argument follows it in the list.
TEST(CallLogTest, APhoneTextIsKeptQuotedAsQuotedWritesIt)
{
    const std::u16string texts[] = {
        u"",
        u"abc/x.bin",
        u"\x7F",
        u"\x80",                 // the first unit past ASCII
        u"caf\u00E9/men\u00FC", // two-byte characters
        u"\U0001F600.png",      // a surrogate pair
        u"lone\xD800",          // an unpaired surrogate
        u"quote\"inside",
        std::u16string(300, u'x'), // a length past one byte
    };
    CallLog log;
    for (const std::u16string& text : texts)
        log.finish(log.begin("fs14", "GetFileInfo", {QuotedText{text}, "1"}), 0);
    const std::vector<CallRecord> records = log.records();
    ASSERT_EQ(records.size(), std::size(texts));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].arguments, (std::vector<std::string>{CallLog::quoted(texts[i]), "1"}));
    }
}

TEST(CallLogTest, AnObserverSeesTheArgumentsAsTheLogKeepsThem)
{
    CallLog log;
    std::vector<std::string> seen;
    log.setObserver([&seen](const CallRecord& call) { seen.push_back(call.call()); });
    const std::u16string path = u"caf\u00E9/a.txt";
    log.finish(log.begin("fs14", "SetFileInfo", {QuotedText{path}, CallLog::hex(0x100FF), "7"}), 0);
    // The path appears in UTF-8, where the accented letter takes the two bytes C3 A9.
    EXPECT_EQ(seen, std::vector<std::string>{"fs14.SetFileInfo(\"caf\xC3\xA9/a.txt\", 0x000100FF, 7)"});
    EXPECT_EQ(log.calls(), seen);
}

TEST(CallLogTest, CallsThatShareTheirBeginningsComeBackWholeInAnyPageAndAfterDrops)
{
    // A walk's calls: paths that share their directories, numbers that share digits, calls without
    // arguments between, and texts that are not ASCII; more than a page of them.
    CallLog log;
    std::vector<std::string> expected;
    for (int n = 0; n < 4096 + 700; ++n) {
        // The test for 7 comes first, so 21 gets the accented directory although it is also a
        // multiple of 3.
        const std::u16string directory = n % 7 == 0 ? u"caf\u00E9" : n % 3 == 0 ? u"dir/sub" : u"dir";
        const std::string number = std::to_string(n);
        const std::u16string path = directory + u"/file" + std::u16string(number.begin(), number.end());
        switch (n % 4) {
        case 0:
            log.finish(log.begin("fs14", "GetFileInfo", {QuotedText{path}}), n);
            expected.push_back("fs14.GetFileInfo(" + CallLog::quoted(path) + ")");
            break;
        case 1:
            log.finish(log.begin("fs14", "IsExtendedFileSystem", {}), n);
            expected.push_back("fs14.IsExtendedFileSystem()");
            break;
        case 2:
            log.finish(log.begin("util18", "PutItemFile", {QuotedText{path}, number}), n);
            expected.push_back("util18.PutItemFile(" + CallLog::quoted(path) + ", " + number + ")");
            break;
        case 3:
            log.finish(log.begin("enum", "Next", {number, QuotedText{u""}, number + "0"}), n);
            expected.push_back("enum.Next(" + number + ", \"\", " + number + "0)");
            break;
        }
    }
    EXPECT_EQ(log.calls(), expected);
    const std::vector<CallRecord> records = log.records();
    ASSERT_EQ(records.size(), expected.size());
    // Steps of 1001 reach calls 0, 1001, 2002, 3003 and 4004, whose remainders by 4 cover all four
    // kinds of call.
    for (std::size_t i = 0; i < records.size(); i += 1001)
        EXPECT_EQ(records[i].result, static_cast<std::int32_t>(i));

    // Of 4796 calls the limit keeps 3562, so the oldest 1234 go. The first call kept then lies
    // inside a page, and its text must still be complete although the calls before it are gone.
    log.setLimit(4096 + 700 - 1234); // drops part of the first page
    EXPECT_EQ(log.calls(), std::vector<std::string>(expected.begin() + 1234, expected.end()));
}

} // namespace
} // namespace emulator::test
