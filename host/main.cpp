// kivexp: hosts the KIV Explorer control on an emulated phone, for a script or a person at a terminal.
#include "host/CommandRunner.h"
#include "host/Dumps.h"
#include "host/core/HeapTuning.h"
#include "host/core/HostOptions.h"
#include "host/HostSession.h"
#include "host/InteractiveDesktop.h"
#include "host/InteractiveSession.h"
#include "host/core/PhoneSetup.h"
#include "host/core/RegistryLocation.h"
#include "host/core/ScriptError.h"
#include "host/ScriptParser.h"
#include "host/Terminal.h"
#include "System/Io/HostPath.h"
#include "text/Utf8.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The lines of -c: its newlines, and ";" outside quotes.
std::string commandLines(const std::string& text)
{
    std::string lines;
    bool quoted = false;
    for (const char c : text) {
        // Quotes are copied through with the rest, so the parser still sees them. For example, a
        // "x;y";b becomes two lines, a "x;y" and b: the first semicolon stands inside quotes and
        // stays.
        if (c == '"')
            quoted = !quoted;
        lines += c == ';' && !quoted ? '\n' : c;
    }
    return lines;
}

// Carries out one invocation and returns the process's exit code: 2 when the script cannot be
// read, 1 when a command fails, 0 on success, or whatever the interactive session returns. The
// script is read and parsed before the session exists, so a script that cannot be read or parsed
// leaves no session half set up.
int run(const host::HostOptions& options)
{
    std::optional<std::vector<host::ScriptCommand>> script;
    std::string source;
    if (options.scriptFile) {
        source = options.scriptFile->string();
        // A folder opens as a file here, and reading it gives nothing: it would run as an empty script.
        std::error_code error;
        // The overload with an error code does not throw. A path that does not exist answers false
        // here and is reported by the open check below.
        if (std::filesystem::is_directory(*options.scriptFile, error)) {
            std::cerr << "kivexp: cannot read the script " << source << ": it is a folder\n";
            return 2;
        }
        std::ifstream in(*options.scriptFile, std::ios::binary);
        if (!in) {
            std::cerr << "kivexp: cannot read the script " << source << '\n';
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = host::parseScript(text.str());
    } else if (options.commandText) {
        source = "-c";
        script = host::parseScript(commandLines(*options.commandText));
    }
    // Without a script and without a terminal on standard input neither mode applies; the start-up
    // state is then dumped once, further down, and the run ends.
    const bool interactive = !script && ::isatty(STDIN_FILENO);

    for (const auto& [letter, folder] : options.drives)
        System::Io::mapDrive(letter, folder);
    // Declared ahead of the desktop and the session, so it is destroyed after both; the
    // interactive desktop is built on it.
    host::Terminal terminal(std::cin, std::cout);
    std::unique_ptr<host::ScriptDesktop> desktop =
        interactive ? std::make_unique<host::InteractiveDesktop>(terminal) : std::make_unique<host::ScriptDesktop>();
    const std::filesystem::path registry = options.registryFile ? *options.registryFile : host::defaultRegistryFile();
    const std::filesystem::path module = options.moduleFile ? *options.moduleFile : std::filesystem::path(KIVEXP_DEFAULT_MODULE);

    // The session takes the desktop over, which leaves the local pointer null; from here on it is
    // reached through session.desktop().
    host::HostSession session(std::move(desktop), registry, module,
                              options.phoneThread ? host::HostSession::PhoneThread::own
                                                  : host::HostSession::PhoneThread::host);
    if (interactive && session.registeredModule())
        std::cout << "kivexp: registered " << module.string() << " in " << registry.string() << '\n';
    // The phone's set-up and the option mask come before start, so that the control starts with
    // them in place.
    host::setUpPhone(session.phone(), options);
    // Option bits of 0 put nothing, and the control keeps the mask it has.
    if (options.optionBits != 0)
        (void)session.control().put(u"OptionMask", com::Variant(static_cast<com::LONG>(options.optionBits)));
    // A FALSE answer is only reported: the run goes on, and scripts or dumps then work on empty
    // views. With noStart set, start is not called at all.
    if (!options.noStart && !session.start(options.root))
        std::cerr << "kivexp: StartupEx answered FALSE: the control cannot use this phone, and the views stay empty\n";
    for (const std::u16string& failure : session.desktop().takeFailures())
        std::cerr << "kivexp: during start-up: " << Lang::Platform::toUtf8(failure) << '\n';

    if (interactive)
        return host::InteractiveSession(session, terminal).run();
    if (!script) {
        const host::ViewDriver views = session.views();
        std::cout << host::treeDump(views.tree()) << host::listDump(views.list());
        return 0;
    }
    // Commands run in order and the first ScriptError ends the script: later commands and finish()
    // are skipped.
    host::CommandRunner runner(session, std::cout);
    try {
        for (const host::ScriptCommand& command : *script)
            runner.run(command);
        runner.finish();
    } catch (const host::ScriptError& error) {
        // What the commands have printed so far goes out ahead of the message about the one that
        // failed.
        std::cout.flush();
        std::cerr << "kivexp: " << source << ": " << error.report() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    host::mergeFreedBlocksAtOnce();
    // Declared outside the try block because the handlers at the end still need the script's name
    // from it.
    host::HostOptions options;
    try {
        options = host::parseHostOptions(argc, argv);
    } catch (const host::UsageError& error) {
        std::cerr << "kivexp: " << error.what() << '\n' << host::usageText();
        return 2;
    }
    if (options.help) {
        std::cout << host::usageText();
        return 0;
    }
    // ScriptErrors raised outside the command loop, such as while parsing, end here and give 1
    // like a failing command; other exceptions give 2, the same code as wrong usage.
    try {
        return run(options);
    } catch (const host::ScriptError& error) {
        std::cerr << "kivexp: " << (options.scriptFile ? options.scriptFile->string() : std::string("-c")) << ": "
                  << error.report() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "kivexp: " << error.what() << '\n';
        return 2;
    }
}
