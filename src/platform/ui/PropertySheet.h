#pragma once

#include "platform/ui/PlacedWindow.h"

#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace ui {

class PropertyPage;

using win::BOOL;
using win::DWORD;
using win::UINT;

// Property sheet flags and buttons, with the window system's numbers.
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr int PSBTN_OK = 3;
inline constexpr int PSBTN_APPLYNOW = 4;
inline constexpr int PSBTN_CANCEL = 5;

// A modal property sheet: a window with a title, one tab per page, and OK, Cancel and (unless removed)
// Apply. DoModal makes the window and the start page and hands the sheet to the desktop, which chooses
// pages and drives the page shown through its controls as a person would, until OK or Cancel ends it.
//
// The pages' handlers run in the window system's order: choosing a tab asks the page shown OnKillActive
// and then the chosen one OnSetActive (its window is made, and OnInitDialog runs, the first time). OK asks
// the page shown OnKillActive and then every created page OnApply, in page order; Cancel tells every
// created page OnReset. Pages that were never shown hear nothing.
class PropertySheet : public PlacedWindow {
public:
    PropertySheet(desktop::Desktop& desktop, std::u16string title, win::HWND parent = nullptr, UINT startPage = 0);

    // Before DoModal. The pages are not owned: they must outlive the sheet's run.
    void AddPage(PropertyPage& page);
    void RemoveApplyButton() { flags_ |= PSH_NOAPPLYNOW; }
    bool hasApplyButton() const noexcept { return (flags_ & PSH_NOAPPLYNOW) == 0; }
    DWORD flags() const noexcept { return flags_; }

    const std::u16string& title() const noexcept { return title_; }
    desktop::Desktop& desktop() const noexcept { return desktop_; }
    int GetPageCount() const noexcept { return static_cast<int>(pages_.size()); }
    // Null for an index out of range.
    PropertyPage* GetPage(int index) const;
    // The page shown, or -1 (null) while the sheet is not running.
    int GetActiveIndex() const noexcept { return active_; }
    PropertyPage* GetActivePage() const { return GetPage(active_); }

    // Runs the sheet once: IDOK or IDCANCEL, or -1 when it has no pages or its window cannot be made.
    int DoModal();

    // While it runs, as a person clicking a tab: FALSE when there is no such page, the page shown refuses
    // to be left or the chosen one refuses to be shown.
    BOOL SetActivePage(int index);
    // While it runs, as a person pressing PSBTN_OK or PSBTN_CANCEL: FALSE for another button or when the
    // sheet is not running. OK that a page refuses leaves the sheet open.
    BOOL PressButton(int button);
    bool hasEnded() const noexcept { return ended_; }
    int result() const noexcept { return result_; }

    // One line per page, each indented by two spaces: the template, the caption, and " active" for the
    // page shown or " not shown" for a page never shown; below each created page its controls, indented
    // by four.
    std::u16string describePages() const;

private:
    bool show(int index);
    void accept();
    void cancel();
    void end(int result);

    desktop::Desktop& desktop_;
    std::u16string title_;
    win::HWND parent_;
    UINT startPage_;
    DWORD flags_ = 0;
    std::vector<PropertyPage*> pages_;
    int active_ = -1;
    bool running_ = false;
    bool ended_ = false;
    int result_ = 0;
};

} // namespace ui
