/*
 * Turns script text into commands: parseScript cuts the text at line feeds and hands each piece to
 * feed, which returns a command once it is complete. A block command is parked in open_ and
 * gathers the lines after it until "end" hands it out. Call finish after the last line, since a
 * block left open is noticed nowhere else.
 */
#include "host/ScriptParser.h"

#include "host/core/ScriptError.h"
#include "host/core/ScriptLexer.h"

namespace host {

bool ScriptParser::opensBlock(std::string_view name) { return name == "dialog" || name == "sheet"; }

std::optional<ScriptCommand> ScriptParser::feed(std::string_view line, int lineNumber)
{
    std::vector<ScriptToken> tokens;
    try {
        tokens = tokenizeLine(line);
    } catch (const ScriptError& error) {
        // The tokenizer is not told the line number, so its error is thrown again with it.
        throw ScriptError(error.what(), lineNumber);
    }
    if (tokens.empty())
        return std::nullopt;
    ScriptCommand command;
    command.line = lineNumber;
    // A quoted first word keeps its quotes in the name, so a quoted "end" does not close a block.
    command.name = tokens.front().quoted ? "\"" + tokens.front().text + "\"" : tokens.front().text;
    command.arguments.assign(tokens.begin() + 1, tokens.end());

    if (open_) {
        if (command.name == "end") {
            if (!command.arguments.empty())
                throw ScriptError("\"end\" takes nothing after it", lineNumber);
            std::optional<ScriptCommand> done = std::move(open_);
            // A moved-from optional still holds a value; without the reset, inBlock would stay
            // true and the next line would join a dead block.
            open_.reset();
            return done;
        }
        if (opensBlock(command.name))
            throw ScriptError("\"" + command.name + "\" inside the " + open_->name + " block of line " +
                    std::to_string(open_->line) + " (a nested dialog takes its own answer after this one's \"end\")",
                lineNumber);
        open_->block.push_back(std::move(command));
        return std::nullopt;
    }
    if (command.name == "end")
        throw ScriptError("\"end\" without a dialog or sheet block", lineNumber);
    if (opensBlock(command.name)) {
        open_ = std::move(command);
        return std::nullopt;
    }
    return command;
}

void ScriptParser::finish() const
{
    if (open_)
        throw ScriptError("the " + open_->name + " block has no \"end\"", open_->line);
}

std::vector<ScriptCommand> parseScript(std::string_view text)
{
    ScriptParser parser;
    std::vector<ScriptCommand> commands;
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (std::optional<ScriptCommand> command = parser.feed(line, ++number))
            commands.push_back(std::move(*command));
    }
    parser.finish();
    return commands;
}

} // namespace host
