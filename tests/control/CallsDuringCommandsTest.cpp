// Every command family, with a call fired from every point where the control lets the host or the person
// in while the command runs: each event it raises, each of its interactions with the person (boxes,
// dialogs, sheets, choosers, its wait dialogs, the drag loop) and each phone call its worker thread makes.
// Afterwards the phone and the PC hold exactly what the command wrote, the views match the phone, and the
// call was deferred and made once, or refused with its message.

#include "ControlFixture.h"

#include "operations/CreateDirTemplate.h"
#include "operations/CreateLinkTemplate.h"
#include "operations/ItemFileTemplates.h"
#include "operations/ReadFileDialogTemplate.h"
#include "operations/WriteFileTemplate.h"
#include "platform/com/Apartment.h"
#include "platform/desktop/DialogAction.h"
#include "platform/desktop/SheetAction.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/OleDataSource.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "views/Menus.h"
#include "views/ViewResources.h"
#include "System/Io/HostPath.h"
#include "support/Snapshots.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <mutex>
#include <thread>

namespace control::test {
namespace {

using desktop::DialogAction;
using desktop::SheetAction;

// Lies in the WM_APP range that Windows leaves to programs. HostWindow posts it to itself from the
// worker and counts a trigger point when it arrives.
constexpr win::UINT kWorkerInCall = win::WM_APP + 7;
// The refusals and the reset text are compared with whole debug messages, so a change of wording
// in the control has to be made here as well.
const std::string kRefused = "Another command is still running; the command was not run.";
const std::string kRefusedDuringWalk = "The phone's directories are still being read; the command was not run.";
// Counted to tell how often the tree was walked; the tests expect one more of these after a
// deferred reload.
const std::string kReset = "Resetting tree ctrl.";

// The points where a call can come in, counted in the order they arise; the call is fired at one of them.
struct Triggers {
    std::function<void()> fire;
    std::function<void()> onPoint; // every point counted, before anything is fired there
    int target = 0; // 0: only count
    int seen = 0;
    bool counting = false; // from the start of the command on
    // Set while the fired call runs. Points the call itself causes are skipped, so they neither
    // shift the numbering taken from the clean run nor fire a second call inside the first.
    bool firing = false;

    void point()
    {
        // Points before the command starts, such as those from World's own calls, are not counted;
        // otherwise number n would mean another place than in the clean run.
        if (!counting || firing)
            return;
        ++seen;
        // Runs for the target point too, before the call, so what it records describes the state
        // the call finds.
        if (onPoint)
            onPoint();
        // seen grows by one at a time, so it equals target once: with target 3, points 1 and 2
        // pass, 3 fires and 4 passes again. With target 0 it never matches, because seen is at
        // least 1 here.
        if (seen == target && fire) {
            firing = true;
            fire();
            firing = false;
        }
    }
};

// The test's desktop in front of the scripted one: each interaction is a trigger point first. What the
// fired call itself brings up is answered here: the tree's menu with Delete.
class TriggeringDesktop final : public desktop::Desktop {
public:
    TriggeringDesktop(desktop::ScriptedDesktop& scripted, Triggers& triggers) : scripted_(scripted), triggers_(triggers) {}

    int messageBox(const std::u16string& text, const std::u16string& caption, ui::UINT flags) override
    {
        // A fired call is to be deferred or refused without a box. The No is returned without
        // asking the scripted desktop, so the answers queued for the command stay in step.
        if (triggers_.firing) {
            ADD_FAILURE() << "a box during the fired call: " << narrow(text);
            return ui::IDNO;
        }
        triggers_.point();
        return scripted_.messageBox(text, caption, flags);
    }
    ui::UINT trackPopupMenu(const ui::Menu& menu, ui::UINT flags, int x, int y) override
    {
        if (triggers_.firing)
            return views::menuCommands::kDelete;
        return scripted_.trackPopupMenu(menu, flags, x, y);
    }
    void runModal(ui::Dialog& dialog) override
    {
        triggers_.point();
        scripted_.runModal(dialog);
    }
    void runPropertySheet(ui::PropertySheet& sheet) override
    {
        triggers_.point();
        scripted_.runPropertySheet(sheet);
    }
    void windowCreated(const ui::Dialog& window) override
    {
        // The scripted desktop hears of the window first, so it knows the window before the fired
        // call can act on it.
        scripted_.windowCreated(window);
        triggers_.point();
    }
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override
    {
        // Changes to a window, its end and beeps are passed on without being counted, so a call is
        // not fired from them.
        scripted_.windowChanged(window, change);
    }
    void windowDestroyed(const ui::Dialog& window) override { scripted_.windowDestroyed(window); }
    int shellExecute(const desktop::ShellExecuteRequest& request) override
    {
        triggers_.point();
        return scripted_.shellExecute(request);
    }
    desktop::FileChooserResult chooseFile(const desktop::FileChooserRequest& request) override
    {
        triggers_.point();
        return scripted_.chooseFile(request);
    }
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override
    {
        triggers_.point();
        return scripted_.doDragDrop(data, allowed, startRect);
    }
    void beep(ui::UINT type) override { scripted_.beep(type); }

private:
    desktop::ScriptedDesktop& scripted_;
    Triggers& triggers_;
};

// The host's window: the worker's phone calls post to it and wait until it has handled the message, so
// that the call is fired while the worker is inside the phone call.
class HostWindow final : public win::Window {
public:
    // create() makes the window on the thread that builds the World, and that thread has to pump
    // for the worker's messages to be handled.
    explicit HostWindow(Triggers& triggers) : triggers_(triggers) { create(); }

    // On the worker: returns once the user-interface thread has handled the message (or after a while,
    // should it never pump).
    void workerInCall()
    {
        std::unique_lock lock(mutex_);
        // The ticket is the number of this message among those posted. Posted messages are handled
        // in order, so handled_ reaching the ticket means this one is done: the third message
        // waits for handled_ to become 3.
        const unsigned ticket = ++posted_;
        win::PostMessageW(hwnd(), kWorkerInCall, 0, 0);
        // The lock is held from before the post, so handled_ cannot rise unnoticed; the wait then
        // releases the mutex, which windowProc needs. The predicate guards against waking without
        // cause.
        handledSignal_.wait_for(lock, std::chrono::seconds(10), [&] { return handled_ >= ticket; });
    }

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message != kWorkerInCall)
            return win::Window::windowProc(message, wParam, lParam);
        // Run without the mutex: the fired call may pump messages and come back into this method,
        // and one thread must not lock a std::mutex twice.
        triggers_.point();
        {
            std::lock_guard lock(mutex_);
            // Raised after the call has returned, so the worker stays inside its phone call for as
            // long as the fired call takes, up to the ten seconds of its wait.
            ++handled_;
        }
        handledSignal_.notify_all();
        return 0;
    }

private:
    Triggers& triggers_;
    std::mutex mutex_;
    std::condition_variable handledSignal_;
    unsigned posted_ = 0;
    unsigned handled_ = 0;
};

using testsupport::folderSnapshot;
using testsupport::phoneSnapshot;
using testsupport::Snapshot;

// The calls fired into a running command.
enum class Call { reload, explore, shutdown, fileSubsystem, startup, resetPhone, secondCommand, treeMenuDelete,
    treeClick, release };

const char* nameOf(Call call)
{
    switch (call) {
    case Call::reload: return "ReloadUI";
    case Call::explore: return "Explore";
    case Call::shutdown: return "Shutdown";
    case Call::fileSubsystem: return "FileSubsystemId";
    case Call::startup: return "StartupEx";
    case Call::resetPhone: return "ResetPhone";
    case Call::secondCommand: return "NewDir";
    case Call::treeMenuDelete: return "the tree's Delete";
    case Call::treeClick: return "a tree click";
    case Call::release: return "releasing the control";
    }
    return "?";
}

// The test loops over this array, so a new Call has to be added here as well as to nameOf, the
// switch that fires it and the one that checks the outcome.
constexpr Call kCalls[] = {Call::reload, Call::explore, Call::shutdown, Call::fileSubsystem, Call::startup,
    Call::resetPhone, Call::secondCommand, Call::treeMenuDelete, Call::treeClick, Call::release};

// One embedded control on a small phone: nv (a.txt, b.txt, the item file item.dat, sub with c.txt) and
// data; drive C: holds in (x.txt, y.txt, the folder dir with z.txt) and an empty out. nv is selected.
class World {
public:
    // Sets up in the order the control needs: files and phone content, then the site and the
    // control, then StartupEx with the phone, the two host properties and the option mask, and at
    // last Explore, which fills the tree that selectDirectory picks nv from. The observers come
    // after that.
    World(const std::filesystem::path& folder, com::LONG optionMask)
        : folder_(folder), desktop([this](const std::u16string& failure) { failures.push_back(narrow(failure)); }),
          front(desktop, triggers)
    {
        // The runs of one test share this folder, so what the run before left is cleared and the
        // PC's files start out equal.
        std::filesystem::remove_all(folder_);
        for (const char* directory : {"in/dir", "out"})
            std::filesystem::create_directories(folder_ / directory);
        std::ofstream(folder_ / "in/x.txt", std::ios::binary) << "x bytes";
        std::ofstream(folder_ / "in/y.txt", std::ios::binary) << "y bytes";
        std::ofstream(folder_ / "in/dir/z.txt", std::ios::binary) << "z bytes";

        // A fixed clock gives entries written on the phone the same time from run to run, so that
        // time cannot make two runs differ.
        phone.clock().setFixed(1'200'000'000);
        auto& fs = phone.fileSystem();
        for (const char16_t* directory : {u"nv", u"nv/sub", u"data"})
            EXPECT_EQ(fs.makeDirectory(directory), emulator::FsError::None);
        const auto file = [&](const char16_t* path, std::string_view bytes) {
            EXPECT_EQ(fs.writeFile(path, false, emulator::attributes::kDefault, {bytes.begin(), bytes.end()}),
                emulator::FsError::None);
        };
        file(u"nv/a.txt", "old a");
        file(u"nv/b.txt", "old b");
        file(u"nv/sub/c.txt", "old c");
        EXPECT_EQ(fs.putItemFile(u"nv/item.dat", {'i', 't', 'e', 'm'}), emulator::FsError::None);

        // The control's site gets front and not desktop, so its interactions pass through the
        // trigger count before the scripted answers.
        site = com::make<TestSite>(front);
        sink = com::make<EventSink>();
        control = embedControl(site, sink, cookie);

        EXPECT_TRUE(call(u"StartupEx", {com::Variant(phone.phoneObject().get())}).asBool());
        put(u"PhoneReady", com::Variant(true));
        put(u"PhoneLocked", com::Variant(true));
        put(u"OptionMask", com::Variant(optionMask));
        call(u"Explore", {com::Variant(u"")});
        control->tree().selectDirectory(u"nv");

        const std::thread::id uiThread = std::this_thread::get_id();
        phone.callLog().setObserver([this, uiThread](const emulator::CallRecord&) {
            // A call on the user-interface thread must not wait here: that same thread would have
            // to handle the message, and it would stand still until the ten seconds were over.
            if (std::this_thread::get_id() != uiThread)
                window.workerInCall();
        });
        sink->onEvent = [this](const std::string&) { triggers.point(); };
    }

    ~World()
    {
        // The observer uses window, which is destroyed before phone, so it is taken away before
        // anything is torn down.
        phone.callLog().setObserver({});
        if (control) {
            control->SetClientSite(nullptr);
            control = nullptr;
        }
    }

    com::Variant call(const char16_t* name, std::initializer_list<com::Variant> arguments = {},
                      com::WORD flags = com::DISPATCH_METHOD)
    {
        // The call holds the control, as a host's call through its interface pointer does.
        const com::ComPtr<CKIVExpCtl> target = control;
        com::HRESULT outcome = com::S_OK;
        com::Variant result = callMember(*target, name, arguments, flags, outcome);
        // Refused calls also return S_OK; the refusal shows in the returned false and in a debug
        // message.
        EXPECT_EQ(outcome, com::S_OK) << narrow(name);
        return result;
    }
    void put(const char16_t* name, com::Variant value) { call(name, {std::move(value)}, com::DISPATCH_PROPERTYPUT); }

    // The list's rows with these names selected (and no others), the list focused.
    void selectRows(std::initializer_list<std::u16string_view> names)
    {
        views::CKIVListCtrl& list = control->list();
        // The focus decides what Delete acts on: the list's rows after this, the selected
        // directory when the tree has it.
        win::SetFocus(list.hwnd());
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const bool chosen = std::find(names.begin(), names.end(), list.recordAt(row)->name) != names.end();
            // The mask limits the change to the selected bit, and writing 0 for the other rows
            // clears an earlier selection.
            list.SetItemState(row, chosen ? ui::LVIS_SELECTED : 0, ui::LVIS_SELECTED);
        }
    }
    win::POINT rowPoint(std::u16string_view name) { return listRowPoint(control->list(), name); }
    // The point of a directory's tree row, if it has one now.
    std::optional<win::POINT> treePoint(const char16_t* path)
    {
        views::CKIVTreeCtrl& tree = control->tree();
        const ui::HTREEITEM wanted = tree.findItemByPath(path);
        // Tries the middle of the visible rows in turn: with h as the row height, y is h/2, 3h/2,
        // 5h/2 and so on. A path without an item ends the loop before its first step, and a row
        // below the client area is not found.
        for (int y = ui::TreeCtrl::itemHeight / 2; wanted && y < tree.clientSize().cy; y += ui::TreeCtrl::itemHeight) {
            if (tree.HitTest({10, y}) == wanted)
                return win::POINT{10, y};
        }
        return std::nullopt;
    }
    static win::LPARAM at(win::POINT point)
    {
        return win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y));
    }

    int count(const std::string& debugMessage, std::size_t from = 0) const
    {
        const std::vector<std::string> messages = sink->debugMessages();
        // from is cut to the number of messages, so the largest size_t, which stands for a call
        // not fired, counts nothing instead of running past the end.
        return static_cast<int>(std::count(messages.begin() + static_cast<std::ptrdiff_t>(std::min(from, messages.size())),
            messages.end(), debugMessage));
    }

    std::filesystem::path folder_;
    // front and window keep references to triggers, and front one to desktop, so these have to be
    // declared first. Members are destroyed in reverse order, so window and front go before what
    // they refer to.
    Triggers triggers;
    std::vector<std::string> failures;
    emulator::PhoneEmulator phone;
    desktop::ScriptedDesktop desktop;
    TriggeringDesktop front;
    HostWindow window{triggers};
    com::ComPtr<CKIVExpCtl> control;
    com::ComPtr<TestSite> site;
    com::ComPtr<EventSink> sink;
    com::DWORD cookie = 0;
};

// One command family: how the scenario is set up (selection, answers, faults), and how the command is
// started, as the person or the host starts it.
struct Family {
    const char* name;
    com::LONG optionMask = 0x008; // writes need the lock, which the host holds
    std::function<void(World&)> prepare;
    std::function<void(World&)> run;
};

// The families by name in the tests' names and messages.
void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

void dropShellFiles(World& world, std::vector<std::u16string> paths)
{
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(paths);
    // The point lies on a file's row, so the files go to nv, the directory on show.
    shell::dropOnWindow(world.control->list().hwnd(), *data, com::MK_LBUTTON, world.rowPoint(u"a.txt"));
    win::pumpPending();
}

void dropPhoneEntries(World& world, com::DWORD keys)
{
    ui::COleDataSource source;
    source.CacheGlobalData(static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"KIVExpFile")),
        shell::makeDropFiles({u"nv/a.txt", u"nv/b.txt"}));
    // With keys 0 the drop moves the files, with MK_CONTROL it copies them. The row of data must
    // be visible, as the optional point is used without a test.
    shell::dropOnWindow(world.control->tree().hwnd(), *source.GetDataObject(), keys | com::MK_LBUTTON,
        *world.treePoint(u"data"));
    win::pumpPending();
}

// Answers are queued in the order the command asks for them. cleanRun fails when one is left over,
// so a family queues just what its command asks. A family that names no optionMask gets 0x008.
const std::vector<Family>& families()
{
    static const std::vector<Family> table{
        {.name = "ReadFile",
            .prepare =
                [](World& w) {
                    w.selectRows({u"a.txt", u"b.txt"});
                    for (const char16_t* name : {u"C:\\out\\a.txt", u"C:\\out\\b.txt"}) {
                        w.desktop.answerDialog(operations::IDD_READ_FILE,
                            {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, name), DialogAction::ok()});
                    }
                },
            .run = [](World& w) { w.call(u"ReadFile"); }},
        {.name = "ReadFileFailing",
            .prepare =
                [](World& w) {
                    // The phone fails this one call; the box that reports it takes the single
                    // answer queued below.
                    w.phone.faults().add({.method = "ReadFile", .path = u"nv/a.txt"});
                    w.selectRows({u"a.txt"});
                    w.desktop.answerDialog(operations::IDD_READ_FILE,
                        {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, u"C:\\out\\a.txt"), DialogAction::ok()});
                    w.desktop.answerMessageBox(ui::IDOK);
                },
            .run = [](World& w) { w.call(u"ReadFile"); }},
        {.name = "OpenWithApplication",
            .prepare =
                [](World& w) {
                    w.selectRows({u"a.txt"});
                    // ShellExecute reports success by a value above 32, so 42 means the file was
                    // opened.
                    w.desktop.answerShellExecute(42);
                },
            .run = [](World& w) { w.call(u"OpenSelectedFile"); }},
        {.name = "NewFile",
            .prepare =
                [](World& w) {
                    w.desktop.answerDialog(operations::IDD_WRITE_FILE,
                        {DialogAction::typeText(operations::IDC_LOCAL_FILE, u"C:\\in\\x.txt"),
                            DialogAction::click(operations::IDC_DATE_USE_PHONE), DialogAction::ok()});
                },
            .run = [](World& w) { w.call(u"NewFile"); }},
        {.name = "NewDir",
            .prepare =
                [](World& w) {
                    w.desktop.answerDialog(operations::IDD_CREATE_DIR,
                        {DialogAction::typeText(operations::IDC_CREATE_DIR_PATH, u"/nv/new/deeper"), DialogAction::ok()});
                },
            .run = [](World& w) { w.call(u"NewDir"); }},
        {.name = "NewLink",
            .prepare =
                [](World& w) {
                    w.desktop.answerDialog(operations::IDD_CREATE_LINK,
                        {DialogAction::typeText(operations::IDC_NEW_LINK_PATH, u"/nv/lnk"),
                            DialogAction::typeText(operations::IDC_EXISTING_PATH, u"/nv/a.txt"), DialogAction::ok()});
                },
            .run = [](World& w) { w.call(u"NewLink"); }},
        {.name = "DeleteTree",
            .prepare =
                [](World& w) {
                    // With the focus on the tree, Delete takes the selected directory nv with its
                    // content and not rows of the list.
                    win::SetFocus(w.control->tree().hwnd());
                    w.desktop.answerMessageBox(ui::IDYES);
                },
            .run = [](World& w) { w.call(u"Delete"); }},
        {.name = "DeleteFailingPartWay",
            .prepare =
                [](World& w) {
                    w.phone.faults().add({.method = "DeleteFile", .path = u"nv/b.txt"});
                    w.selectRows({u"a.txt", u"b.txt", u"sub"});
                    w.desktop.answerMessageBox(ui::IDYES); // the three items
                    w.desktop.answerMessageBox(ui::IDYES); // sub, the first row, with all it holds
                    w.desktop.answerMessageBox(ui::IDOK);  // b.txt could not be deleted
                },
            .run = [](World& w) { w.call(u"Delete"); }},
        {.name = "Properties",
            .prepare =
                [](World& w) {
                    w.selectRows({u"a.txt", u"b.txt"});
                    for (const char16_t* title : {u"a.txt Properties", u"b.txt Properties"}) {
                        w.desktop.answerPropertySheet(title,
                            {SheetAction::selectPage(u"Attributes"), DialogAction::click(u"Read Only"), DialogAction::ok()});
                    }
                },
            .run = [](World& w) { w.call(u"Properties"); }},
        {.name = "ItemFilesToThePhone",
            .prepare =
                [](World& w) {
                    w.desktop.answerDialog(operations::IDD_WRITE_ITEM_FILE,
                        {DialogAction::click(operations::IDC_ITEM_BROWSE), DialogAction::ok()});
                    w.desktop.chooseFiles({u"C:\\in\\x.txt", u"C:\\in\\y.txt"});
                    w.desktop.answerMessageBox(ui::IDOK, u"Item File(s) Transfer Complete");
                },
            .run = [](World& w) { w.call(u"copyItemFileToPhone"); }},
        {.name = "ItemFileToThePc",
            .prepare =
                [](World& w) {
                    w.desktop.answerDialog(operations::IDD_COPY_ITEM_FILE,
                        {DialogAction::typeText(operations::IDC_ITEM_FIRST_EDIT, u"/nv/item.dat"),
                            DialogAction::typeText(operations::IDC_ITEM_SECOND_EDIT, u"C:\\out\\item.dat"),
                            DialogAction::ok()});
                    w.desktop.answerMessageBox(ui::IDOK, u"Item File Transfer Complete");
                },
            .run = [](World& w) { w.call(u"copyItemFileToPC"); }},
        {.name = "DropCopy",
            .prepare = [](World&) {},
            .run = [](World& w) { dropShellFiles(w, {u"C:\\in\\x.txt", u"C:\\in\\dir", u"C:\\in\\y.txt"}); }},
        {.name = "DropCopyFailing",
            .prepare =
                [](World& w) {
                    w.phone.faults().add({.method = "WriteFile", .path = u"nv/x.txt"});
                    w.desktop.answerMessageBox(ui::IDOK);
                },
            .run = [](World& w) { dropShellFiles(w, {u"C:\\in\\x.txt", u"C:\\in\\y.txt"}); }},
        {.name = "DropCopyOverAnExistingFile",
            .prepare =
                [](World& w) {
                    // Written here because World's constructor has emptied the folder. The name
                    // matches nv/a.txt, which brings up the overwrite question; y.txt has no
                    // counterpart on the phone and needs no answer.
                    std::ofstream(w.folder_ / "in/a.txt", std::ios::binary) << "new a";
                    w.desktop.answerDialog(views::IDD_CONFIRM, {DialogAction::ok()});
                },
            .run = [](World& w) { dropShellFiles(w, {u"C:\\in\\a.txt", u"C:\\in\\y.txt"}); }},
        {.name = "DropMove", .prepare = [](World&) {}, .run = [](World& w) { dropPhoneEntries(w, 0); }},
        {.name = "DropCopyOfPhoneFiles",
            .prepare = [](World&) {},
            .run = [](World& w) { dropPhoneEntries(w, com::MK_CONTROL); }},
        {.name = "DragDirectory",
            .prepare = [](World&) {},
            .run = [](World& w) { w.call(u"DragDirectory", {com::Variant(u"C:\\photos\\Trip")}); }},
        {.name = "DragOut",
            .prepare =
                [](World& w) {
                    // The target takes the files while the drag loop still runs, so the phone can
                    // be read inside this interaction.
                    w.desktop.answerDragDrop([](com::IDataObject& data, com::DROPEFFECT) {
                        return shell::receiveVirtualFiles(data, u"C:\\out").preferredEffect;
                    });
                },
            .run =
                [](World& w) {
                    win::SendMessageW(w.control->list().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
                        World::at(w.rowPoint(u"b.txt")));
                    win::pumpPending();
                }},
        {.name = "ReloadWithSync",
            .optionMask = 0x088,
            .prepare = [](World&) {},
            .run = [](World& w) { w.call(u"ReloadUI", {com::Variant(u"")}); }},
        {.name = "Reset", .prepare = [](World&) {}, .run = [](World& w) { w.call(u"ResetPhone"); }},
    };
    return table;
}

// What a run left behind, and what a clean run raised up to each trigger point.
struct Observed {
    Snapshot phone;
    Snapshot pc;
    int triggers = 0;
    std::vector<int> resetsBefore; // "Resetting tree ctrl." raised before trigger point n (index n - 1)
    // The clean run's total; less resetsBefore[n - 1] it gives the walks the command still starts
    // after point n.
    int resets = 0;
    unsigned phoneResets = 0;
};

// The tree's directories and the list's rows as the phone has them (the file subsystem's file system).
void expectViewsMatchThePhone(World& world, const std::string& where)
{
    CKIVExpCtl& control = *world.control;
    // A deferred change of FileSubsystemId leaves the control on the alternate file system, so the
    // comparison has to follow it there.
    const bool alternate = control.fileSubsystemId() == kAlternateSubsystem;
    emulator::PhoneFileSystemModel& model =
        world.phone.fileSystem(alternate ? emulator::FileSystemSlot::Alternate : emulator::FileSystemSlot::Primary);
    // The root has an item in the tree but is not among the phone's entries, hence the empty path
    // from the start.
    std::set<std::string> phoneDirectories{""};
    std::map<std::string, std::set<std::string>> phoneChildren;
    model.forEachEntry([&](const emulator::NameList& path, const emulator::PhoneEntry& entry) {
        std::string parent;
        // The parent is built from the names but the last: nv, sub, c.txt gives the parent nv/sub
        // and the full path nv/sub/c.txt.
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            parent += (i ? "/" : "") + narrow(path[i]);
        const std::string full = parent + (parent.empty() ? "" : "/") + narrow(path.back());
        if (entry.kind == emulator::EntryKind::Directory)
            phoneDirectories.insert(full);
        phoneChildren[parent].insert(narrow(path.back()));
    });
    // Each directory once: a second item for one would show here.
    std::multiset<std::string> treeDirectories;
    for (const auto& record : control.records().all())
        treeDirectories.insert(narrow(record->path()));
    EXPECT_EQ(treeDirectories, std::multiset<std::string>(phoneDirectories.begin(), phoneDirectories.end())) << where;
    // Compares the items in the tree control with the records behind them, so an item without a
    // record shows up.
    EXPECT_EQ(control.tree().GetCount(), control.records().count()) << where;

    const views::CDirContents* shown = control.tree().recordOf(control.tree().GetSelectedItem());
    ASSERT_NE(shown, nullptr) << where;
    std::set<std::string> rows;
    for (const views::CDirItem* record : control.list().rowRecords())
        rows.insert(narrow(record->name));
    // A directory without entries has no key in the map; the index operator then gives an empty
    // set, which matches an empty list.
    EXPECT_EQ(rows, phoneChildren[narrow(shown->path())]) << where << " in " << narrow(shown->path());
    // rows is a set and hides duplicates, so the list's own count is compared as well.
    EXPECT_EQ(static_cast<std::size_t>(control.list().GetItemCount()), rows.size()) << where;
}

class CallsDuringCommandsTest : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
            ("kiv-calls-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // C: is mapped to pc, a sibling of temp, so temporary copies do not appear in the
        // snapshots of the PC.
        System::Io::mapDrive(u'C', (folder / "pc").string());
        // The control's temporary copies stay out of the way of other test programs that run at once.
        std::filesystem::create_directories(folder / "temp");
        // TMPDIR belongs to the whole process, so the old value is kept for TearDown; an empty
        // optional means that it was not set and has to be unset again.
        if (const char* previous = std::getenv("TMPDIR"))
            previousTemp = previous;
        ::setenv("TMPDIR", (folder / "temp").c_str(), 1);
    }
    void TearDown() override
    {
        if (previousTemp)
            ::setenv("TMPDIR", previousTemp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
    }
    std::optional<std::string> previousTemp;

    // Runs the command once with target 0, so the points are counted and nothing is fired. The
    // result is the yardstick for the other runs: both snapshots, the number of points and the
    // walks begun before each of them.
    Observed cleanRun()
    {
        const Family& family = GetParam();
        World world(folder / "pc", family.optionMask);
        family.prepare(world);
        Observed observed;
        // Replaces World's handler, so it has to count the point itself. The reset is counted
        // first: when the reset message is itself point 1, resetsBefore[0] is already 1 and that
        // walk is not expected again after the call.
        world.sink->onEvent = [&](const std::string& event) {
            if (event == "DebugMessage " + kReset)
                ++observed.resets;
            world.triggers.point();
        };
        world.triggers.onPoint = [&] { observed.resetsBefore.push_back(observed.resets); };
        world.triggers.counting = true;
        family.run(world);
        win::pumpPending();
        EXPECT_TRUE(world.failures.empty()) << family.name << ": " << joined(world.failures);
        EXPECT_EQ(world.desktop.pendingAnswers(), 0u) << family.name;
        expectViewsMatchThePhone(world, std::string(family.name) + " alone");
        observed.phone = phoneSnapshot(world.phone.fileSystem());
        observed.pc = folderSnapshot(folder / "pc");
        observed.triggers = world.triggers.seen;
        observed.phoneResets = world.phone.resetCount();
        return observed;
    }

    std::filesystem::path folder;
    com::Apartment apartment; // so that the transfers go to worker threads, as in a host
};

// Repeats the command in a fresh World for each pair of call and point, fires the call there, and
// compares what is left with the clean run. Deferred calls must show their effect afterwards;
// refused ones must return false and leave one message.
TEST_P(CallsDuringCommandsTest, EachCallFromEachPointIsDeferredOrRefusedAndNothingIsLost)
{
    const Family& family = GetParam();
    const Observed clean = cleanRun();
    // With no points the loops below would run nothing and the test would pass without a check.
    ASSERT_GT(clean.triggers, 0) << family.name;
    const Snapshot initialPhone = [&] {
        World world(folder / "pc", family.optionMask);
        return phoneSnapshot(world.phone.fileSystem());
    }();

    int runs = 0;
    int callsFired = 0;
    for (const Call call : kCalls) {
        for (int target = 1; target <= clean.triggers; ++target) {
            ++runs;
            const std::string where = std::string(family.name) + ", " + nameOf(call) + " at point " + std::to_string(target);
            World world(folder / "pc", family.optionMask);
            family.prepare(world);
            std::size_t messagesAtFire = std::numeric_limits<std::size_t>::max();
            bool refusedDuringWalk = false;
            bool fired = false;
            bool clicked = false;
            bool released = false;
            bool result = true;
            world.triggers.target = target;
            world.triggers.fire = [&] {
                // Only calls that come while the command runs are of interest here.
                if (!world.control->busy())
                    return;
                fired = true;
                // Taken before the call, so the messages it causes lie behind this index.
                messagesAtFire = world.sink->debugMessages().size();
                // Read before the call, because the wording of the refusal depends on whether a
                // walk is going on at that moment.
                refusedDuringWalk = world.control->exploring();
                switch (call) {
                case Call::reload: world.call(u"ReloadUI", {com::Variant(static_cast<const char16_t*>(nullptr))}); break;
                case Call::explore: world.call(u"Explore", {com::Variant(u"")}); break;
                case Call::shutdown: world.call(u"Shutdown", {com::Variant(com::LONG{1})}); break;
                case Call::fileSubsystem: world.put(u"FileSubsystemId", com::Variant(com::LONG{62})); break;
                case Call::startup:
                    result = world.call(u"StartupEx", {com::Variant(world.phone.phoneObject().get())}).asBool();
                    break;
                case Call::resetPhone: result = world.call(u"ResetPhone").asBool(); break;
                case Call::secondCommand: result = world.call(u"NewDir").asBool(); break;
                case Call::treeMenuDelete: {
                    // A right press on the selected directory, and Delete in its menu.
                    views::CKIVTreeCtrl& tree = world.control->tree();
                    const views::CDirContents* selected = tree.recordOf(tree.GetSelectedItem());
                    // The command may have removed the selection or its row; then there is nothing
                    // to press.
                    const std::optional<win::POINT> point = selected ? world.treePoint(selected->path().c_str()) : std::nullopt;
                    if (point) {
                        win::SendMessageW(tree.hwnd(), win::WM_RBUTTONDOWN, win::MK_RBUTTON, World::at(*point));
                        result = false; // the refusal is counted below
                    } else {
                        fired = false;
                    }
                    break;
                }
                case Call::treeClick:
                    // Without a visible row for data no click is sent, and clicked stays false so
                    // that the selection is not checked.
                    if (const std::optional<win::POINT> point = world.treePoint(u"data")) {
                        win::SendMessageW(world.control->tree().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
                            World::at(*point));
                        clicked = true;
                    }
                    break;
                case Call::release:
                    released = true;
                    world.control->SetClientSite(nullptr);
                    world.control = nullptr; // the host's last reference; the running call still holds one
                    break;
                }
            };
            world.triggers.counting = true;
            family.run(world);
            // Gives calls deferred during the command their chance to run before the checks.
            win::pumpPending();
            // Had the command reached fewer points, the call would not have been fired and the run
            // would prove nothing.
            ASSERT_EQ(world.triggers.seen >= target, true) << where << ": fewer points than the clean run";

            if (released) {
                // Gone: the rest of the command ran without the person; whatever it wrote is what the command
                // writes, and nothing else.
                EXPECT_FALSE(world.control) << where;
                // A command cut short can leave a mix: after a move, one file in its new place and
                // the other in its old one. So an entry may match either the finished state or the
                // initial one, and an entry with other content fails.
                for (const auto& [path, value] : phoneSnapshot(world.phone.fileSystem())) {
                    const auto inClean = clean.phone.find(path);
                    const auto inInitial = initialPhone.find(path);
                    EXPECT_TRUE((inClean != clean.phone.end() && inClean->second == value) ||
                        (inInitial != initialPhone.end() && inInitial->second == value))
                        << where << ": " << path << " = " << value;
                }
                // The checks below use world.control, which is empty after a release.
                continue;
            }
            EXPECT_TRUE(world.failures.empty()) << where << ": " << joined(world.failures);
            EXPECT_EQ(world.desktop.pendingAnswers(), 0u) << where;
            EXPECT_EQ(phoneSnapshot(world.phone.fileSystem()), clean.phone) << where;
            EXPECT_EQ(folderSnapshot(folder / "pc"), clean.pc) << where;
            // A ResetPhone that was refused must not have reset the phone, so the count stays that
            // of the command alone.
            EXPECT_EQ(world.phone.resetCount(), clean.phoneResets) << where;

            const int resetsAfterFire = world.count(kReset, messagesAtFire);
            // Walks the command itself still owes after this point. With 2 in the clean run and 1
            // before the point, 1 is left, so a deferred reload must bring the number after the
            // call to 2.
            const int commandResetsAfter = clean.resets - clean.resetsBefore[static_cast<std::size_t>(target - 1)];
            const std::string refusal = refusedDuringWalk ? kRefusedDuringWalk : kRefused;
            // A run in which nothing was fired takes the release branch, which checks nothing
            // more.
            switch (fired ? call : Call::release) {
            case Call::reload:
            case Call::explore:
                EXPECT_EQ(resetsAfterFire, commandResetsAfter + 1) << where << ": one walk after the command\n"
                                                                   << joined(world.sink->debugMessages());
                expectViewsMatchThePhone(world, where);
                break;
            case Call::fileSubsystem:
                EXPECT_EQ(world.control->fileSubsystemId(), kAlternateSubsystem) << where;
                EXPECT_EQ(resetsAfterFire, commandResetsAfter + 1) << where << ": one walk after the switch";
                expectViewsMatchThePhone(world, where);
                break;
            case Call::shutdown:
                EXPECT_FALSE(world.control->phoneDevice()) << where;
                EXPECT_EQ(world.control->tree().GetCount(), 0u) << where;
                EXPECT_EQ(world.control->records().count(), 0u) << where;
                EXPECT_EQ(world.control->list().GetItemCount(), 0) << where;
                break;
            case Call::startup:
            case Call::resetPhone:
            case Call::secondCommand:
            case Call::treeMenuDelete:
                if (fired) {
                    // Refused means told once: false for the caller and a single message from the
                    // moment of the call on.
                    EXPECT_FALSE(result) << where;
                    EXPECT_EQ(world.count(refusal, messagesAtFire), 1) << where;
                }
                expectViewsMatchThePhone(world, where);
                break;
            case Call::treeClick:
                if (clicked) {
                    EXPECT_EQ(world.control->tree().GetSelectedItem(), world.control->tree().findItemByPath(u"data"))
                        << where << ": the picked directory is selected once the command is over";
                }
                expectViewsMatchThePhone(world, where);
                break;
            case Call::release: break;
            }
            // Released runs left through the continue above and are not in this number.
            callsFired += fired ? 1 : 0;
            // Ends the test at the first combination that failed, so the remaining ones are not
            // run.
            ASSERT_FALSE(HasFailure()) << where;
        }
    }
    std::printf("%s: %d points, %d runs, %d with a call made while the command ran\n", family.name, clean.triggers,
        runs, callsFired);
}

// gtest uses these as parts of test names, so family names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Families, CallsDuringCommandsTest, ::testing::ValuesIn(families()),
    [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

} // namespace
} // namespace control::test

namespace control::test {
namespace {

// With the host's apartment, a dropped file and a copy from the phone go to the worker thread, and the wait
// dialog's bar runs from the file's size down to its last byte.
class WorkerTransferTest : public ::testing::Test {
protected:
    WorkerTransferTest() { System::Io::mapDrive(u'C', (folder / "pc").string()); }
    ~WorkerTransferTest() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
    }

    // The bar's changes the desktop saw.
    std::vector<std::string> barChanges(World& world)
    {
        // Lines of the record name the control by its id; 268 is IDC_WAIT_PROGRESS. The pattern is
        // six characters long, so a line ending in ": 268 range 0..7" gives "range 0..7".
        std::vector<std::string> changes;
        for (const std::u16string& line : world.desktop.record()) {
            const std::string text = narrow(line);
            if (text.find(": 268 ") != std::string::npos)
                changes.push_back(text.substr(text.find(": 268 ") + 6));
        }
        return changes;
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kiv-worker-" + std::to_string(::getpid()));
    com::Apartment apartment;
};

TEST_F(WorkerTransferTest, ADropAndACopyRunOnTheWorkerWithTheBarAtTheFilesSize)
{
    World world(folder / "pc", 0x008);
    world.put(u"ShowXferProgBar", com::Variant(true));
    std::vector<std::string> workerCalls;
    const std::thread::id uiThread = std::this_thread::get_id();
    // Takes the place of World's observer, so the worker no longer waits for the host window.
    // Calls on stream objects are left out, which leaves the file system call that starts the
    // transfer.
    world.phone.callLog().setObserver([&](const emulator::CallRecord& record) {
        if (std::this_thread::get_id() != uiThread && record.object != "stream")
            workerCalls.push_back(record.call());
    });

    dropShellFiles(world, {u"C:\\in\\x.txt"});
    EXPECT_EQ(workerCalls, std::vector<std::string>{"fs14.WriteFile(\"nv/x.txt\", 1, 0x000100FF)"});
    // x.txt holds "x bytes", 7 bytes, so the bar gets the range 0 to 7 and ends on 7.
    EXPECT_EQ(barChanges(world), (std::vector<std::string>{"range 0..7", "position 7"}));

    workerCalls.clear();
    world.desktop.clearRecord();
    world.selectRows({u"x.txt"});
    world.desktop.answerDialog(operations::IDD_READ_FILE,
        {DialogAction::typeText(operations::IDC_READ_LOCAL_PATH, u"C:\\out\\x.txt"), DialogAction::ok()});
    EXPECT_TRUE(world.call(u"ReadFile").asBool());
    EXPECT_EQ(workerCalls, std::vector<std::string>{"fs14.ReadFile(\"nv/x.txt\")"});
    EXPECT_EQ(barChanges(world), (std::vector<std::string>{"range 0..7", "position 7"}));
    EXPECT_TRUE(world.failures.empty()) << joined(world.failures);
}

} // namespace
} // namespace control::test

namespace control::test {
namespace {

// A host that reloads on every "__FSU": the reloads asked for during the command merge into one walk after
// it, which keeps the new root the first of them asked for.
TEST(DeferredReloadsTest, AReloadOnEveryChangeMakesOneWalkWithTheRootAskedFor)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kiv-merge-" + std::to_string(::getpid()));
    System::Io::mapDrive(u'C', (folder / "pc").string());
    {
        // The inner block ends the World before the drive is unmapped and its folder removed.
        World world(folder / "pc", 0x008);
        win::SetFocus(world.control->tree().hwnd());
        world.desktop.answerMessageBox(ui::IDYES);
        int changes = 0;
        world.sink->onEvent = [&](const std::string& event) {
            if (event != "DebugMessage __FSU")
                return;
            ++changes;
            // The first request names data as the new root and the later ones pass null; merging
            // them must not lose the name.
            world.call(u"ReloadUI", {changes == 1 ? com::Variant(u"data")
                                                  : com::Variant(static_cast<const char16_t*>(nullptr))});
        };
        const std::size_t before = world.sink->debugMessages().size();
        EXPECT_TRUE(world.call(u"Delete").asBool()); // nv, with its files and sub
        // Makes sure that several requests came in, so that the single walk below is the result of
        // merging.
        EXPECT_GT(changes, 3);
        EXPECT_EQ(world.count(kReset, before), 1);
        EXPECT_EQ(world.control->rootDirectory(), u"data");
        EXPECT_FALSE(world.phone.fileSystem().entry(u"nv"));
        EXPECT_TRUE(world.failures.empty()) << joined(world.failures);
    }
    System::Io::unmapDrive(u'C');
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace control::test
