/*
 * Checks the debug log's two outputs, nested captures of the debugger output and quoting by
 * comparing exact texts.
 */
#include "Xtl/DebugLog.h"
#include "Xtl/DebuggerOutput.h"
#include "Xtl/Quote.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(DebugLog, LineGoesOnceToTheDebuggerOutputAndOnceToStandardError)
{
    Xtl::DebuggerOutput::Capture capture;
    testing::internal::CaptureStderr();
    Xtl::DebugLog::writeLine(u"caf\u00E9 \u4E2D\r\n");
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(capture.texts(), std::vector<std::u16string>{u"caf\u00E9 \u4E2D\r\n"});
    // Standard error gets UTF-8, U+00E9 as C3 A9, and one more line feed after the text's own line
    // end.
    EXPECT_EQ(stderrText, "caf\xC3\xA9 \xE4\xB8\xAD\r\n\n");
}

TEST(DebuggerOutput, CapturesNestAndSeeOtherThreads)
{
    Xtl::DebuggerOutput::Capture outer;
    Xtl::DebuggerOutput::write(u"one");
    {
        // The inner capture takes nothing from the outer one, which also sees two; the join
        // ensures the write is done before the texts are read.
        Xtl::DebuggerOutput::Capture inner;
        std::thread([] { Xtl::DebuggerOutput::write(u"two"); }).join();
        EXPECT_EQ(inner.texts(), std::vector<std::u16string>{u"two"});
    }
    Xtl::DebuggerOutput::write(u"three");
    EXPECT_EQ(outer.texts(), (std::vector<std::u16string>{u"one", u"two", u"three"}));
}

TEST(Quote, WrapsTheTextInTheQuoteCharacter)
{
    EXPECT_EQ(Xtl::quote(u"", u'"'), u"\"\"");
    EXPECT_EQ(Xtl::quote(u"C:\\a b", u'"'), u"\"C:\\a b\"");
    EXPECT_EQ(Xtl::quote(u"x", u'\''), u"'x'");
}

} // namespace
