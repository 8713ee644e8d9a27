/*
 * Finds the handler for a script command, runs it, lets the posted messages play out and then
 * turns whatever the desktop recorded as failed into one ScriptError. Answers travel the other
 * way: a command queues them on the session's desktop with its line number, later interactions use
 * them up, and finish() objects to any left over. So run() is called once for each command, in
 * script order, and finish() after the last.
 */
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "platform/win/Message.h"

namespace host {

// Both run() and commandNames() read this table, so an entry here makes a word known to the script
// and to the help at once. It is built on first use and shared by all runners.
const std::map<std::string, CommandRunner::Handler>& CommandRunner::handlers()
{
    static const std::map<std::string, Handler> table{
        {"start", &CommandRunner::start},
        {"select-dir", &CommandRunner::selectDirectory},
        {"focus", &CommandRunner::focus},
        {"select", &CommandRunner::select},
        {"click", &CommandRunner::clickCommand},
        {"double-click", &CommandRunner::doubleClickCommand},
        {"right-click", &CommandRunner::rightClickCommand},
        {"context", &CommandRunner::context},
        {"enter", &CommandRunner::enter},
        {"ctrl-a", &CommandRunner::controlA},
        {"key", &CommandRunner::key},
        {"header", &CommandRunner::header},
        {"column-width", &CommandRunner::columnWidth},
        {"splitter", &CommandRunner::splitter},
        {"box", &CommandRunner::box},
        {"menu", &CommandRunner::menu},
        {"dialog", &CommandRunner::dialog},
        {"sheet", &CommandRunner::sheet},
        {"file", &CommandRunner::file},
        {"shell", &CommandRunner::shell},
        {"answers", &CommandRunner::answers},
        {"cancel-wait", &CommandRunner::cancelWait},
        {"tree", &CommandRunner::tree},
        {"list", &CommandRunner::list},
        {"events", &CommandRunner::events},
        {"boxes", &CommandRunner::boxes},
        {"waits", &CommandRunner::waits},
        {"shown", &CommandRunner::shown},
        {"calls", &CommandRunner::calls},
        {"phone-files", &CommandRunner::phoneFiles},
        {"phone-entry", &CommandRunner::phoneEntry},
        {"pc-files", &CommandRunner::pcFiles},
        {"layout", &CommandRunner::layout},
        {"columns", &CommandRunner::columns},
        {"echo", &CommandRunner::echo},
        {"fail", &CommandRunner::fault},
        {"drop", &CommandRunner::drop},
        {"drag", &CommandRunner::drag},
        {"drag-out", &CommandRunner::dragOut},
        {"save", &CommandRunner::save},
        {"load", &CommandRunner::load},
        {"verb", &CommandRunner::verb},
        {"page", &CommandRunner::page},
        {"typeinfo", &CommandRunner::typeInfo},
    };
    return table;
}

std::vector<std::string> CommandRunner::commandNames()
{
    std::vector<std::string> names;
    // The map is sorted, so the names come out in alphabetical order, not in the table's.
    for (const auto& [name, handler] : handlers())
        names.push_back(name);
    return names;
}

// The three counters after eventsShown_ start from the same record of shown windows, yet are
// separate so that each dump can advance on its own. Two of them copy boxesShown_, which works
// because it is declared before them.
CommandRunner::CommandRunner(HostSession& session, std::ostream& out)
    : session_(session), out_(out), eventsShown_(session.events().events().size()),
      boxesShown_(session.desktop().shown().size()), waitsShown_(boxesShown_), everythingShown_(boxesShown_)
{
    session_.phone().callLog().clear();
}

void CommandRunner::run(const ScriptCommand& command)
{
    try {
        // The table is searched first, so a command word hides a member of the control with the
        // same name. A name that is empty or begins with a quote is never looked up as a member.
        const auto found = handlers().find(command.name);
        if (found != handlers().end())
            (this->*found->second)(command);
        else if (!command.name.empty() && command.name.front() != '"' && session_.control().hasMember(wide(command.name)))
            member(command);
        else
            throw ScriptError("unknown command \"" + command.name + "\" (\"help\" at the prompt lists the commands)");
        // What the action posted is handled before the next line, as a message loop would.
        win::pumpPending();
    } catch (const ScriptError& error) {
        // Handlers throw without knowing their line, so it is added here. Exceptions of other
        // types pass through unchanged.
        throw ScriptError(error.what(), command.line);
    }
    // Taken after the pump, so failures caused by posted messages count against this command too.
    std::vector<std::u16string> failures = session_.desktop().takeFailures();
    if (!failures.empty()) {
        std::u16string text = failures.front();
        for (std::size_t i = 1; i < failures.size(); ++i)
            text += u"\nthen " + failures[i];
        // Only line ends at the very end go; those between two failures stay.
        while (!text.empty() && text.back() == u'\n')
            text.pop_back();
        throw ScriptError(narrow(text), command.line);
    }
}

void CommandRunner::finish()
{
    const auto& pending = session_.desktop().pendingAnswers();
    if (pending.empty())
        return;
    // With three answers pending, the message describes the first, adds "(and 2 more)" and carries
    // the first one's line.
    const std::string more = pending.size() > 1 ? " (and " + std::to_string(pending.size() - 1) + " more)" : "";
    throw ScriptError(pending.front().describe() + " was never asked for" + more, pending.front().line);
}

void CommandRunner::expect(const ScriptCommand& command, decltype(Answer::what) what)
{
    // The line goes with the answer because it may turn out unused long after this command has
    // ended.
    session_.desktop().expect(Answer{command.line, std::move(what)});
}

void CommandRunner::expectFirst(const ScriptCommand& command, decltype(Answer::what) what)
{
    session_.desktop().expectFirst(Answer{command.line, std::move(what)});
}

} // namespace host
