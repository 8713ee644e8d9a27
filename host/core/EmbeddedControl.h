#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"
#include "platform/ui/IOleEmbedding.h"

#include <span>
#include <string>

namespace ui {
struct ClientSite;
}

namespace host {

// What a member call answered: its HRESULT, its result, and for a failure the description the control
// gave, if any.
struct MemberResult {
    com::HRESULT hr = com::S_OK;
    com::Variant value;
    std::string description;
};

// The control as the host holds it: its automation interface, its place in the host (client site and
// window, through IOleEmbedding) and the event sink advised on its connection point. Letting go of it
// unadvises the sink, takes the site away and releases the control.
class EmbeddedControl {
public:
    // Sites the control, makes its window and advises `sink` for _DKIVExpEvents. Throws
    // std::runtime_error when the control refuses any of it.
    EmbeddedControl(com::ComPtr<com::IDispatch> control, ui::ClientSite& site, com::IUnknown& sink);
    ~EmbeddedControl();
    EmbeddedControl(const EmbeddedControl&) = delete;
    EmbeddedControl& operator=(const EmbeddedControl&) = delete;

    win::HWND window() const noexcept { return window_; }
    // Another interface of the control (persistence, the object interface, class information); empty
    // when it has none.
    template <class Interface>
    com::ComPtr<Interface> as() const
    {
        return control_.as<Interface>();
    }

    // Whether _DKIVExp has a member of this name (without regard to case).
    bool hasMember(const std::u16string& name) const;
    // Calls a member by name, as a late-binding host does: a method (or a property's get, for a name
    // without arguments), or a property's put.
    MemberResult call(const std::u16string& name, std::span<const com::Variant> arguments);
    MemberResult put(const std::u16string& name, const com::Variant& value);

private:
    MemberResult invoke(const std::u16string& name, com::WORD flags, std::span<const com::Variant> arguments);

    com::ComPtr<com::IDispatch> control_;
    com::ComPtr<ui::IOleEmbedding> embedding_;
    com::ComPtr<com::IConnectionPoint> events_;
    com::DWORD cookie_ = 0;
    win::HWND window_ = nullptr;
};

} // namespace host
