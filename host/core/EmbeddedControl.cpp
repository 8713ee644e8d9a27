/*
 * Attaches a control to its host and calls its members by name. The constructor finds the
 * embedding interface, sets the client site, has the window made and then advises the event sink;
 * the destructor takes back the sink and the site. Both call and put go through invoke, which
 * turns the name into a dispatch id and packs the outcome into a MemberResult, so a failing member
 * shows as an HRESULT and not as an exception.
 */
#include "host/core/EmbeddedControl.h"

#include "control/KIVExpIds.h"
#include "platform/com/IConnectionPointContainer.h"
#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <stdexcept>
#include <vector>

namespace host {

EmbeddedControl::EmbeddedControl(com::ComPtr<com::IDispatch> control, ui::ClientSite& site, com::IUnknown& sink)
    : control_(std::move(control))
{
    if (com::FAILED(control_->QueryInterface(ui::IOleEmbedding::iid, embedding_.putVoid())))
        throw std::runtime_error("the control cannot be embedded: it has no IOleEmbedding");
    if (com::FAILED(embedding_->SetClientSite(&site)))
        throw std::runtime_error("the control refuses its client site");
    if (com::FAILED(embedding_->CreateControl(nullptr, 0, &window_)))
        throw std::runtime_error("the control cannot make its window");
    com::ComPtr<com::IConnectionPointContainer> container;
    // The order matters: each step uses the pointer the one before delivered, and || stops at the
    // first failure.
    if (com::FAILED(control_->QueryInterface(com::IConnectionPointContainer::iid, container.putVoid())) ||
        com::FAILED(container->FindConnectionPoint(control::IID__DKIVExpEvents, events_.put())) ||
        com::FAILED(events_->Advise(&sink, &cookie_)))
        throw std::runtime_error("the control takes no sink for its events");
}

EmbeddedControl::~EmbeddedControl()
{
    // The sink goes first, so events raised while the control loses its site no longer reach it.
    if (events_)
        (void)events_->Unadvise(cookie_);
    if (embedding_)
        (void)embedding_->SetClientSite(nullptr);
}

bool EmbeddedControl::hasMember(const std::u16string& name) const
{
    const char16_t* names[] = {name.c_str()};
    com::DISPID id = com::DISPID_UNKNOWN;
    return com::SUCCEEDED(control_->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id));
}

MemberResult EmbeddedControl::call(const std::u16string& name, std::span<const com::Variant> arguments)
{
    // A bare name may be a method or a property, so both flags are sent and the control picks the
    // one that fits.
    const com::WORD flags = arguments.empty() ? com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET : com::DISPATCH_METHOD;
    return invoke(name, flags, arguments);
}

MemberResult EmbeddedControl::put(const std::u16string& name, const com::Variant& value)
{
    return invoke(name, com::DISPATCH_PROPERTYPUT, std::span<const com::Variant>(&value, 1));
}

MemberResult EmbeddedControl::invoke(const std::u16string& name, com::WORD flags, std::span<const com::Variant> arguments)
{
    MemberResult answer;
    const char16_t* names[] = {name.c_str()};
    com::DISPID id = com::DISPID_UNKNOWN;
    answer.hr = control_->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id);
    if (com::FAILED(answer.hr))
        return answer;
    // Automation takes its arguments last first.
    std::vector<com::VARIANT> reversed;
    // Arguments (a, b) become the array b, a. These are plain structure copies: the caller's
    // Variants keep ownership of strings and objects and must live until Invoke returns.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(*it->get());
    // Automation wants the new value of a property put passed as a named argument with this id;
    // other calls name none.
    com::DISPID named = com::DISPID_PROPERTYPUT;
    const bool put = flags == com::DISPATCH_PROPERTYPUT;
    com::DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<com::UINT>(reversed.size()), put ? 1u : 0u};
    com::EXCEPINFO exception;
    com::UINT argumentError = 0;
    answer.hr = control_->Invoke(id, com::IID_NULL, 0, flags, &params, answer.value.put(), &exception, &argumentError);
    if (exception.bstrDescription)
        answer.description = Lang::Platform::toUtf8(
            std::u16string_view(exception.bstrDescription, com::SysStringLen(exception.bstrDescription)));
    // The caller of Invoke owns these strings, so they are freed once the description is copied;
    // SysFreeString accepts null.
    com::SysFreeString(exception.bstrSource);
    com::SysFreeString(exception.bstrDescription);
    com::SysFreeString(exception.bstrHelpFile);
    return answer;
}

} // namespace host
