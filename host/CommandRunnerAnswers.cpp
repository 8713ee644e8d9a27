// Answers, given before the action that needs them.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/DateTimeText.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/ui/MessageBox.h"

namespace host {
namespace {

using desktop::DialogAction;

// Each command here checks its arguments, turns its words into a typed answer and hands that to
// expect as its last act, so a malformed line throws ScriptError with nothing queued. Two commands
// differ: cancelWait sets a point directly on the session's desktop, and answers prints what is
// still pending. Dialogs and sheets share stepsOf and stepOf, which turn the lines of the
// command's block into steps in script order. For controls, menu entries, dialogs and pages the
// quotes carry meaning: an unquoted number is an id or index, a quoted one is text.
int buttonOf(const std::string& word)
{
    // The match is exact, and just these two spellings of each button are known, so "CANCEL" is
    // refused.
    static const std::map<std::string, int> buttons{
        {"OK", ui::IDOK}, {"Cancel", ui::IDCANCEL}, {"Yes", ui::IDYES}, {"No", ui::IDNO},
        {"ok", ui::IDOK}, {"cancel", ui::IDCANCEL}, {"yes", ui::IDYES}, {"no", ui::IDNO}};
    const auto found = buttons.find(word);
    if (found == buttons.end())
        throw ScriptError("\"" + word + "\" is no button: OK, Cancel, Yes or No");
    return found->second;
}

// A control by its id (a number) or its label (any other word).
DialogAction onControl(const ScriptToken& token, DialogAction (*byId)(int), DialogAction (*byLabel)(std::u16string))
{
    // Quotes are looked at before digits: click 7 goes to byId with 7, click "7" goes to byLabel.
    // An unquoted word that parseNumber rejects also falls through to the label, so click Apply
    // needs no quotes.
    if (!token.quoted) {
        if (const std::optional<long long> id = parseNumber(token.text))
            return byId(static_cast<int>(*id));
    }
    return byLabel(wide(token));
}

// Errors thrown from here carry no script line; stepsOf adds it. The kind is set for page alone,
// so each other step keeps the kind that a new AnswerStep starts with.
AnswerStep stepOf(const ScriptCommand& line, bool inSheet)
{
    AnswerStep step;
    const auto& words = line.arguments;
    const std::string& what = line.name;
    if (what == "type") {
        expectArguments(line, 2, 2, "type ID|\"LABEL\" \"TEXT\"");
        // Both lambdas must stay without captures to convert to the plain function pointers
        // onControl takes. They therefore cannot carry the text, which starts empty and is filled
        // in once the action exists.
        step.action = onControl(words[0], [](int id) { return DialogAction::typeText(id, {}); },
            [](std::u16string label) { return DialogAction::typeText(std::move(label), {}); });
        step.action.text = wide(words[1]);
    } else if (what == "click") {
        expectArguments(line, 1, 1, "click ID|\"LABEL\"");
        step.action = onControl(words[0], [](int id) { return DialogAction::click(id); },
            [](std::u16string label) { return DialogAction::click(std::move(label)); });
    } else if (what == "pick") {
        expectArguments(line, 2, 3, "pick ID YYYY-MM-DD [HH:MM:SS]");
        const std::optional<long long> id = parseNumber(words[0].text);
        // The script splits a date and a time into two words, so they are joined again with one
        // space: "2024-05-06" and "07:08:09" become "2024-05-06 07:08:09". With two arguments the
        // single word may be a date or a time alone.
        std::string moment = words[1].text;
        if (words.size() > 2)
            moment += " " + words[2].text;
        const std::optional<PickedTime> picked = parseDateTime(moment);
        if (!id || !picked)
            throw ScriptError("usage: pick ID YYYY-MM-DD [HH:MM:SS], or pick ID HH:MM:SS");
        step.action = DialogAction::pickDateTime(static_cast<int>(*id), picked->time);
        step.pick = picked->pick;
    } else if (what == "ok" || what == "cancel" || what == "escape" || what == "close") {
        expectArguments(line, 0, 0, "ok | cancel | escape | close");
        // close is what remains after the three tests, which holds because the branch admits four
        // words. A word added to the condition above needs its own test here, or it would act as
        // close.
        step.action = what == "ok" ? DialogAction::ok() : what == "cancel" ? DialogAction::cancel()
                     : what == "escape" ? DialogAction::escape() : DialogAction::close();
    } else if (what == "page" && inSheet) {
        expectArguments(line, 1, 1, "page \"CAPTION\"|INDEX");
        step.kind = AnswerStep::Kind::selectPage;
        // page 2 fills pageIndex, page "2" looks for a caption. The index is not checked against a
        // number of pages here.
        const std::optional<long long> index = words[0].quoted ? std::nullopt : parseNumber(words[0].text);
        if (index)
            step.pageIndex = static_cast<int>(*index);
        else
            step.page = wide(words[0]);
    } else {
        // A page line inside a plain dialog ends here too, and the list in the message then leaves
        // page out.
        throw ScriptError("\"" + what + "\" is no step of a " + (inSheet ? "sheet" : "dialog") +
            ": type, click, pick, ok, cancel, escape, close" + (inSheet ? ", page" : ""));
    }
    return step;
}

std::vector<AnswerStep> stepsOf(const ScriptCommand& command, bool inSheet)
{
    std::vector<AnswerStep> steps;
    for (const ScriptCommand& line : command.block) {
        // The error is thrown again with the line of the step itself, so that the message points
        // into the block and not at the command that opens it.
        try {
            steps.push_back(stepOf(line, inSheet));
        } catch (const ScriptError& error) {
            throw ScriptError(error.what(), line.line);
        }
    }
    return steps;
}

} // namespace

void CommandRunner::box(const ScriptCommand& command)
{
    expectArguments(command, 1, 2, "box OK|Cancel|Yes|No [\"TEXT\"]");
    // Without a TEXT the answer's text stays nullopt, which is distinct from an empty text given
    // as "".
    BoxAnswer answer{buttonOf(command.arguments[0].text), std::nullopt};
    if (command.arguments.size() > 1)
        answer.text = wide(command.arguments[1]);
    expect(command, answer);
}

void CommandRunner::menu(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "menu \"ENTRY/PATH\" | menu COMMAND | menu dismiss");
    const ScriptToken& word = command.arguments[0];
    MenuAnswer answer;
    // Only the bare word dismisses; menu "dismiss" means an entry with that caption. The same goes
    // for numbers: menu 105 is a command, menu "105" an entry.
    if (!word.quoted && word.text == "dismiss") {
        answer.by = MenuAnswer::By::dismiss;
    } else if (const std::optional<long long> id = word.quoted ? std::nullopt : parseNumber(word.text)) {
        answer.by = MenuAnswer::By::command;
        answer.command = static_cast<win::UINT>(*id);
    } else {
        answer.entry = wide(word);
    }
    expect(command, answer);
}

void CommandRunner::dialog(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "dialog ID|\"TITLE\" ... end");
    DialogAnswer answer;
    const ScriptToken& which = command.arguments[0];
    // dialog 130 sets templateId and dialog "130" sets title; the field not chosen keeps its
    // initial value.
    if (const std::optional<long long> id = which.quoted ? std::nullopt : parseNumber(which.text))
        answer.templateId = static_cast<int>(*id);
    else
        answer.title = wide(which);
    answer.steps = stepsOf(command, false);
    expect(command, std::move(answer));
}

void CommandRunner::sheet(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "sheet \"TITLE\" ... end");
    // There is no id form for a sheet, so an unquoted number is taken as title text as well.
    expect(command, SheetAnswer{wide(command.arguments[0]), stepsOf(command, true)});
}

void CommandRunner::file(const ScriptCommand& command)
{
    if (command.arguments.empty())
        throw ScriptError("usage: file PATH... | file cancel");
    // cancel counts only when it is the sole word and unquoted. file "cancel" picks a file of that
    // name, and file cancel b.txt gives two paths. A cancelled choice is nullopt, never an empty
    // list of paths.
    if (command.arguments.size() == 1 && !command.arguments[0].quoted && command.arguments[0].text == "cancel") {
        expect(command, FileAnswer{std::nullopt});
        return;
    }
    std::vector<std::u16string> paths;
    for (const ScriptToken& path : command.arguments)
        paths.push_back(wide(path));
    expect(command, FileAnswer{std::move(paths)});
}

void CommandRunner::cancelWait(const ScriptCommand& command)
{
    constexpr const char* usage = "cancel-wait BYTES [DIALOG] (BYTES 0 to 4294967295, DIALOG from 1)";
    expectArguments(command, 1, 2, usage);
    const std::optional<long long> bytes = parseNumber(command.arguments[0].text);
    // A missing DIALOG means the first one. A DIALOG that is no number gives nullopt instead, and
    // the range check below refuses it.
    const std::optional<long long> dialog =
        command.arguments.size() == 2 ? parseNumber(command.arguments[1].text) : std::optional<long long>(1);
    // Both values are narrowed to 32 bits afterwards, so the upper bounds must hold first:
    // 4294967296 would otherwise wrap to 0. BYTES may be 0, while DIALOG counts from 1.
    if (!bytes || *bytes < 0 || *bytes > 0xFFFFFFFFLL || !dialog || *dialog < 1 || *dialog > 0xFFFFFFFFLL)
        throw ScriptError(std::string("usage: ") + usage);
    session_.desktop().cancelWaitAt(static_cast<std::uint32_t>(*bytes), static_cast<std::uint32_t>(*dialog));
}

void CommandRunner::shell(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "shell ok|noassoc|RESULT");
    const std::string& word = command.arguments[0].text;
    // A numeric RESULT is passed on as given, so a script can play a shell result that has no word
    // here.
    int result = 0;
    if (word == "ok")
        result = desktop::SE_SUCCESS;
    else if (word == "noassoc")
        result = desktop::SE_ERR_NOASSOC;
    else if (const std::optional<long long> number = parseNumber(word))
        result = static_cast<int>(*number);
    else
        throw ScriptError("usage: shell ok|noassoc|RESULT");
    expect(command, ShellAnswer{result});
}

void CommandRunner::answers(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "answers");
    out_ << "--- answers\n";
    for (const Answer& answer : session_.desktop().pendingAnswers())
        out_ << answer.describe() << " (line " << answer.line << ")\n";
}

} // namespace host
