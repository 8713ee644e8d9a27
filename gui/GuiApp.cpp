/*
 * Turns the command line into host options, maps the drives and opens the window, leaving the exit
 * status in the caller's variable. That reference matters because wx doesn't call OnExit when
 * OnInit returns false.
 */
#include "gui/GuiApp.h"

#include "gui/MainFrame.h"
#include "host/core/HostOptions.h"
#include "System/Io/HostPath.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace gui {
namespace {

constexpr const char* kUsage = R"(usage: kivexp-gui [options]
Shows the KIV Explorer control in a window, on the emulated phone.
)";

} // namespace

bool GuiApp::OnInit()
{
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(argv[i].utf8_string());
    // These pointers lead into the strings of `words`, so they are gathered only once that vector
    // has stopped growing.
    std::vector<const char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    host::HostOptions options;
    try {
        options = host::parseHostOptions(static_cast<int>(arguments.size()), arguments.data(), host::OptionSet::window);
    } catch (const host::UsageError& error) {
        std::cerr << "kivexp-gui: " << error.what() << '\n' << kUsage << host::sharedUsageText();
        status_ = 2;
        return false;
    }
    if (options.help) {
        std::cout << kUsage << host::sharedUsageText();
        return false;
    }
    for (const auto& [letter, folder] : options.drives)
        System::Io::mapDrive(letter, folder);
    try {
        auto* frame = new MainFrame(options, defaultModule_); // a top-level window: wx deletes it once closed
        frame->Show();
        // Queued until the event loop runs, so an exception from start() passes by the catch below
        // and reaches OnExceptionInMainLoop.
        frame->CallAfter([frame] { frame->start(); });
    } catch (const std::exception& error) {
        std::cerr << "kivexp-gui: " << error.what() << '\n';
        status_ = 2;
        return false;
    }
    return true;
}

int GuiApp::OnExit() { return status_; }

bool GuiApp::OnExceptionInMainLoop()
{
    // wx calls this from inside its own catch, so the bare throw raises the current exception
    // again to get at its message.
    try {
        throw;
    } catch (const std::exception& error) {
        std::cerr << "kivexp-gui: " << error.what() << '\n';
    }
    status_ = 2;
    return false;
}

} // namespace gui
