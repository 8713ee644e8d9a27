#include "control/KIVExpCtl.h"

#include "phone/StringTable.h"
#include "platform/win/Input.h"

#include <utility>

namespace control {
bool CKIVExpCtl::readyForCommand()
{
    if (!busy())
        return true;
    raiseDebugMessage(phone::loadString(exploring_ ? phone::IDS_BUSY_EXPLORING : phone::IDS_BUSY_COMMAND));
    return false;
}

bool CKIVExpCtl::runCommand(const std::function<bool()>& command)
{
    if (!readyForCommand())
        return false;
    // A host that lets go of the control from an event handler must not pull it away under the command:
    // the last reference goes when everything here is done.
    const com::ComPtr<CKIVExpCtl> keepAlive(this);
    bool result = false;
    exclusive([&] { result = command(); });
    runDeferredRequests();
    return result;
}

void CKIVExpCtl::exclusive(const std::function<void()>& work)
{
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    } running(commandDepth_);
    work();
}

// A host that reloads on every "__FSU" must not cause one walk per changed file: a new Explore or ReloadUI
// replaces the ones still waiting, and a ReloadUI that keeps the root takes the root an earlier one asked
// for.
void CKIVExpCtl::defer(DeferredRequest request)
{
    const auto rebuildsTheTree = [](const DeferredRequest& r) {
        return r.kind == DeferredRequest::Kind::explore || r.kind == DeferredRequest::Kind::reload;
    };
    if (rebuildsTheTree(request)) {
        for (auto it = deferred_.begin(); it != deferred_.end();) {
            if (!rebuildsTheTree(*it)) {
                ++it;
                continue;
            }
            const bool setsRoot = it->kind == DeferredRequest::Kind::explore || !it->textIsNull;
            if (request.kind == DeferredRequest::Kind::reload && request.textIsNull && setsRoot) {
                request.text = it->text;
                request.textIsNull = false;
            }
            it = deferred_.erase(it);
        }
    }
    deferred_.push_back(std::move(request));
}

void CKIVExpCtl::runDeferredRequests()
{
    while (!busy()) {
        if (!deferred_.empty()) {
            const DeferredRequest request = std::move(deferred_.front());
            deferred_.erase(deferred_.begin());
            exclusive([&] { runRequest(request); });
            continue;
        }
        if (deferredSelection_) {
            const std::u16string path = *std::exchange(deferredSelection_, std::nullopt);
            // The directory may have gone in the meantime; then the selection stays where it is.
            if (const ui::HTREEITEM item = tree_.findItemByPath(path)) {
                tree_.SelectItem(item);
                win::SetFocus(tree_.hwnd());
            }
            continue;
        }
        return;
    }
}

void CKIVExpCtl::runRequest(const DeferredRequest& request)
{
    switch (request.kind) {
    case DeferredRequest::Kind::explore: exploreNow(request.text); break;
    case DeferredRequest::Kind::reload:
        reloadNow(request.textIsNull ? com::Bstr() : com::Bstr(std::u16string_view(request.text)));
        break;
    case DeferredRequest::Kind::shutdown: shutdownNow(request.value); break;
    case DeferredRequest::Kind::fileSubsystem: switchFileSubsystem(request.value); break;
    }
}

bool CKIVExpCtl::deferTreeSelection(ui::HTREEITEM item)
{
    if (!busy())
        return false;
    if (item && item != tree_.GetSelectedItem()) {
        if (const views::CDirContents* record = tree_.recordOf(item))
            deferredSelection_ = record->path();
    }
    return true;
}

} // namespace control
