/*
 * Runs a modal sheet over pages it does not own. DoModal opens the start page and hands control to
 * the desktop, which calls back through SetActivePage and PressButton. These lead to show, accept
 * and cancel, and the last two finish in end, which only marks the result. The window is destroyed
 * back in DoModal, once the desktop returns.
 */
#include "platform/ui/PropertySheet.h"

#include "text/Decimal.h"
#include "platform/desktop/Desktop.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/win/Input.h"

#include <string>

namespace ui {
namespace {


} // namespace

PropertySheet::PropertySheet(desktop::Desktop& desktop, std::u16string title, win::HWND parent, UINT startPage)
    : desktop_(desktop), title_(std::move(title)), parent_(parent), startPage_(startPage)
{
}

void PropertySheet::AddPage(PropertyPage& page)
{
    pages_.push_back(&page);
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    // The initial active index of -1 gives null here, which lets show and accept run when no page
    // is shown yet.
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PropertySheet::DoModal()
{
    // A sheet whose window already exists is not run a second time inside its own run.
    if (pages_.empty() || hwnd())
        return -1;
    const win::HWND focusBefore = win::GetFocus();
    if (!create(parent_))
        return -1;
    running_ = true;
    // A start page out of range starts on the first, as the window system does.
    const int start = startPage_ < pages_.size() ? static_cast<int>(startPage_) : 0;
    show(start);
    desktop_.runPropertySheet(*this);
    if (!ended_)
        cancel(); // a desktop that gives up on the sheet has cancelled it
    running_ = false;
    win::DestroyWindow(hwnd());
    // The window that had the focus may have been destroyed while the sheet ran.
    if (focusBefore && win::IsWindow(focusBefore))
        win::SetFocus(focusBefore);
    return result_;
}

BOOL PropertySheet::SetActivePage(int index)
{
    if (!running_ || ended_ || !GetPage(index))
        return win::FALSE;
    if (index == active_)
        return win::TRUE;
    // The page shown is asked first, so when it refuses, the chosen page is neither made nor told
    // anything.
    if (PropertyPage* shown = GetActivePage(); shown && !shown->OnKillActive())
        return win::FALSE;
    return show(index) ? win::TRUE : win::FALSE;
}

BOOL PropertySheet::PressButton(int button)
{
    if (!running_ || ended_)
        return win::FALSE;
    switch (button) {
    case PSBTN_OK: accept(); return win::TRUE;
    case PSBTN_CANCEL: cancel(); return win::TRUE;
    // PSBTN_APPLYNOW ends up here as well: it applies nothing and answers FALSE.
    default: return win::FALSE;
    }
}

std::u16string PropertySheet::describePages() const
{
    std::u16string lines;
    for (int index = 0; index < GetPageCount(); ++index) {
        const PropertyPage& page = *pages_[static_cast<std::size_t>(index)];
        lines += u"  page " + Lang::Platform::decimal(page.templateId()) + u" " + quoted(page.caption());
        if (!page.isCreated()) {
            lines += u" not shown\n";
            continue;
        }
        lines += index == active_ ? u" active\n" : u"\n";
        for (const auto& control : page.controls())
            lines += u"    " + control->describe() + u"\n";
    }
    return lines;
}

bool PropertySheet::show(int index)
{
    // The index must be valid; the callers check it or take it from a loop over the pages.
    PropertyPage& page = *pages_[static_cast<std::size_t>(index)];
    if (!page.isCreated() && !page.createIn(hwnd()))
        return false;
    // Asked before the old page is hidden, so a refusal leaves that page visible and active. The
    // refusing page keeps its window and is not initialised again at the next try.
    if (!page.OnSetActive())
        return false;
    if (PropertyPage* shown = GetActivePage())
        shown->ShowWindow(SW_HIDE);
    page.ShowWindow(SW_SHOW);
    active_ = index;
    return true;
}

void PropertySheet::accept()
{
    if (PropertyPage* shown = GetActivePage(); shown && !shown->OnKillActive())
        return;
    // Pages applied before a refusal stay applied. If page 1 of three created pages refuses, page
    // 0 has been applied, page 2 is not asked, and the next OK starts again from page 0.
    for (int index = 0; index < GetPageCount(); ++index) {
        PropertyPage& page = *pages_[static_cast<std::size_t>(index)];
        if (page.isCreated() && !page.OnApply()) {
            // The refusing page is shown as it stands: it has just seen its fields, so it is not asked
            // to let go of the page shown before it.
            if (index != active_)
                show(index);
            return;
        }
    }
    end(IDOK);
}

void PropertySheet::cancel()
{
    for (PropertyPage* page : pages_) {
        if (page->isCreated())
            page->OnReset();
    }
    end(IDCANCEL);
}

void PropertySheet::end(int result)
{
    // Closes nothing itself, because handlers of the pages may still be on the call stack. The
    // flag makes later button presses and page changes answer FALSE.
    result_ = result;
    ended_ = true;
}

} // namespace ui
