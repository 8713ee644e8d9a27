/*
 * Reads a host's command line into a HostOptions and supplies the usage text that goes with it.
 * One loop walks the arguments from left to right; options with a value fetch it through local
 * helpers, which move the same index on. Bad input ends in a UsageError, so a caller gets either a
 * complete result or none. A single-valued option given twice keeps the last value, while --fail
 * and --drive add to their lists in the order given. Fault texts are stored as written, without
 * being parsed here.
 */
#include "host/core/HostOptions.h"

#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <string_view>

namespace host {

// The script options stand only in this part, so a host that prints sharedUsageText alone does not
// offer what OptionSet::window refuses.
std::string usageText()
{
    return std::string(R"(usage: kivexp [options]
  --script FILE       run the script in FILE
  -c TEXT             run TEXT as a script (lines separated by newlines or ";")
  (neither)           a prompt when standard input is a terminal; otherwise list the phone and exit
  --no-start          leave start-up to the script (StartupEx, PhoneReady, PhoneLocked, Explore)
)") + sharedUsageText() +
        "The script language is described in host/README.md; \"help\" at the prompt lists the commands.\n";
}

// The result points at a string literal, so it stays valid for the whole run and must not be
// freed. The defaults it quotes are plain text and have to be kept in step with the code by hand.
const char* sharedUsageText()
{
    return R"(Phone:
  --phone-dir DIR     the phone's file system kept in the host folder DIR (default: the demo phone)
  --not-extended      the file systems say they are not extended
  --no-alternate      the phone has no alternate file system (object 20)
  --throttle N        transfers move N bytes a second
  --chunk N           transfers move N bytes per stream call (default 65536)
  --hold-at N         a transfer waits at byte N until its progress has been asked twice
  --partial-writes    a write that breaks off leaves what arrived in place of the old file
  --fail "FAULT"      inject a fault: METHOD [path=P] [object=O] [after=N] [always] [hresult=H]
  --phone-clock SECS  the phone's clock stands at SECS seconds since 1970
  --call-log N        the phone's log keeps the last N calls between dumps (default 1000000; 0: all)
  --phone-thread      the phone lives on a server thread of its own, as a phone server's objects do
Host:
  --registry FILE     the registry file (default: $KIV_REGISTRY_FILE, else ~/.config/kivexp/registry)
  --module FILE       the control's module (default: the one of this build)
  --drive L=DIR       PC drive L: is the host folder DIR
  --root DIR          explore from the phone directory DIR (default: the root)
Control (OptionMask bits set before start-up):
  --keep-dates        0x1000: copies keep the files' own modification times
  --cancel            0x2000: the transfers' wait dialogs have a Cancel button
  --answer-for-rest   0x4000: the overwrite question's answer holds for the rest of the command
  --help              this text
)";
}

HostOptions parseHostOptions(int argc, const char* const* argv, OptionSet set)
{
    // Parsing goes on after --help, so a wrong option later on the line still throws.
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the next argument and moves the loop's index onto it, so that the loop does not
        // read it as an option; call it once per option. The argument is taken whatever it looks
        // like: "--root --cancel" makes the root "--cancel" and sets no bit.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError(std::string(option) + " needs a value");
            return argv[++i];
        };
        // parseNumber accepts nothing above 4294967295 and negatives are refused here, so the cast
        // loses nothing. Hexadecimal works too: 0x1000 is 4096.
        const auto count = [&]() -> std::uint32_t {
            const std::string text = value();
            const std::optional<long long> number = parseNumber(text);
            if (!number || *number < 0)
                throw UsageError(std::string(option) + " takes a number, not \"" + text + "\"");
            return static_cast<std::uint32_t>(*number);
        };
        // For a window host the script options fail their comparisons and reach the unknown-option
        // error at the end of the chain.
        const bool scripted = set == OptionSet::script;
        if (option == "--script" && scripted)
            options.scriptFile = value();
        else if (option == "-c" && scripted)
            options.commandText = value();
        else if (option == "--registry")
            options.registryFile = value();
        else if (option == "--module")
            options.moduleFile = value();
        else if (option == "--phone-dir")
            options.phoneFolder = value();
        else if (option == "--not-extended")
            options.notExtended = true;
        else if (option == "--no-alternate")
            options.noAlternate = true;
        else if (option == "--phone-thread")
            options.phoneThread = true;
        else if (option == "--throttle")
            options.throttle = count();
        else if (option == "--chunk")
            options.chunk = count();
        else if (option == "--hold-at")
            options.holdAt = count();
        else if (option == "--partial-writes")
            options.partialWrites = true;
        else if (option == "--fail")
            options.faults.push_back(value());
        else if (option == "--phone-clock")
            options.phoneClock = count();
        else if (option == "--call-log")
            options.callLogLimit = count();
        else if (option == "--drive") {
            const std::string mapping = value();
            // An empty mapping gives the letter 0, which fails the letter test, and the size is
            // tested before mapping[1] is read. "C=" is refused because no folder follows.
            const char letter = mapping.empty() ? 0 : mapping[0];
            const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
            if (!isLetter || mapping.size() < 3 || mapping[1] != '=')
                throw UsageError("--drive takes L=DIR, as in C=/tmp/pc, not \"" + mapping + "\"");
            // Clearing bit 0x20 makes an ASCII letter upper case: in "c=/tmp/pc" the 'c' (0x63)
            // becomes 'C' (0x43), and the folder is /tmp/pc.
            options.drives.emplace_back(static_cast<char16_t>(letter & ~0x20), mapping.substr(2));
        } else if (option == "--root")
            options.root = Lang::Platform::fromUtf8(value());
        else if (option == "--no-start" && scripted)
            options.noStart = true;
        else if (option == "--keep-dates")
            options.optionBits |= 0x1000;
        else if (option == "--cancel")
            options.optionBits |= 0x2000;
        else if (option == "--answer-for-rest")
            options.optionBits |= 0x4000;
        else if (option == "--help" || option == "-h")
            options.help = true;
        else
            throw UsageError("unknown option \"" + std::string(option) + "\"");
    }
    // Tested after the loop because the two options can come in either order.
    if (options.scriptFile && options.commandText)
        throw UsageError("--script and -c cannot both be given");
    return options;
}

} // namespace host
