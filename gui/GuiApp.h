#pragma once

#include <wx/app.h>

#include <filesystem>

namespace gui {

// kivexp-gui's application: reads the command line (the phone's and the host's options of kivexp), maps
// the PC drives, opens the window and runs the start-up once it is on the screen. A command line it
// cannot use, or a control it cannot load, ends it with status 2 and a message on standard error.
class GuiApp : public wxApp {
public:
    explicit GuiApp(std::filesystem::path defaultModule) : defaultModule_(std::move(defaultModule)) {}

    bool OnInit() override;
    int OnExit() override;
    // Errors thrown out of event handlers end the program with their message rather than silently.
    bool OnExceptionInMainLoop() override;

private:
    std::filesystem::path defaultModule_;
    int exitCode_ = 0;
};

} // namespace gui
