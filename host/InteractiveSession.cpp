/*
 * Loops over terminal lines: each goes to a parser that may hold an open block between lines, and
 * a command the parser completes is run on the session, after which the views are printed. The
 * parser's block and the desktop's pending answers both outlive a single line, so a script error
 * clears the two together.
 */
#include "host/InteractiveSession.h"

#include "host/CommandRunner.h"
#include "host/Dumps.h"
#include "host/HelpText.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "host/ScriptParser.h"
#include "host/Terminal.h"

namespace host {
namespace {

// Cuts spaces and tabs only; a blank line gives an empty string. The result serves to recognise
// quit, exit and help, while the parser gets the line uncut.
std::string trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

} // namespace

void InteractiveSession::showViews()
{
    const ViewDriver views = session_.views();
    terminal_.out() << treeDump(views.tree(), true) << listDump(views.list());
}

int InteractiveSession::run()
{
    terminal_.out() << "KIV Explorer in kivexp. Type help for the commands, quit to leave.\n";
    showViews();
    CommandRunner runner(session_, terminal_.out());
    ScriptParser parser;
    int number = 0;
    while (const std::optional<std::string> line = terminal_.ask(parser.inBlock() ? "...> " : "kivexp> ")) {
        ++number;
        const std::string word = trimmed(*line);
        // Inside a block these words belong to the block and go to the parser.
        if (!parser.inBlock() && (word == "quit" || word == "exit"))
            break;
        if (!parser.inBlock() && word == "help") {
            terminal_.out() << helpText();
            continue;
        }
        try {
            // No command yet means nothing has run, so the views are not printed again.
            const std::optional<ScriptCommand> command = parser.feed(*line, number);
            if (!command)
                continue;
            runner.run(*command);
        } catch (const ScriptError& error) {
            terminal_.out() << "error: " << error.what() << '\n';
            // A fresh parser drops a block the failed line was part of.
            parser = ScriptParser();
            if (const std::size_t left = session_.desktop().pendingAnswers().size()) {
                terminal_.out() << "(" << left << (left == 1 ? " answer" : " answers") << " forgotten)\n";
                session_.desktop().forgetPendingAnswers();
            }
        }
        showViews();
    }
    return 0;
}

} // namespace host
