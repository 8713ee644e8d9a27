#pragma once

#include "host/Answer.h"
#include "host/ScriptCommand.h"
#include "host/core/PersonInput.h"

#include <map>
#include <ostream>
#include <string>

namespace host {

class HostSession;

// Runs the commands of the script language (host/README.md) against the session: members of _DKIVExp,
// view actions, drops and drags, answers for what comes up, dumps and the phone's faults. After every
// command it pumps the thread's messages, as a message loop would, and stops with a ScriptError when an
// interaction went otherwise than the script said.
class CommandRunner {
public:
    // The dumps show what comes from now on: the start-up's events, windows and calls are not the
    // script's.
    CommandRunner(HostSession& session, std::ostream& out);

    // Throws ScriptError, with the command's line, when the command cannot be run or went wrong.
    void run(const ScriptCommand& command);
    // The end of a script: an answer that nothing asked for is an error.
    void finish();

    // Every command word, for the prompt's help.
    static std::vector<std::string> commandNames();

private:
    using Handler = void (CommandRunner::*)(const ScriptCommand&);
    static const std::map<std::string, Handler>& handlers();

    // Members of _DKIVExp: NAME [ARGUMENTS], NAME = VALUE.
    void member(const ScriptCommand& command);
    void start(const ScriptCommand& command);

    // View actions.
    void selectDirectory(const ScriptCommand& command);
    void focus(const ScriptCommand& command);
    void select(const ScriptCommand& command);
    void clickCommand(const ScriptCommand& command);
    void doubleClickCommand(const ScriptCommand& command);
    void rightClickCommand(const ScriptCommand& command);
    void context(const ScriptCommand& command);
    void enter(const ScriptCommand& command);
    void controlA(const ScriptCommand& command);
    void key(const ScriptCommand& command);
    void header(const ScriptCommand& command);
    void columnWidth(const ScriptCommand& command);
    void splitter(const ScriptCommand& command);

    // Answers.
    void box(const ScriptCommand& command);
    void menu(const ScriptCommand& command);
    void dialog(const ScriptCommand& command);
    void sheet(const ScriptCommand& command);
    void file(const ScriptCommand& command);
    void shell(const ScriptCommand& command);
    void answers(const ScriptCommand& command);
    void cancelWait(const ScriptCommand& command);

    // Dumps.
    void tree(const ScriptCommand& command);
    void list(const ScriptCommand& command);
    void events(const ScriptCommand& command);
    void boxes(const ScriptCommand& command);
    void waits(const ScriptCommand& command);
    void shown(const ScriptCommand& command);
    void calls(const ScriptCommand& command);
    void phoneFiles(const ScriptCommand& command);
    void phoneEntry(const ScriptCommand& command);
    void pcFiles(const ScriptCommand& command);
    void layout(const ScriptCommand& command);
    void columns(const ScriptCommand& command);
    void echo(const ScriptCommand& command);

    // The control as a container sees it.
    void save(const ScriptCommand& command);
    void load(const ScriptCommand& command);
    void verb(const ScriptCommand& command);
    void page(const ScriptCommand& command);
    void typeInfo(const ScriptCommand& command);

    // The phone.
    void fault(const ScriptCommand& command);

    // Drops and drags.
    void drop(const ScriptCommand& command);
    void drag(const ScriptCommand& command);
    void dragOut(const ScriptCommand& command);
    // Picks the rows and presses the last of them, which starts the drag that `answer` plays.
    void pressToDrag(const ScriptCommand& command, const std::vector<ScriptToken>& names, DragAnswer answer);

    // Where a view is pressed: the tree's item of a path or the list's row of a name ("" beside the rows).
    win::HWND viewWindow(const std::string& view) const;
    win::POINT viewPoint(const std::string& view, const std::u16string& where) const;
    void expect(const ScriptCommand& command, decltype(Answer::what) what);
    // The answer of the interaction that the command's own action shows first.
    void expectFirst(const ScriptCommand& command, decltype(Answer::what) what);

    HostSession& session_;
    std::ostream& out_;
    // How much of each record the dumps have shown already: each shows what came since.
    std::size_t eventsShown_ = 0;
    std::size_t boxesShown_ = 0;
    std::size_t waitsShown_ = 0;
    std::size_t everythingShown_ = 0;
};

} // namespace host
