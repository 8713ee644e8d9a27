#pragma once

#include "control/CKIVExpCtrlApp.h"
#include "control/KIVExpIds.h"
#include "phone/IPhoneDevice.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileUtility.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/OleDataSource.h"
#include "operations/CopyFromPhone.h"
#include "dragdrop/CDragEx.h"
#include "dragdrop/DropOperations.h"
#include "dragdrop/DropServices.h"
#include "platform/desktop/HeadlessDesktop.h"
#include "views/DirContents.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace control {

class KIVExpContainerSide;

// Operation mask bits of AllowedOperations.
namespace allowedOperations {
inline constexpr com::LONG kCreate = 0x003; // new directory and new file, always together
inline constexpr com::LONG kOpen = 0x004;
inline constexpr com::LONG kDelete = 0x008;
inline constexpr com::LONG kCopyFromPhone = 0x010;
inline constexpr com::LONG kProperties = 0x020;
inline constexpr com::LONG kMoveToParent = 0x040;
inline constexpr com::LONG kReset = 0x080;
inline constexpr com::LONG kNewLink = 0x100;
} // namespace allowedOperations

// The file subsystem whose id selects the alternate set of interfaces.
inline constexpr com::LONG kAlternateSubsystem = 62;
inline constexpr com::LONG kDefaultSubsystem = 19;

// One line of the control's own drawing (the splitter band and the frame of the list).
struct PaintStroke {
    enum class Colour { highlight3d, buttonFace, shadow, black };
    enum class Shape { verticalLine, rectangle };
    Shape shape;
    Colour colour;
    ui::RECT rect; // a line: left == right is its x, top and bottom its extent
    friend bool operator==(const PaintStroke&, const PaintStroke&) = default;
};

// The embeddable explorer: a tree of the phone's directories and a list of the selected one's entries,
// driven by the host through _DKIVExp and reporting through _DKIVExpEvents.
//
// What a container reaches besides automation and events: IOleEmbedding (site and window), IKIVExpClipboard
// (the selected rows as data for the clipboard), IOleObject
// (the same site, the edit and properties verbs, the class), IPersistStreamInit and IPersistPropertyBag
// (the version alone), ISpecifyPropertyPages (the one page, which answers IPropertyPage),
// IProvideClassInfo and IDispatch::GetTypeInfo (from the type library the module registers).
//
// Threads. The control lives on the thread that made it. The phone's objects it is handed may live in
// another apartment (a phone server's): then every call reaches them through a proxy, and the worker
// threads of the transfers get proxies of their own; a phone that says it is thread-safe
// (IAgileObject) is handed to the workers as it is. The streams the transfers hand the phone are memory
// streams, which say they are thread-safe.
//
// Calls during a running command. A command, transfer, drop, drag or the walk of the tree dispatches
// window messages while it waits (for the phone, the worker thread, a message box or a dialog), so the
// host and the person can call in before it ends. While one runs:
// - deferred until it ends, then made in the order they came: Explore, ReloadUI, Shutdown and setting
//   FileSubsystemId (with its switch of the file subsystem). Repeated Explore and ReloadUI requests merge
//   into the last one (keeping a new root an earlier one asked for); a Shutdown keeps its place, and what
//   needs the phone after it does nothing. A tree item the person picks, and MoveToParent, are selected
//   when the command ends; the list's Open on a directory row as well.
// - refused: every other command (ReadFile, OpenSelectedFile, NewFile, NewDir, NewLink, Delete,
//   Properties, the item-file copies, DragDirectory, drops, drags, copies to the clipboard and each answer
//   to a paste of one, the list's Open on a file or link),
//   StartupEx and ResetPhone. A refused call returns FALSE and raises DebugMessage "Another command is
//   still running; the command was not run." ("The phone's directories are still being read; the command
//   was not run." during the walk).
// - allowed: the properties, IsFileSystemSupported, GetListState, the view modes, and navigation in the
//   views (expanding, scrolling, sorting, the list's selection). A header click during the walk sorts the
//   root's rows once they are listed.
// The commands take what they work on (the selected rows, the target directory) when they start and look
// their records up again by path after each wait. Releasing the control during a command ends it safely.
//
// Waiting for the phone's file-system flush (OptionMask 0x080 with 0x100) ends after phone::kSyncWaitLimit
// (30 s) if the phone never reports it done, silently, as a failed flush does.
//
// OptionMask bits added to the ones above: 0x8000 (phone::options::kStopWhenPhoneGone) stops a command of
// many files (a drop, Copy from Phone of several files, a Delete of several rows or of a tree, Copy Item
// File from PC and PC files dropped with Ctrl as item files) at the first failure that says the phone is gone (result code 101, 219, 250 or 253,
// RPC_E_DISCONNECTED or CO_E_OBJNOTCONNECTED): after that failure's box, one message names the files done
// and those not. With the bit clear each failure keeps its own box.
//
// 0x1000 (phone::options::kKeepDates): copies keep the files' own dates. A PC file copied from the phone
// (Copy from Phone, Open, the phone-to-phone drop's temporary copy, an item file to the PC) gets the phone
// entry's modification time as the list shows it, and a file dragged out tells it in its descriptor; a phone
// file written from the PC (NewFile with "Use PC", drops, the files of a dropped folder) gets the PC file's,
// or the copy's time with a DebugMessage when the phone cannot hold that date.
// Directories and item files keep the phone's own dates.
// 0x2000 (phone::options::kCancelTransfers): the wait dialogs of Copy from Phone, Open, Write File to
// Phone (which then runs on the worker), the drops of PC files and the fetch of a dragged-out file's
// contents (template 296) have a Cancel button.
// Pressed, a copy leaves the PC file as it was, a new phone file is deleted again, a phone file being
// replaced is finished (the button says so); no box, the command stops before the next file, answers FALSE
// and tells in a DebugMessage what it did not do.
// 0x4000 (phone::options::kAnswerForRest): drops and Copy from Phone ask the overwrite question naming both
// files (template 295): NO skips the file and the command goes on, "Only if newer" (greyed without 0x1000)
// compares the dates, and the tick decides the rest of that command only.
class CKIVExpCtl final : public ui::ControlBase, public ::dragdrop::DropServices {
public:
    class CKIVExpCtlFactory;

    CKIVExpCtl();
    ~CKIVExpCtl() override;

    // _DKIVExp properties.
    com::LONG splitterPos() const { return splitterPos_; }
    void setSplitterPos(com::LONG position);
    com::LONG optionMaskValue() const { return optionMask_; }
    void setOptionMask(com::LONG mask);
    com::BOOL phoneLocked() const { return phoneLocked_; }
    void setPhoneLocked(com::BOOL locked);
    com::BOOL phoneReady() const { return phoneReady_; }
    void setPhoneReady(com::BOOL ready);
    bool showXferAnimation() const { return showXferAnimation_; }
    void setShowXferAnimation(bool show) { showXferAnimation_ = show; }
    bool showXferProgBar() const { return showXferProgBar_; }
    void setShowXferProgBar(bool show) { showXferProgBar_ = show; }
    com::LONG fileSubsystemId() const override { return fileSubsystemId_; }
    void setFileSubsystemId(com::LONG id);

    // _DKIVExp methods.
    bool StartupEx(com::IUnknown* phone);
    void Shutdown(com::LONG phoneReady);
    void Explore(const std::u16string& rootDirectory);
    void MoveToParent();
    // A null text keeps the root directory.
    void ReloadUI(const com::Bstr& newRootDirectory);
    void setListView(ui::UINT view);
    com::SHORT GetListState() const;
    bool IsFileSystemSupported(com::LONG fileSystemId);
    bool ResetPhone();
    bool NewFile();
    bool ReadFile();
    bool OpenSelectedFile();
    bool NewDir();
    bool NewLink();
    bool Delete();
    bool Properties();
    bool CopyItemFilesFromPC();
    bool CopyItemFileToPC();
    bool DragDirectory(const std::u16string& directory);

    // IKIVExpClipboard: the selected files and item files as data to paste elsewhere (IKIVExpClipboard.h).
    [[nodiscard]] com::HRESULT CopySelectedRows(com::IDataObject** data);

    // The mask AllowedOperations reports now.
    com::LONG operationMask() const;
    void raiseAllowedOperations();
    std::u16string GetErrorText(com::LONG code) const;

    // Normalise, parent and name of a phone path under the current option mask.
    std::u16string normalisePhonePath(const std::u16string& path) const;
    std::u16string parentOfPhonePath(const std::u16string& path) const;
    std::u16string nameOfPhonePath(const std::u16string& path) const;

    // The directory a creating command works in, or null.
    views::CDirContents* GetTargetDirectory();

    const std::u16string& rootDirectory() const { return rootDirectory_; }
    ui::HTREEITEM rootTreeItem() const { return rootItem_; }
    bool exploring() const { return exploring_; }
    // A command, transfer, drop, drag or the walk is running: calls that come now wait or are refused.
    bool busy() const { return exploring_ || commandDepth_ > 0; }

    // The control's own drawing for its current size and splitter.
    std::vector<PaintStroke> paint() const;

    // views::ExplorerServices.
    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return device_; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override;
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override;
    bool isCurrentFileSystem(
        const phone::IPhoneFileSystem* fileSystem, const phone::IPhoneFileSystem2* extended) const override;
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override;
    com::LONG optionMask() const override { return optionMask_; }
    bool writeAllowed(bool showMessage) override;
    void raiseDebugMessage(const std::u16string& text) override;
    // The client site's desktop; without a site nobody can be asked, and the headless desktop answers.
    desktop::Desktop& desktop() override { return GetClientSite() ? ControlBase::desktop() : headless_; }
    views::DirectoryRecords& records() override { return records_; }
    views::CKIVTreeCtrl& tree() override { return tree_; }
    views::CKIVListCtrl& list() override { return list_; }

    // ::operations::OperationServices.
    bool offlineByControl() const override { return offlineByControl_; }
    void setOfflineByControl(bool offline) override { offlineByControl_ = offline; }
    void beginWaitCursor() override { BeginWaitCursor(); }
    void endWaitCursor() override { EndWaitCursor(); }
    bool showTransferAnimation() const override { return showXferAnimation_; }
    bool showTransferProgressBar() const override { return showXferProgBar_; }
    views::CDirContents* targetDirectory() override { return GetTargetDirectory(); }
    win::HWND controlWindow() const override { return hwnd(); }
    void repaint() override { InvalidateControl(); }

    // ::dragdrop::DropServices.
    ::operations::CopyFromPhone& copyFromPhone() override { return copyFromPhone_; }
    const ::dragdrop::DropOperations& dropOperations() const { return drops_; }
    const ::dragdrop::CDragEx& dragSource() const { return dragSource_; }

    // The framework's side of the control: its class, its one property page, its verbs and its
    // persistent state, which is the version alone.
    struct Verb {
        com::LONG id;
        std::u16string name;
    };
    static constexpr com::LONG OLEIVERB_PRIMARY = 0;
    static constexpr com::LONG OLEIVERB_PROPERTIES = -7;
    static constexpr com::DWORD kVersion = 0x00010000; // major 1 in the high word, minor 0 in the low
    com::CLSID GetClassID() const { return CLSID_KIVExp; }
    std::vector<com::CLSID> propertyPages() const { return {CLSID_KIVExpPropPage}; }
    std::vector<Verb> verbs() const;
    // The edit verb has nothing to do beyond the host's activation; the properties verb shows the page in
    // a property sheet on the site's desktop. E_NOTIMPL for any other verb.
    [[nodiscard]] com::HRESULT DoVerb(com::LONG verb);
    // The version as four bytes, least significant first. Loading takes a version of major 1 or older
    // and keeps it; a stream shorter than that answers STG_E_READFAULT, a newer major STG_E_OLDDLL, and
    // both keep the current one. A container reaches these through IPersistStreamInit and
    // IPersistPropertyBag ("_Version", a long), a class through IPersist and IOleObject, the pages through
    // ISpecifyPropertyPages and the verbs through IOleObject (KIVExpContainerSide).
    static constexpr com::ULONG kSavedSize = 4;
    [[nodiscard]] com::HRESULT Save(com::IStream& stream) const;
    [[nodiscard]] com::HRESULT Load(com::IStream& stream);
    [[nodiscard]] com::HRESULT acceptVersion(com::DWORD version);
    // A new control's state: the version of this build.
    void InitNew() { loadedVersion_ = kVersion; }
    com::DWORD loadedVersion() const { return loadedVersion_; }

    // The type information of _DKIVExp, from the type library the module registers.
    [[nodiscard]] com::HRESULT GetTypeInfoCount(com::UINT* count) override;
    [[nodiscard]] com::HRESULT GetTypeInfo(com::UINT index, com::LCID locale, com::ITypeInfo** typeInfo) override;

protected:
    const com::DispatchTable& dispatchTable() const override;
    com::IUnknown* findInterface(const com::IID& iid) override;
    void OnSize(int cx, int cy) override;
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

private:
    std::vector<com::DispatchMember> automationMembers();

    // Keeps the module loaded while the control lives; first, so that it is released last.
    com::ModuleUsage::ObjectToken moduleObject_{CKIVExpCtrlApp::theApp().usage()};
    std::unique_ptr<KIVExpContainerSide> containerSide_;

    // A call that arrived while a command was running, made when it is over.
    struct DeferredRequest {
        enum class Kind { explore, reload, shutdown, fileSubsystem } kind;
        std::u16string text;
        bool textIsNull = false;
        com::LONG value = 0; // Shutdown's phone-ready flag, or the file subsystem asked for
    };

    void refreshWriteAllowed();
    void releaseInterfaces();
    void handCurrentSetToDragSource();
    // Builds the views' image lists from the control's bitmaps, in place of any earlier ones.
    void createImageLists();
    void resetViews();
    void exploreNow(const std::u16string& rootDirectory);
    void shutdownNow(com::LONG phoneReady);
    void reloadNow(const com::Bstr& newRootDirectory);
    void switchFileSubsystem(com::LONG id);
    bool startupNow(com::IUnknown* phone);

    // The rules for calls that arrive while something runs (see the class comment).
    // False, with a debug message naming what still runs, while a command or the walk runs.
    bool readyForCommand();
    // Runs `command` as the one command of the moment, then what was deferred during it. False, without
    // running it, when another command is still running.
    bool runCommand(const std::function<bool()>& command);
    // Runs `work` with the control counted as busy; the caller runs what was deferred afterwards.
    void exclusive(const std::function<void()>& work);
    // Runs the deferred calls in their order, then the deferred tree selection, while nothing runs.
    void runDeferredRequests();
    void runRequest(const DeferredRequest& request);
    void defer(DeferredRequest request);
    // views::ExplorerServices: a tree item the person picks while a command runs is selected afterwards.
    bool deferTreeSelection(ui::HTREEITEM item) override;

    win::LRESULT onNotify(const win::NMHDR& header);
    // The messages the views post after a drop.
    void onDrop(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void onTreeNotify(const win::NMHDR& header);
    void onListNotify(const win::NMHDR& header);
    void openListEntry();
    void layoutViews();
    bool inSplitterBand(int x) const;
    void onMouseMove(int x);
    void onLeftButtonDown(int x);
    void endSplitterDrag();

    com::ComPtr<phone::IPhoneDevice> device_;
    com::ComPtr<phone::IPhoneFileSystem> primaryFs_;
    com::ComPtr<phone::IPhoneFileSystem> alternateFs_;
    com::ComPtr<phone::IPhoneFileSystem2> primaryFs2_;
    com::ComPtr<phone::IPhoneFileSystem2> alternateFs2_;
    com::ComPtr<phone::IPhoneFileUtility> primaryUtility_;
    com::ComPtr<phone::IPhoneFileUtility> alternateUtility_;
    // The last StartupEx succeeded and no Shutdown came since: only then is there a phone to explore.
    // What a failed start-up stored before it failed is kept, but is not a phone the control can show.
    bool startedUp_ = false;

    std::u16string rootDirectory_;
    ui::HTREEITEM rootItem_ = nullptr;
    com::LONG splitterPos_ = 160;
    bool splitterDragging_ = false;
    com::LONG optionMask_ = 0;
    bool offlineByControl_ = false;
    std::u16string messageText_;
    com::BOOL phoneLocked_ = 0;
    com::BOOL phoneReady_ = 0;
    bool showXferAnimation_ = true;
    bool showXferProgBar_ = false;
    com::LONG fileSubsystemId_ = kDefaultSubsystem;
    int clientWidth_ = 0;
    int clientHeight_ = 0;

    views::DirectoryRecords records_;
    // The views' pictures, shared by both views and owned here; declared before the views, which hold
    // them by pointer, so that they outlive them.
    std::unique_ptr<ui::ImageList> smallImages_;
    std::unique_ptr<ui::ImageList> largeImages_;
    views::CKIVTreeCtrl tree_;
    views::CKIVListCtrl list_;

    bool exploring_ = false;
    // Commands running now: one, or more while a deferred call runs inside the end of another.
    int commandDepth_ = 0;
    std::vector<DeferredRequest> deferred_;
    // The directory the person picked in the tree while a command ran.
    std::optional<std::u16string> deferredSelection_;
    // A header click during the walk: the list sorts the root's rows the same way once they are there.
    bool sortedDuringWalk_ = false;
    bool destroying_ = false;

    desktop::HeadlessDesktop headless_;
    ::operations::CopyFromPhone copyFromPhone_{*this};
    ::dragdrop::DropOperations drops_{*this};
    // Follows the current set, so that a drag reads the file system the list shows.
    ::dragdrop::CDragEx dragSource_;
    // The same for the files of the last copy to the clipboard, which a later drag must not replace, and
    // that copy's data (destroyed first).
    ::dragdrop::CDragEx clipboardSource_;
    std::unique_ptr<ui::COleDataSource> clipboardData_;

    com::DispatchTable dispatch_;
    com::DWORD loadedVersion_ = kVersion;
};

} // namespace control
