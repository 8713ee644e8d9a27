#pragma once

#include "gui/ClipboardCopy.h"
#include "gui/ClipboardPaste.h"
#include "gui/ControlPanel.h"
#include "gui/DropOwner.h"
#include "gui/EventLoopBridge.h"
#include "gui/ViewOwner.h"
#include "gui/WindowMemory.h"
#include "gui/WindowDesktop.h"
#include "host/core/ControlHost.h"
#include "host/core/HostOptions.h"

#include <wx/frame.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gui {

struct Command;

// kivexp-gui's window: the control embedded in it (its views in the client area), the menus of its
// commands, enabled from AllowedOperations, and a status bar with the last DebugMessage and the list's
// selection. The window is the control's desktop too.
class MainFrame : public wxFrame, private ViewOwner, private DropOwner {
public:
    // Loads the module, creates and embeds the control and sets up the phone the options ask for; throws
    // std::runtime_error when any of that fails. The start-up waits for start().
    MainFrame(const host::HostOptions& options, const std::filesystem::path& defaultModule);
    ~MainFrame() override;

    // The host's start-up (StartupEx, PhoneReady, PhoneLocked, Explore of the root); false when the
    // control cannot use the phone, which the status bar then says.
    bool start();

    host::ControlHost& host() { return *host_; }
    ControlPanel& panel() { return *panel_; }
    // The operations the control allows now (its last AllowedOperations).
    std::uint32_t allowedOperations() const noexcept { return allowed_; }
    // Whether the control is running a command (called from the window, or from the person's input), or
    // one of its wait dialogs is up: then the window's commands wait, and so does closing it.
    bool busy() const override;

    // Shows what the models and the control's events say now.
    void refresh();
    // File > Open host folder as phone: the control on a phone kept in `folder`, started anew.
    void openPhoneFolder(const std::filesystem::path& folder);
    // Edit > Paste: the files another program copied, dropped on the tree's selected directory. It is
    // offered also while a command runs: the control then refuses the drop by its own rules.
    void paste();
    // Edit > Copy: the selected files on the clipboard for another program to paste (offered also while a
    // command runs, which the control then refuses).
    void copy();

private:
    void buildMenus();
    void onCommand(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    void onIdle(wxIdleEvent& event);
    void deliver(const std::function<void()>& input) override;
    void showDropRefusal(const std::u16string& text) override;
    void showViews() override { refresh(); }
    void makePanel();
    void runCommand(const Command& command);
    std::unique_ptr<host::ControlHost> hostControl(const host::HostOptions& options);
    void openHostFolder();
    void toggleOfflineOption();
    void readEvents();
    void updateMenus();
    void updateStatus();

    host::HostOptions options_;
    WindowMemory memory_;
    WindowDesktop desktop_;
    std::unique_ptr<host::ControlHost> host_;
    ControlPanel* panel_ = nullptr;
    std::unique_ptr<EventLoopBridge> bridge_;
    ClipboardPaste paste_;
    ClipboardCopy copy_;
    std::size_t eventsSeen_ = 0;
    std::uint32_t allowed_ = 0;
    std::string debugMessage_;
    int running_ = 0;
    bool closePending_ = false;
    bool started_ = false;
};

} // namespace gui
