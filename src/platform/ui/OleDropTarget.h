#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DropTarget.h"
#include "platform/ui/OleDataObject.h"
#include "platform/win/Types.h"

namespace ui {

// A window's drop target, as the class library gives it: register it on a window and override the
// callbacks. It registers a COM target that forwards to these callbacks while this object lives, and
// revokes the registration when destroyed. Points are client points of the window.
class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // False when the window has a target already or is null, or this target is registered already.
    bool Register(win::HWND window);
    void Revoke();
    win::HWND window() const { return window_; }

    // The defaults refuse: no effect, not dropped.
    virtual com::DROPEFFECT OnDragEnter(win::HWND window, COleDataObject& data, com::DWORD keyState, win::POINT point);
    virtual com::DROPEFFECT OnDragOver(win::HWND window, COleDataObject& data, com::DWORD keyState, win::POINT point);
    virtual void OnDragLeave(win::HWND window);
    virtual bool OnDrop(win::HWND window, COleDataObject& data, com::DROPEFFECT effect, win::POINT point);

private:
    class Target;
    com::ComPtr<Target> target_;
    win::HWND window_ = nullptr;
};

} // namespace ui
