// Members of _DKIVExp by name, and the host's start-up.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"

#include <vector>

namespace host {

// Runs a script line named after a member of the control, as a property assignment if its first
// word is a bare "=" and as a call otherwise. Both ways fill the same MemberResult, so failures
// and returned values are treated once, below. start brings up the session with an optional root.
void CommandRunner::member(const ScriptCommand& command)
{
    const std::u16string name = wide(command.name);
    MemberResult result;
    const auto& arguments = command.arguments;
    // A quoted "=" is an ordinary argument and leads to a call. An assignment takes exactly one
    // value after the sign.
    if (!arguments.empty() && !arguments.front().quoted && arguments.front().text == "=") {
        if (arguments.size() != 2)
            throw ScriptError("usage: " + command.name + " = VALUE");
        result = session_.control().put(name, argumentValue(arguments[1], session_.phoneObject()));
    } else {
        std::vector<com::Variant> values;
        for (const ScriptToken& argument : arguments)
            values.push_back(argumentValue(argument, session_.phoneObject()));
        result = session_.control().call(name, values);
    }
    if (com::FAILED(result.hr))
        throw ScriptError(command.name + " failed: " + hresultText(result.hr) +
            (result.description.empty() ? "" : ": " + result.description));
    // A result whose text is empty prints no line, so calls without a value leave no trace in the
    // output.
    if (const std::string value = valueText(result.value); !value.empty())
        out_ << command.name << " -> " << value << '\n';
}

void CommandRunner::start(const ScriptCommand& command)
{
    expectArguments(command, 0, 1, "start [ROOT]");
    // A missing ROOT is passed as an empty string.
    if (!session_.start(command.arguments.empty() ? std::u16string() : wide(command.arguments[0])))
        throw ScriptError("StartupEx answered FALSE: the control cannot use this phone");
}

} // namespace host
