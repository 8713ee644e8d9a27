#pragma once

#include <wx/app.h>

#include <filesystem>

namespace gui {

// kivexp-gui's application: reads the command line (the phone's and the host's options of kivexp), maps
// the PC drives, opens the window and runs the start-up once it is on the screen. A command line it
// cannot use, or a control it cannot load, ends it with status 2 and a message on standard error.
class GuiApp : public wxApp {
public:
    // `status` receives the program's exit status: 2 for a command line or a control it cannot use, or an
    // error out of the window; it stays 0 otherwise.
    GuiApp(std::filesystem::path defaultModule, int& status) : defaultModule_(std::move(defaultModule)), status_(status) {}

    bool OnInit() override;
    int OnExit() override;
    // Errors thrown out of event handlers end the program with their message rather than silently.
    bool OnExceptionInMainLoop() override;

private:
    std::filesystem::path defaultModule_;
    int& status_;
};

} // namespace gui
