// kivexp's script reader: the input is a script. Reading it either gives its commands or stops with a
// ScriptError naming one of its lines. Each command is the words of its line, in order; blocks hold only
// the lines up to their "end"; the words of a line, quoted again, read back as the same words. The
// faults of "fail" commands are read as the runner reads them.
#include "support/Check.h"
#include "support/Show.h"

#include "host/core/FaultParser.h"
#include "host/core/ScriptError.h"
#include "host/core/ScriptLexer.h"
#include "host/ScriptParser.h"
#include "host/core/ValueText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using fuzz::show;

// The lines as the reader numbers them, from 1.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text)
        result += c == '"' ? "\"\"" : std::string(1, c);
    return result + '"';
}

// The words of one line: plain words hold no blank and open with neither a quote nor "#", and every word
// quoted again reads back as itself. Empty when the line does not read.
std::optional<std::vector<host::ScriptToken>> wordsOf(std::string_view line)
{
    std::vector<host::ScriptToken> words;
    try {
        words = host::tokenizeLine(line);
    } catch (const host::ScriptError&) {
        return std::nullopt;
    }
    std::string again;
    for (const host::ScriptToken& word : words) {
        if (!word.quoted) {
            FUZZ_CHECK(!word.text.empty() && word.text.find_first_of(" \t\r") == std::string::npos &&
                           word.text.front() != '"' && word.text.front() != '#',
                       "the plain word " + show(word.text) + " of " + show(line));
            // A number as a script writes it fits in 32 bits, signed or not.
            if (const std::optional<long long> number = host::parseNumber(word.text))
                FUZZ_CHECK(*number >= -2147483648LL && *number <= 4294967295LL, show(word.text));
        }
        again += quoted(word.text) + ' ';
    }
    std::vector<host::ScriptToken> reread;
    try {
        reread = host::tokenizeLine(again);
    } catch (const host::ScriptError& error) {
        FUZZ_FAIL("words quoted again read back", show(again) + ": " + show(std::string_view(error.what())));
    }
    FUZZ_CHECK(reread.size() == words.size(), show(line) + " quoted again as " + show(again));
    for (std::size_t i = 0; i < words.size(); ++i)
        FUZZ_CHECK(reread[i].quoted && reread[i].text == words[i].text, show(line) + " quoted again as " + show(again));
    return words;
}

// A command is the words of its line: the first its name (in quotes when it was quoted), the rest its
// arguments.
void checkCommand(const host::ScriptCommand& command, const std::vector<std::string_view>& lines)
{
    FUZZ_CHECK(command.line >= 1 && static_cast<std::size_t>(command.line) <= lines.size(),
               "a command of line " + std::to_string(command.line));
    const std::string_view line = lines[static_cast<std::size_t>(command.line) - 1];
    const std::optional<std::vector<host::ScriptToken>> words = wordsOf(line);
    FUZZ_CHECK(words && !words->empty(), "a command from " + show(line) + ", which holds no words");
    const host::ScriptToken& first = words->front();
    FUZZ_CHECK(command.name == (first.quoted ? '"' + first.text + '"' : first.text),
               show(command.name) + " from " + show(line));
    FUZZ_CHECK(std::equal(command.arguments.begin(), command.arguments.end(), words->begin() + 1, words->end()),
               "the arguments of " + show(line));
    FUZZ_CHECK(command.name != "end", "\"end\" as a command, line " + std::to_string(command.line));

    if (command.name == "fail" && !(command.arguments.size() == 1 && command.arguments[0].text == "clear")) {
        try {
            const emulator::FaultRule rule = host::parseFault(command.arguments);
            FUZZ_CHECK(!command.arguments.empty() && rule.method == command.arguments[0].text, show(line));
        } catch (const host::ScriptError&) {
        }
    }
}

// Every line with words is a command, a line of a block or the "end" of one: none is lost.
void checkCommands(const std::vector<host::ScriptCommand>& commands, const std::vector<std::string_view>& lines)
{
    std::size_t withWords = 0;
    for (const std::string_view line : lines) {
        const std::optional<std::vector<host::ScriptToken>> words = wordsOf(line);
        FUZZ_CHECK(words.has_value(), "a script was read with the unreadable line " + show(line));
        withWords += !words->empty();
    }
    std::size_t read = 0;
    for (const host::ScriptCommand& command : commands)
        read += 1 + command.block.size() + (host::ScriptParser::opensBlock(command.name) ? 1 : 0);
    FUZZ_CHECK(read == withWords, std::to_string(withWords) + " lines with words, " + std::to_string(read) + " read");

    int previous = 0;
    for (const host::ScriptCommand& command : commands) {
        checkCommand(command, lines);
        FUZZ_CHECK(command.line > previous, "line " + std::to_string(command.line) + " after line " + std::to_string(previous));
        FUZZ_CHECK(command.block.empty() || host::ScriptParser::opensBlock(command.name),
                   "a block for " + show(command.name));
        int inBlock = command.line;
        for (const host::ScriptCommand& line : command.block) {
            checkCommand(line, lines);
            FUZZ_CHECK(line.line > inBlock && line.block.empty() && !host::ScriptParser::opensBlock(line.name),
                       "line " + std::to_string(line.line) + " in the block of line " + std::to_string(command.line));
            inBlock = line.line;
        }
        previous = inBlock;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<host::ScriptCommand> commands;
    try {
        commands = host::parseScript(text);
    } catch (const host::ScriptError& error) {
        FUZZ_CHECK(error.line() >= 1 && static_cast<std::size_t>(error.line()) <= lines.size(),
                   show(error.report()) + " for a script of " + std::to_string(lines.size()) + " lines");
        return 0;
    } catch (const std::exception& error) {
        FUZZ_FAIL("a script is read or refused with a ScriptError", show(std::string_view(error.what())));
    }
    checkCommands(commands, lines);
    return 0;
}
