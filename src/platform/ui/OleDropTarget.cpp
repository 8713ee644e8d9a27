#include "platform/ui/OleDropTarget.h"

#include "platform/com/Implements.h"
#include "platform/win/DropTargetRegistry.h"

namespace ui {

using com::DROPEFFECT;
using com::DROPEFFECT_NONE;
using com::HRESULT;

namespace {

win::POINT pointOf(com::POINTL point) { return {point.x, point.y}; }

} // namespace

// The COM target registered on the window. It forwards to its owner while the owner lives; the drag-and-drop
// loop may hold it longer, and then it answers "no effect". The data of a drag is held from enter to leave
// or drop; a callback may destroy the owner, so nothing of the owner is touched after one returns.
class COleDropTarget::Target : public com::Implements<com::IDropTarget> {
public:
    explicit Target(COleDropTarget& owner) : owner_(&owner) {}

    void ownerGone() noexcept
    {
        owner_ = nullptr;
        data_.Release();
    }

    HRESULT DragEnter(com::IDataObject* data, com::DWORD keyState, com::POINTL point, com::DWORD* effect) override
    {
        if (!data || !effect)
            return com::E_INVALIDARG;
        const DROPEFFECT allowed = *effect;
        data_.Attach(data);
        lastEffect_ = DROPEFFECT_NONE;
        if (owner_)
            lastEffect_ = owner_->OnDragEnter(owner_->window_, data_, keyState, pointOf(point)) & allowed;
        *effect = lastEffect_;
        return com::S_OK;
    }

    HRESULT DragOver(com::DWORD keyState, com::POINTL point, com::DWORD* effect) override
    {
        if (!effect)
            return com::E_INVALIDARG;
        const DROPEFFECT allowed = *effect;
        *effect = DROPEFFECT_NONE;
        if (!data_.data())
            return com::E_UNEXPECTED; // over without enter
        lastEffect_ = DROPEFFECT_NONE;
        if (owner_)
            lastEffect_ = owner_->OnDragOver(owner_->window_, data_, keyState, pointOf(point)) & allowed;
        *effect = lastEffect_;
        return com::S_OK;
    }

    HRESULT DragLeave() override
    {
        const bool dragging = data_.data() != nullptr;
        data_.Release();
        lastEffect_ = DROPEFFECT_NONE;
        if (dragging && owner_)
            owner_->OnDragLeave(owner_->window_);
        return com::S_OK;
    }

    // The drop takes the effect the last enter or over chose, as far as the source still allows it; with
    // none left it is a leave.
    HRESULT Drop(com::IDataObject* data, com::DWORD, com::POINTL point, com::DWORD* effect) override
    {
        if (!data || !effect)
            return com::E_INVALIDARG;
        const DROPEFFECT chosen = lastEffect_ & *effect;
        const bool dragging = data_.data() != nullptr;
        *effect = DROPEFFECT_NONE;
        lastEffect_ = DROPEFFECT_NONE;
        data_.Release();
        COleDataObject dropped(data);
        if (!owner_ || !dragging)
            return com::S_OK;
        if (chosen == DROPEFFECT_NONE) {
            owner_->OnDragLeave(owner_->window_);
            return com::S_OK;
        }
        if (owner_->OnDrop(owner_->window_, dropped, chosen, pointOf(point)))
            *effect = chosen;
        return com::S_OK;
    }

private:
    COleDropTarget* owner_;
    COleDataObject data_;
    DROPEFFECT lastEffect_ = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() : target_(com::make<Target>(*this)) {}

COleDropTarget::~COleDropTarget()
{
    Revoke();
    target_->ownerGone();
}

bool COleDropTarget::Register(win::HWND window)
{
    if (!window || window_ || com::FAILED(win::RegisterDragDrop(window, target_.get())))
        return false;
    window_ = window;
    return true;
}

void COleDropTarget::Revoke()
{
    if (window_)
        (void)win::RevokeDragDrop(window_);
    window_ = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(win::HWND, COleDataObject&, com::DWORD, win::POINT)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(win::HWND, COleDataObject&, com::DWORD, win::POINT)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(win::HWND) {}

bool COleDropTarget::OnDrop(win::HWND, COleDataObject&, DROPEFFECT, win::POINT)
{
    return false;
}

} // namespace ui
