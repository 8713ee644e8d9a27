/*
 * Runs the main window around one hosted control: menu commands and panel input go into the
 * control, and what it reports comes back as events. Input and commands are counted in running_
 * while they execute, which is what busy() and the greyed menus rest on. Afterwards refresh()
 * reads the new events, then brings panel, menus and status bar up to date. Opening another folder
 * replaces the control and its panel and repeats the start-up.
 */
#include "gui/MainFrame.h"

#include "gui/Commands.h"
#include "gui/ConfirmReplace.h"
#include "gui/OptionsMenu.h"
#include "gui/ViewDropTarget.h"
#include "host/core/PhoneSetup.h"
#include "host/core/RegistryLocation.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Message.h"
#include "text/Utf8.h"

#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdio>

namespace gui {
namespace {

constexpr std::uint32_t kOfflineOption = 0x004;

const Command* findCommand(int id)
{
    // Separators in the command tables carry id 0, so 0 must never match a command.
    for (std::span<const Command> commands : {phoneCommands(), viewCommands()})
        for (const Command& command : commands)
            if (command.id == id && id != 0)
                return &command;
    return nullptr;
}

// Counts a command of the control as running for the length of a scope.
class Running {
public:
    // A count rather than a flag lets scopes nest: with input delivered during a command it goes
    // 1, 2, 1, and the window stays busy until the outer scope ends. The destructor also counts
    // down when an exception leaves the scope.
    explicit Running(int& count) : count_(count) { ++count_; }
    ~Running() { --count_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& count_;
};

std::string hresultText(com::HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

} // namespace

MainFrame::MainFrame(const host::HostOptions& options, const std::filesystem::path& defaultModule)
    : wxFrame(nullptr, wxID_ANY, "KIV Explorer", wxDefaultPosition, wxSize(960, 640)), options_(options),
      memory_(windowSettingsFile()), desktop_(
          this, [this] { updateMenus(); }, [this] { return confirmReplace(host_ ? &host_->control() : nullptr); }),
      paste_(desktop_, [this](const std::function<void()>& input) { deliver(input); }),
      copy_([this](const std::string& failure) {
          debugMessage_ = failure;
          refresh();
      })
{
    SetName("kivexp-gui");
    memory_.restoreSize(*this);
    // hostControl() dereferences moduleFile, so the default has to be filled in before it is
    // called.
    if (!options_.moduleFile)
        options_.moduleFile = defaultModule;
    // May throw, which ends the construction. It precedes makePanel(), which needs the control's
    // window.
    host_ = hostControl(options_);

    CreateStatusBar(2);
    // Negative widths are shares of the free space: -3 and -1 give the message three quarters and
    // the selection one quarter.
    const int widths[] = {-3, -1};
    GetStatusBar()->SetStatusWidths(2, widths);
    buildMenus();
    makePanel();
    bridge_ = std::make_unique<EventLoopBridge>([this] { refresh(); });
    // One binding covers the whole range of ids, so a new command must lie between these two to
    // reach onCommand.
    Bind(wxEVT_MENU, &MainFrame::onCommand, this, commandIds::openHostFolder, commandIds::last);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::onClose, this);
    Bind(wxEVT_IDLE, &MainFrame::onIdle, this);
}

MainFrame::~MainFrame()
{
    // The bridge's callback is refresh(), so the bridge goes before the panel and the control that
    // refresh() uses.
    bridge_.reset();
    copy_.forget();
    // The widgets read the control's models: they go first, then the control, then the module.
    if (panel_)
        panel_->Destroy();
    panel_ = nullptr;
    host_.reset();
}

std::unique_ptr<host::ControlHost> MainFrame::hostControl(const host::HostOptions& options)
{
    const std::filesystem::path registry = options.registryFile ? *options.registryFile : host::defaultRegistryFile();
    auto control = std::make_unique<host::ControlHost>(desktop_, registry, *options.moduleFile);
    host::setUpPhone(control->phone(), options);
    // A person at a window watches a transfer's progress; the control leaves the bar out unless asked.
    (void)control->control().put(u"ShowXferProgBar", com::Variant(true));
    optionsMenu::setBits(control->control(), static_cast<std::uint32_t>(options.optionBits));
    return control;
}

void MainFrame::buildMenus()
{
    auto* file = new wxMenu; // the menu bar owns its menus
    file->Append(commandIds::openHostFolder, "Open &host folder as phone...");
    file->AppendSeparator();
    file->Append(commandIds::quit, "&Quit\tCtrl+Q");
    auto* phone = new wxMenu;
    for (const Command& command : phoneCommands()) {
        if (command.id == 0)
            phone->AppendSeparator();
        else
            phone->Append(command.id, command.menuText);
    }
    phone->AppendSeparator();
    phone->AppendCheckItem(commandIds::offlineBeforeChanges, "Take the phone &offline before changes");
    auto* edit = new wxMenu;
    edit->Append(commandIds::copy, "&Copy\tCtrl+C");
    edit->Append(commandIds::paste, "&Paste\tCtrl+V");
    auto* view = new wxMenu;
    for (const Command& command : viewCommands())
        view->AppendRadioItem(command.id, command.menuText);
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(phone, "&Phone");
    bar->Append(view, "&View");
    bar->Append(optionsMenu::make(), "&Options");
    SetMenuBar(bar);
}

bool MainFrame::start()
{
    // Set before the control starts, so a call arriving during the start-up doesn't start it
    // twice. Later calls return true without looking at how the first one ended.
    if (started_)
        return true;
    started_ = true;
    bool started = false;
    {
        // The inner scope ends before refresh() below, which would otherwise find the window busy
        // and grey the menus.
        const Running running(running_);
        started = host_->start(options_.root);
    }
    if (!started)
        debugMessage_ = "StartupEx answered FALSE: the control cannot use this phone";
    else
        memory_.restoreViews(*host_, [this](const std::function<void()>& input) { deliver(input); });
    refresh();
    return started;
}

void MainFrame::makePanel()
{
    // Reads host_, so the control must be in place first, both in the constructor and when a new
    // folder is opened.
    panel_ = new ControlPanel(this, host_->control().window(), *this); // a child: the frame owns it
    acceptDrops(*panel_, desktop_.ownDrag(), *this);
}

void MainFrame::showDropRefusal(const std::u16string& text)
{
    // Not inside the drop: the other program waits for its answer until the box would be closed.
    CallAfter([this, text] { (void)desktop_.messageBox(text, u"KIV Explorer", ui::MB_OK | ui::MB_ICONERROR); });
}

bool MainFrame::busy() const { return running_ > 0 || desktop_.anyWaitDialogShown(); }

void MainFrame::deliver(const std::function<void()>& input)
{
    {
        const Running running(running_);
        // An exception from the input ends here as status text instead of reaching the event loop.
        // As in start(), the count drops before refresh().
        try {
            input();
        } catch (const std::exception& error) {
            debugMessage_ = error.what();
        }
    }
    refresh();
}

void MainFrame::refresh()
{
    // Either pointer can be null while the frame is being built or taken down, and the callbacks
    // may already call in then.
    if (!host_ || !panel_)
        return;
    // Events come first: they set allowed_, which updateMenus() reads, and debugMessage_, which
    // updateStatus() shows.
    readEvents();
    panel_->sync();
    updateMenus();
    updateStatus();
}

void MainFrame::onCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Quit, paste and copy are handled ahead of the busy check. Quit needs no check here, because
    // onClose() itself postpones the closing.
    if (id == commandIds::quit) {
        Close();
        return;
    }
    if (id == commandIds::paste) {
        paste();
        return;
    }
    if (id == commandIds::copy) {
        copy();
        return;
    }
    if (busy()) {
        // A command is running: the window's commands wait for it, as the menus show.
        wxBell();
        return;
    }
    if (id == commandIds::openHostFolder)
        openHostFolder();
    else if (id == commandIds::offlineBeforeChanges)
        toggleOfflineOption();
    else if (optionsMenu::handles(id))
        optionsMenu::toggle(host_->control(), id);
    else if (const Command* command = findCommand(id))
        runCommand(*command);
    else
        event.Skip(); // not the window's: a popup menu's, for whoever shows it
    refresh();
}

void MainFrame::runCommand(const Command& command)
{
    // Lasts through pumpPending() as well, so whatever is handled there still finds the window
    // busy. The caller refreshes once this has returned.
    const Running running(running_);
    const std::u16string member = command.member;
    std::vector<com::Variant> arguments;
    if (member == u"ReloadUI")
        arguments.emplace_back(static_cast<const char16_t*>(nullptr)); // null keeps the root
    const host::MemberResult result = host_->control().call(member, arguments);
    win::pumpPending();
    if (com::FAILED(result.hr))
        debugMessage_ = Lang::Platform::toUtf8(member) + " failed: " + hresultText(result.hr) +
            (result.description.empty() ? "" : " (" + result.description + ")");
}

void MainFrame::openHostFolder()
{
    wxDirDialog chooser(this, "Open host folder as phone", wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    chooser.SetName("folder-chooser");
    if (chooser.ShowModal() == wxID_OK)
        openPhoneFolder(chooser.GetPath().utf8_string());
}

void MainFrame::openPhoneFolder(const std::filesystem::path& folder)
{
    // Another phone is another session: a new control on it, started as at the beginning. The running
    // one stays until the new one is there, so that a folder that cannot be mounted loses nothing.
    host::HostOptions options = options_;
    // Changed in a copy: options_ takes the new folder only after the control has been built, so a
    // failure leaves the session's options as they were.
    options.phoneFolder = folder;
    std::unique_ptr<host::ControlHost> next;
    try {
        const Running running(running_);
        next = hostControl(options);
    } catch (const std::exception& error) {
        (void)desktop_.messageBox(Lang::Platform::fromUtf8(std::string("The folder cannot be the phone: ") + error.what()),
                                  u"KIV Explorer", ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    copy_.forget();
    // The old panel reads the old control's models, so it must go before the next line destroys
    // that control.
    panel_->Destroy();
    host_ = std::move(next);
    options_ = options;
    makePanel();
    // An index into the old control's event list. Kept at 40, say, it would skip the first 40
    // events of the new one.
    eventsSeen_ = 0;
    allowed_ = 0;
    debugMessage_.clear();
    // Without this, start() below would return at once and leave the new control unstarted.
    started_ = false;
    // Makes the frame lay itself out again, which gives the new panel its size.
    SendSizeEvent();
    start();
}

void MainFrame::paste()
{
    if (const std::optional<std::string> nothing = paste_.paste(host_->control().window())) {
        wxBell();
        debugMessage_ = *nothing;
    }
    refresh();
}

void MainFrame::copy()
{
    debugMessage_ = copy_.copy(host_->control());
    readEvents(); // a refusal's DebugMessage says more than the window can
    refresh();
}

void MainFrame::toggleOfflineOption()
{
    const Running running(running_);
    const host::MemberResult mask = host_->control().call(u"OptionMask", {});
    if (com::FAILED(mask.hr) || mask.value.vt() != com::VT_I4)
        return;
    // The XOR flips only this bit and keeps the rest of the mask: 0x005 becomes 0x001, and 0x001
    // becomes 0x005.
    const auto value = static_cast<com::LONG>(static_cast<std::uint32_t>(mask.value.asLong()) ^ kOfflineOption);
    (void)host_->control().put(u"OptionMask", com::Variant(value));
}

void MainFrame::onClose(wxCloseEvent& event)
{
    // A close that can't be vetoed goes ahead even while a command runs.
    if (busy() && event.CanVeto()) {
        // Closing during a transfer waits for the transfer to end (see onIdle).
        closePending_ = true;
        event.Veto();
        SetStatusText("The window closes when the running command ends.", 0);
        return;
    }
    // Settings that cannot be kept cost only themselves: the window closes as it would have.
    if (const std::optional<std::string> failure = memory_.save(*this, *host_))
        std::fprintf(stderr, "kivexp-gui: the window's settings were not kept: %s\n", failure->c_str());
    Destroy();
}

void MainFrame::onIdle(wxIdleEvent& event)
{
    // Cleared before Close(), which comes back through onClose(). If the window is busy again by
    // then, onClose() sets it anew.
    if (closePending_ && !busy()) {
        closePending_ = false;
        Close();
    }
    event.Skip();
}

void MainFrame::readEvents()
{
    const std::vector<std::string>& events = host_->events().events();
    // eventsSeen_ outlasts the call, so each event is read once. Where several of a kind have
    // gathered, the last one counts.
    for (; eventsSeen_ < events.size(); ++eventsSeen_) {
        const std::string& event = events[eventsSeen_];
        constexpr std::string_view allowed = "AllowedOperations ";
        constexpr std::string_view debug = "DebugMessage ";
        // Base 0 lets the prefix choose the number base: "0x1F" and "31" both give 31. Text that
        // is no number makes stoul throw.
        if (event.starts_with(allowed))
            allowed_ = static_cast<std::uint32_t>(std::stoul(event.substr(allowed.size()), nullptr, 0));
        else if (event.starts_with(debug))
            debugMessage_ = event.substr(debug.size());
    }
}

void MainFrame::updateMenus()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !host_)
        return;
    const bool idle = !busy();
    // A command with allowedBit 0 needs only an idle window. Otherwise its bit must be set: with
    // allowed_ at 0x6, bit 0x4 enables the item and bit 0x1 doesn't.
    for (const Command& command : phoneCommands())
        if (command.id != 0)
            bar->Enable(command.id, idle && (command.allowedBit == 0 || (allowed_ & command.allowedBit) != 0));
    for (const Command& command : viewCommands())
        bar->Enable(command.id, idle);
    bar->Enable(commandIds::openHostFolder, idle);
    bar->Enable(commandIds::offlineBeforeChanges, idle);
    optionsMenu::update(*bar, host_->control(), idle);
    // What follows calls members of the control, so it is left out while a command runs, and these
    // check marks keep their last state.
    if (!idle)
        return;
    const host::MemberResult mask = host_->control().call(u"OptionMask", {});
    if (com::SUCCEEDED(mask.hr) && mask.value.vt() == com::VT_I4)
        bar->Check(commandIds::offlineBeforeChanges, (static_cast<std::uint32_t>(mask.value.asLong()) & kOfflineOption) != 0);
    const host::MemberResult state = host_->control().call(u"GetListState", {});
    if (com::SUCCEEDED(state.hr)) {
        // The state may come as a 16-bit or a 32-bit integer; another type becomes -1. A negative
        // index from viewCommandIndex() leaves the radio items alone.
        const long value = state.value.vt() == com::VT_I2   ? state.value.asShort()
                         : state.value.vt() == com::VT_I4 ? state.value.asLong()
                                                          : -1;
        if (const int index = viewCommandIndex(value); index >= 0)
            bar->Check(viewCommands()[static_cast<std::size_t>(index)].id, true);
    }
}

void MainFrame::updateStatus()
{
    // Searches for a backslash followed by the letter n, not for a line break, and shows what
    // stands before it. Without one, find() gives npos and the whole message is shown.
    SetStatusText(wxString::FromUTF8(debugMessage_.substr(0, debugMessage_.find("\\n"))), 0);
    const ui::ListCtrl& list = panel_->list().model();
    // Found by heading, as the column's place isn't fixed here. If no column is headed "Size",
    // this stays -1 and the byte total stays 0.
    int sizeColumn = -1;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        if (list.GetColumn(column)->heading == u"Size")
            sizeColumn = column;
    int count = 0;
    unsigned long long bytes = 0;
    // Starting from -1 includes row 0 in the search, and a negative answer ends it.
    for (int row = list.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, ui::LVNI_SELECTED)) {
        ++count;
        if (sizeColumn >= 0) {
            const std::string size = Lang::Platform::toUtf8(list.GetItemText(row, sizeColumn));
            // Takes the leading decimal digits, so an empty size cell adds 0.
            bytes += std::strtoull(size.c_str(), nullptr, 10);
        }
    }
    SetStatusText(count == 0 ? wxString("Nothing selected")
                             : wxString::Format("%d selected, %llu bytes", count, bytes), 1);
}

} // namespace gui
