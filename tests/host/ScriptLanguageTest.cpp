// The script reader on its own: words, quotes, comments, blocks and the errors that name their line.
#include "host/DateTimeText.h"
#include "host/core/FaultParser.h"
#include "host/core/ScriptError.h"
#include "host/core/ScriptLexer.h"
#include "host/ScriptParser.h"
#include "host/core/ValueText.h"

#include <gtest/gtest.h>

namespace host::test {
namespace {

// Puts the quotes back around quoted tokens, so that an empty quoted text can be told from a bare
// word. Quotes within a text are not doubled again: "say ""hi""" comes back as "say "hi"".
std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> texts;
    for (const ScriptToken& token : tokenizeLine(line))
        texts.push_back(token.quoted ? "\"" + token.text + "\"" : token.text);
    return texts;
}

TEST(ScriptLexer, SplitsWordsAndQuotedTextsAndStopsAtAComment)
{
    // A # begins a comment where a word would start; inside quotes or in the middle of a word, as
    // in a#b, it is an ordinary character.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"select-dir nv/config", {"select-dir", "nv/config"}},
        {"  type 1030\t\"C:\\dir\\x y.bin\"  ", {"type", "1030", "\"C:\\dir\\x y.bin\""}}, // backslashes stay
        {"box Yes \"say \"\"hi\"\"\"", {"box", "Yes", "\"say \"hi\"\""}},
        {"echo \"\"", {"echo", "\"\""}},
        {"list # the root's entries", {"list"}},
        {"echo \"# not a comment\" a#b", {"echo", "\"# not a comment\"", "a#b"}},
        {"   # only a comment", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.line), c.words) << c.line;
    // A text without its closing quote is an error; the rest of the line is not taken as the text.
    EXPECT_THROW(tokenizeLine("type 1030 \"C:\\x"), ScriptError);
}

TEST(ScriptParser, BlocksTakeTheirLinesUpToEndAndErrorsNameTheirLine)
{
    const std::vector<ScriptCommand> commands = parseScript("select data.bin\n\ndialog 136\n  type 1030 \"C:\\x\"\n  ok\nend\nReadFile\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 1);
    EXPECT_EQ(commands[1].name, "dialog");
    EXPECT_EQ(commands[1].line, 3);
    // The "end" closes the block and is not kept as a step, which leaves type and ok.
    ASSERT_EQ(commands[1].block.size(), 2u);
    EXPECT_EQ(commands[1].block[0].name, "type");
    EXPECT_EQ(commands[1].block[0].line, 4);
    EXPECT_EQ(commands[2].name, "ReadFile");

    // A block that is never closed is reported at the line that opened it, a stray "end" or a
    // nested dialog at its own line.
    const struct {
        const char* script;
        std::string error;
    } failures[] = {
        {"list\nbox Yes \"open\n", "line 2: the text \"open has no closing quote"},
        {"list\nend\n", "line 2: \"end\" without a dialog or sheet block"},
        {"dialog 134\n  ok\n", "line 1: the dialog block has no \"end\""},
        {"dialog 134\n  dialog 285\nend\n",
         "line 2: \"dialog\" inside the dialog block of line 1 (a nested dialog takes its own answer after this one's \"end\")"},
    };
    for (const auto& f : failures) {
        try {
            parseScript(f.script);
            // Reached only when the parser accepted the script; without it a missing error would
            // pass unnoticed.
            ADD_FAILURE() << f.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.report(), f.error);
        }
    }
}

TEST(ScriptValues, NumbersTimesAndFaultsAsScriptsWriteThem)
{
    EXPECT_EQ(parseNumber("0x108"), 0x108);
    EXPECT_EQ(parseNumber("-5"), -5);
    // The largest unsigned 32-bit value is still taken; one more gives nullopt and does not wrap
    // to 0.
    EXPECT_EQ(parseNumber("4294967295"), 4294967295LL);
    EXPECT_EQ(parseNumber("4294967296"), std::nullopt);
    EXPECT_EQ(parseNumber("12a"), std::nullopt);

    const std::optional<PickedTime> whole = parseDateTime("2024-05-01 13:45");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pick, AnswerStep::Pick::whole);
    // The third field is the day of the week, which stays 0 although that day was a Wednesday; the
    // day of the month is the fourth.
    EXPECT_EQ(whole->time, (ui::SYSTEMTIME{2024, 5, 0, 1, 13, 45, 0, 0}));
    // 2024 is a leap year. The same day in 2023 is refused below, so the day is checked against
    // the calendar.
    EXPECT_EQ(parseDateTime("2024-02-29")->pick, AnswerStep::Pick::dateOnly);
    EXPECT_EQ(parseDateTime("23:59:59")->pick, AnswerStep::Pick::timeOnly);
    for (const char* wrong : {"2023-02-29", "24:00", "13:45 2024-05-01 1", "tomorrow", ""})
        EXPECT_EQ(parseDateTime(wrong), std::nullopt) << wrong;

    const emulator::FaultRule rule = parseFault(tokenizeLine("ReadFile path=nv/data.bin after=2 always hresult=0x80042002"));
    EXPECT_EQ(rule.method, "ReadFile");
    EXPECT_EQ(rule.path, u"nv/data.bin");
    EXPECT_EQ(rule.after, 2u);
    EXPECT_EQ(rule.repeat, emulator::FaultRepeat::Always);
    // Compared as unsigned because the value has its top bit set and would be negative as a signed
    // 32-bit number.
    EXPECT_EQ(static_cast<std::uint32_t>(rule.hresult), 0x80042002u);
    EXPECT_THROW(parseFault(tokenizeLine("ReadFile sometimes")), ScriptError);
}

} // namespace
} // namespace host::test
