/*
 * Turns the words of one fault description into a rule for the emulated phone. The first word
 * gives the method and is checked against the phone's own calls. The rest are read in a single
 * pass, each either setting one field of the rule or ending the parse with a ScriptError. Fields
 * that no word sets keep the defaults of FaultRule, and a key given twice keeps its last value.
 */
#include "host/core/FaultParser.h"

#include "emulator/PhoneCalls.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <chrono>
#include <optional>

namespace host {

namespace {

// The spelling must match exactly, case included. An unknown name gives nullopt, which sends the
// caller on to its error for the whole word.
std::optional<emulator::FaultAction> actionOf(const std::string& name)
{
    if (name == "fail")
        return emulator::FaultAction::Fail;
    if (name == "proceed")
        return emulator::FaultAction::Proceed;
    if (name == "break")
        return emulator::FaultAction::Break;
    if (name == "disconnect")
        return emulator::FaultAction::Disconnect;
    return std::nullopt;
}

} // namespace

emulator::FaultRule parseFault(const std::vector<ScriptToken>& words)
{
    if (words.empty() || words.front().text.empty())
        throw ScriptError("a fault names the phone's method first, as in: ReadFile path=nv/data.bin hresult=0x80042002");
    emulator::FaultRule rule;
    rule.method = words.front().text;
    // A rule for a call the phone never makes would never fire, so a misspelt name would pass unnoticed.
    if (!emulator::isPhoneCall(rule.method)) {
        std::string known;
        for (const std::string_view name : emulator::phoneCallNames())
            known += (known.empty() ? "" : ", ") + std::string(name);
        throw ScriptError("\"" + rule.method + "\" is no call of the phone; its calls are " + known);
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i].text;
        const std::size_t equals = word.find('=');
        // Without an equals sign, find gives npos, so the key is the whole word and the value is
        // empty. That is why path tests equals as well: "path=" sets an empty path, but a bare
        // "path" is refused.
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
        if (word == "always") {
            rule.repeat = emulator::FaultRepeat::Always;
        } else if (key == "path" && equals != std::string::npos) {
            rule.path = Lang::Platform::fromUtf8(value);
        } else if (key == "object" && !value.empty()) {
            rule.object = value;
        } else if (key == "after" && parseNumber(value) && *parseNumber(value) >= 0) {
            rule.after = static_cast<unsigned>(*parseNumber(value));
        } else if (key == "hresult" && parseNumber(value)) {
            // Going through the unsigned type keeps the bit pattern: 0x80042002 is read as
            // 2147753986 and stored as -2147213310.
            rule.hresult = static_cast<std::int32_t>(static_cast<std::uint32_t>(*parseNumber(value)));
        } else if (key == "action" && actionOf(value)) {
            rule.action = *actionOf(value);
        } else if (key == "delay" && parseNumber(value) && *parseNumber(value) >= 0) {
            rule.delay = std::chrono::milliseconds(*parseNumber(value));
        } else if (key == "bytes" && parseNumber(value) && *parseNumber(value) >= 0) {
            rule.bytes = static_cast<std::uint64_t>(*parseNumber(value));
        } else if (key == "keep" && (value == "old" || value == "partial")) {
            rule.keep = value == "old" ? emulator::KeepOnBreak::Old : emulator::KeepOnBreak::Partial;
        } else {
            // A known key with an unusable value ends up here too, since its branch tests the
            // value along with the key.
            throw ScriptError("\"" + word + "\" is not part of a fault: path=P, object=O, after=N, always, hresult=H, "
                              "action=fail|proceed|break|disconnect, delay=MS, bytes=N, keep=old|partial");
        }
    }
    return rule;
}

} // namespace host
