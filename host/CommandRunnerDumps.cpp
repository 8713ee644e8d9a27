// Dumps, in the stable text of Dumps.h, and the phone's faults.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/Dumps.h"
#include "host/FaultParser.h"
#include "host/HostSession.h"
#include "host/ScriptError.h"
#include "host/ValueText.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "System/Io/HostPath.h"

#include <algorithm>

namespace host {
namespace {

using desktop::Shown;

// Prints what the views, the phone, the PC and the desktop hold at the moment of the command.
// boxes, waits and shown read one shared record through since, each with its own position, so each
// prints what is new to it and none uses up entries of another. events keeps such a position as
// well, whereas calls empties the phone's log after printing. fault is the exception that prints
// nothing and changes the phone's faults.
bool isWindow(const Shown& shown)
{
    return shown.kind == Shown::Kind::windowCreated || shown.kind == Shown::Kind::windowChanged ||
        shown.kind == Shown::Kind::windowDestroyed;
}

// The entries of `shown` from `from` on that `keep` accepts; `from` moves to the end.
template <class Keep>
std::vector<Shown> since(const std::vector<Shown>& shown, std::size_t& from, Keep keep)
{
    std::vector<Shown> picked;
    for (std::size_t i = from; i < shown.size(); ++i) {
        if (keep(shown[i]))
            picked.push_back(shown[i]);
    }
    // The position passes the rejected entries too. With five entries and from at 3, entries 3 and
    // 4 are looked at and from becomes 5, so a second call finds nothing until more are appended.
    // This relies on the record growing only at its end.
    from = shown.size();
    return picked;
}

// index is the place of the optional word, 0 for phone-files and 1 for phone-entry, where the path
// comes first. A word left out means the primary file system; an unknown one is an error, not the
// default.
emulator::FileSystemSlot slotOf(const ScriptCommand& command, std::size_t index)
{
    if (command.arguments.size() <= index)
        return emulator::FileSystemSlot::Primary;
    const std::string& word = command.arguments[index].text;
    if (word == "alternate")
        return emulator::FileSystemSlot::Alternate;
    if (word == "primary")
        return emulator::FileSystemSlot::Primary;
    throw ScriptError("\"" + word + "\" is no file system: primary or alternate");
}

// Position first, then size, not the far corner: left 10, top 20, right 110, bottom 70 prints as
// "10,20 100x50".
std::string rect(const ui::RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
        std::to_string(r.bottom - r.top);
}

} // namespace

void CommandRunner::tree(const ScriptCommand& command)
{
    expectArguments(command, 0, 1, "tree [shown]");
    // The presence of a word switches to the visible form, and the next test makes sure that the
    // word is "shown".
    const bool visible = !command.arguments.empty();
    if (visible && command.arguments[0].text != "shown")
        throw ScriptError("usage: tree [shown]");
    out_ << treeDump(session_.views().tree(), visible);
}

void CommandRunner::list(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "list");
    out_ << listDump(session_.views().list());
}

void CommandRunner::events(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "events");
    const std::vector<std::string>& all = session_.events().events();
    // eventsShown_ holds the size seen at the last call and must not exceed the present size, or
    // the start would lie past the end. With nothing new the range is empty and the dump is still
    // printed.
    out_ << linesDump("events", std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(eventsShown_), all.end()));
    eventsShown_ = all.size();
}

void CommandRunner::boxes(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "boxes");
    out_ << shownDump("message boxes", since(session_.desktop().shown(), boxesShown_,
        [](const Shown& shown) { return shown.kind == Shown::Kind::messageBox; }));
}

void CommandRunner::waits(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "waits");
    out_ << shownDump("wait dialogs", since(session_.desktop().shown(), waitsShown_, isWindow));
}

void CommandRunner::shown(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "shown");
    out_ << shownDump("shown", since(session_.desktop().shown(), everythingShown_, [](const Shown&) { return true; }));
}

void CommandRunner::calls(const ScriptCommand& command)
{
    emulator::CallLog& log = session_.phone().callLog();
    std::vector<std::string> lines;
    // A full log loses its oldest records, so the count of lost calls comes first. A reader then
    // knows that the list does not begin at the start.
    if (const std::uint64_t dropped = log.dropped(); dropped != 0)
        lines.push_back("(" + std::to_string(dropped) + " earlier calls dropped: the log keeps the latest)");
    for (const emulator::CallRecord& record : log.records()) {
        // Without arguments every call is listed; otherwise the method must equal one of the words
        // exactly.
        const bool wanted = command.arguments.empty() ||
            std::any_of(command.arguments.begin(), command.arguments.end(),
                [&](const ScriptToken& method) { return method.text == record.method; });
        if (wanted)
            lines.push_back(oneLine(record.text()));
    }
    // The whole log is cleared, including calls the words filtered out: after calls for one
    // method, the others can no longer be printed. The lines were built as separate strings before
    // this, so they outlast the records.
    log.clear();
    out_ << linesDump("calls", lines);
}

void CommandRunner::phoneFiles(const ScriptCommand& command)
{
    expectArguments(command, 0, 1, "phone-files [primary|alternate]");
    out_ << phoneFilesDump(session_.phone().fileSystem(slotOf(command, 0)));
}

void CommandRunner::phoneEntry(const ScriptCommand& command)
{
    expectArguments(command, 1, 2, "phone-entry PATH [primary|alternate]");
    out_ << phoneEntryDump(session_.phone().fileSystem(slotOf(command, 1)), wide(command.arguments[0]));
}

void CommandRunner::pcFiles(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "pc-files FOLDER");
    const std::optional<std::string> folder = System::Io::hostPath(wide(command.arguments[0]));
    if (!folder)
        throw ScriptError("\"" + command.arguments[0].text + "\" is on no drive of this PC");
    out_ << pcFilesDump(*folder);
}

void CommandRunner::layout(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "layout");
    const ViewDriver views = session_.views();
    out_ << "--- layout\n"
         << "tree " << rect(views.tree().windowRect()) << "\n"
         << "list " << rect(views.list().windowRect()) << "\n";
}

void CommandRunner::columns(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "columns");
    out_ << columnsDump(session_.views().detailsList());
}

void CommandRunner::echo(const ScriptCommand& command)
{
    // Quotes and the original spacing are not kept: a and "b c" print as "a b c". Empty words at
    // the start add no space.
    std::string text;
    for (const ScriptToken& word : command.arguments)
        text += (text.empty() ? "" : " ") + word.text;
    out_ << text << '\n';
}

void CommandRunner::fault(const ScriptCommand& command)
{
    // clear must stand alone to remove the faults; with further words the line goes to parseFault
    // like any other.
    if (command.arguments.size() == 1 && command.arguments[0].text == "clear") {
        session_.phone().faults().clear();
        return;
    }
    session_.phone().faults().add(parseFault(command.arguments));
}

} // namespace host
