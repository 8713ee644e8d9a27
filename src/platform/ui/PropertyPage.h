#pragma once

#include "platform/ui/Dialog.h"

namespace ui {

class PropertySheet;

// A page of a property sheet: a dialog made from a child template, whose window the sheet makes the
// first time the page is shown. The template's caption names the page's tab. The sheet calls the
// handlers below in the window system's order; the defaults keep the fields and the controls in step.
class PropertyPage : public Dialog {
public:
    PropertyPage(desktop::Desktop& desktop, DialogTemplate dialogTemplate);
    // Throws std::invalid_argument when the module holds no template `templateId`.
    PropertyPage(desktop::Desktop& desktop, const ResourceModule& module, int templateId);

    const std::u16string& caption() const noexcept { return dialogTemplate().caption; }
    // Whether the sheet has made the page's window: only such pages hear of OK and Cancel.
    bool isCreated() const noexcept { return created_; }

protected:
    // The page is about to be shown. The default fills the controls from the fields again, except the
    // first time, when OnInitDialog has just done so. FALSE keeps the page that was shown.
    virtual BOOL OnSetActive();
    // The page is about to be left for another, or OK was pressed while it was shown. The default reads
    // the controls back into the fields; FALSE keeps the page shown and the sheet open.
    virtual BOOL OnKillActive();
    // OK of the sheet, for every created page in page order. The default calls OnOK; FALSE keeps the
    // sheet open with this page shown.
    virtual BOOL OnApply();
    // Cancel of the sheet, for every created page in page order. The default calls OnCancel.
    virtual void OnReset();
    // What the page does with its fields when the sheet is accepted or cancelled. The defaults do
    // nothing: a page has no buttons of its own, and only the sheet ends.
    void OnOK() override;
    void OnCancel() override;

private:
    friend class PropertySheet;

    // Makes the window inside the sheet's.
    bool createIn(win::HWND sheetWindow);

    bool created_ = false;
    bool activatedBefore_ = false;
};

} // namespace ui
