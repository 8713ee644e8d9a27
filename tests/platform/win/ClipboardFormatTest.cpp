/*
 * Exercises the process-wide table that pairs clipboard format names with numbers, both by
 * registering names and by turning numbers back into text. The tests pin down how names match
 * across case, the order in which numbers are given out, the results for unusable input, and
 * agreement between threads that register at the same time.
 */
#include "platform/win/ClipboardFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using win::clipboardFormatName;
using win::RegisterClipboardFormatW;

// The table lives as long as the process, so every test registers names of its own.

TEST(ClipboardFormatTest, NamesDifferingInAsciiCaseShareOneNumberAndKeepTheirFirstSpelling)
{
    const com::UINT first = RegisterClipboardFormatW(u"ClipboardFormatTest.FileContents");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormatW(u"CLIPBOARDFORMATTEST.filecontents"), first);
    EXPECT_EQ(clipboardFormatName(first), u"ClipboardFormatTest.FileContents");

    // This name is the first one without its last letter, so a match on a mere prefix would fail
    // here.
    const com::UINT other = RegisterClipboardFormatW(u"ClipboardFormatTest.FileContent");
    EXPECT_NE(other, first);
    // Only ASCII letters fold: these two are different names.
    EXPECT_NE(RegisterClipboardFormatW(u"ClipboardFormatTest.\u00C4"),
              RegisterClipboardFormatW(u"ClipboardFormatTest.\u00E4"));
}

TEST(ClipboardFormatTest, NumbersRiseFromOneRegistrationToTheNext)
{
    const com::UINT a = RegisterClipboardFormatW(u"ClipboardFormatTest.Rise.A");
    const com::UINT b = RegisterClipboardFormatW(u"ClipboardFormatTest.Rise.B");
    // Holds only while nothing else registers between the two calls; the threaded test joins its
    // workers before it ends.
    EXPECT_EQ(b, a + 1);
}

TEST(ClipboardFormatTest, NullAndEmptyNamesAndUnknownNumbers)
{
    EXPECT_EQ(RegisterClipboardFormatW(nullptr), 0u);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
    EXPECT_EQ(clipboardFormatName(win::CF_HDROP), u"CF_HDROP");
    EXPECT_EQ(clipboardFormatName(1), u"");
    EXPECT_EQ(clipboardFormatName(0xFFFF), u"");
}

TEST(ClipboardFormatTest, ThreadsRegisteringTheSameNamesAgreeOnTheirNumbers)
{
    constexpr int names = 200;
    constexpr int threads = 4;
    // Sized in full beforehand, so each thread writes only to its own row and needs no lock.
    std::vector<std::vector<com::UINT>> seen(threads, std::vector<com::UINT>(names));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < names; ++i) {
                // Half the threads spell the names in upper case.
                std::string name = "ClipboardFormatTest.Threads." + std::to_string(i);
                if (t % 2)
                    for (char& c : name)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                seen[t][i] = RegisterClipboardFormatW(std::u16string(name.begin(), name.end()).c_str());
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 1; t < threads; ++t)
        EXPECT_EQ(seen[t], seen[0]);
    // Agreement alone would also hold if every call had returned 0; 200 distinct values show that
    // each name got its own number.
    EXPECT_EQ(std::set<com::UINT>(seen[0].begin(), seen[0].end()).size(), std::size_t{names});
}

} // namespace
