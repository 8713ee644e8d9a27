// PLACEHOLDER: replaced by the dialog renderers.
#include "gui/dialogs/DialogPresenter.h"

#include "platform/desktop/DialogDriver.h"
#include "platform/ui/PropertySheet.h"

namespace gui {

DialogPresenter::DialogPresenter(wxWindow* owner) : owner_(owner) {}

void DialogPresenter::runModal(ui::Dialog& dialog) { desktop::cancelDialog(dialog); }

void DialogPresenter::runPropertySheet(ui::PropertySheet& sheet) { (void)sheet.PressButton(ui::PSBTN_CANCEL); }

void DialogPresenter::windowCreated(const ui::Dialog&) {}

void DialogPresenter::windowChanged(const ui::Dialog&, const ui::DialogChange&) {}

void DialogPresenter::windowDestroyed(const ui::Dialog&) {}

bool DialogPresenter::anyWaitDialogShown() const { return false; }

} // namespace gui
