/*
 * Words an answer as a phrase that fits into a longer message, as when CommandRunner::finish adds
 * "was never asked for". std::visit picks the overload of Describe for the kind of answer held, so
 * a new kind in the variant needs an overload here before this compiles.
 */
#include "host/Answer.h"

#include "platform/desktop/Shown.h"
#include "text/Utf8.h"

namespace host {
namespace {

std::string narrow(const std::u16string& text) { return Lang::Platform::toUtf8(text); }

struct Describe {
    std::string operator()(const BoxAnswer& answer) const
    {
        return "the message box answer " + narrow(desktop::resultName(answer.button));
    }
    std::string operator()(const MenuAnswer& answer) const
    {
        switch (answer.by) {
        case MenuAnswer::By::entry: return "the menu answer \"" + narrow(answer.entry) + "\"";
        case MenuAnswer::By::command: return "the menu answer " + std::to_string(answer.command);
        case MenuAnswer::By::dismiss: return "the menu answer dismiss";
        }
        // Reached only if `by` holds none of the three values; the switch has no default.
        return {};
    }
    std::string operator()(const DialogAnswer& answer) const
    {
        // A template id other than 0 wins, and the title is then left out.
        return answer.templateId ? "the answer for dialog " + std::to_string(answer.templateId)
                                 : "the answer for dialog \"" + narrow(answer.title) + "\"";
    }
    std::string operator()(const SheetAnswer& answer) const
    {
        return "the answer for property sheet \"" + narrow(answer.title) + "\"";
    }
    std::string operator()(const ShellAnswer& answer) const
    {
        return "the shell answer " + std::to_string(answer.result);
    }
    std::string operator()(const FileAnswer& answer) const
    {
        // Only the first chosen file is named. An empty choice is not a cancel: it shows as a pair
        // of empty quotes.
        return answer.chosen ? "the file chooser answer \"" + (answer.chosen->empty() ? std::string() : narrow(answer.chosen->front())) + "\""
                             : "the file chooser answer cancel";
    }
    std::string operator()(const DragAnswer& answer) const { return "the drag answer " + answer.description; }
};

} // namespace

std::string Answer::describe() const
{
    return std::visit(Describe{}, what);
}

} // namespace host
