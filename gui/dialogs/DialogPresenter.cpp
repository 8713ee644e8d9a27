/*
 * Modal models run in a window on the stack, so those calls block until it closes. Modeless ones
 * get a heap window in a map keyed by the model's address, so later calls must pass the same
 * object.
 */
#include "gui/dialogs/DialogPresenter.h"

#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/PropertySheetWindow.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"

namespace gui {

void DialogPresenter::DestroyLater::operator()(DialogWindow* window) const
{
    // Destroy() may delete the window later, so its model pointer is nulled first and late events
    // find none.
    window->detach();
    window->Destroy();
}

DialogPresenter::DialogPresenter(wxWindow* owner) : owner_(owner) {}

DialogPresenter::~DialogPresenter() = default;

void DialogPresenter::runModal(ui::Dialog& dialog)
{
    DialogWindow window(owner_, dialog);
    window.runModal();
}

void DialogPresenter::runPropertySheet(ui::PropertySheet& sheet)
{
    PropertySheetWindow window(owner_, sheet);
    window.runModal();
}

void DialogPresenter::windowCreated(const ui::Dialog& w)
{
    // A repeated call for one model replaces its window; the old one goes through DestroyLater.
    modeless_.insert_or_assign(&w, std::unique_ptr<DialogWindow, DestroyLater>(new DialogWindow(owner_, w)));
}

void DialogPresenter::windowChanged(const ui::Dialog& w, const ui::DialogChange& c)
{
    if (const auto found = modeless_.find(&w); found != modeless_.end())
        found->second->showChange(c);
}

void DialogPresenter::windowDestroyed(const ui::Dialog& w)
{
    modeless_.erase(&w);
}

bool DialogPresenter::anyWaitDialogShown() const
{
    for (const auto& [model, window] : modeless_) {
        if (model->IsWindowVisible())
            return true;
    }
    return false;
}

} // namespace gui
