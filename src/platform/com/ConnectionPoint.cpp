/*
 * Keeps the sinks registered for one events interface and calls them when the owner fires. Advise
 * stores a sink as a counted IDispatch under a fresh cookie, Unadvise removes it by that cookie,
 * and fire works from a snapshot of the map. Sinks may call back in while they are invoked or
 * released, so the map is updated before a sink is let go, and a firing rechecks it before the
 * next call.
 */
#include "platform/com/ConnectionPoint.h"

#include <utility>
#include <vector>

namespace com {

ConnectionPoint::~ConnectionPoint()
{
    *alive_ = false;
    // Released outside the map: a sink's destructor may still call Unadvise.
    auto sinks = std::move(sinks_);
    // A moved-from map is only guaranteed to be valid, not empty. Clearing it makes a late
    // Unadvise find nothing and answer CONNECT_E_NOCONNECTION.
    sinks_.clear();
}

HRESULT ConnectionPoint::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IUnknown::iid && iid != IConnectionPoint::iid)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    // The count lives in the owner, but the identity does not: the owner's other interfaces cannot
    // be queried from here.
    AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* events)
{
    if (!events)
        return E_POINTER;
    *events = events_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    owner_.AddRef();
    *container = &owner_;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    if (sinks_.size() >= maxConnections_)
        return CONNECT_E_ADVISELIMIT;
    void* events = nullptr;
    if (FAILED(sink->QueryInterface(events_, &events)) || !events)
        return CONNECT_E_CANNOTCONNECT;
    ComPtr<IDispatch> dispatch;
    // QueryInterface already added the reference, so it is attached rather than shared; the
    // explicit constructor would add a second one that nobody releases. The raw pointer must go
    // through toDispatch_, since a void* cannot be cast straight to a base of the events
    // interface.
    dispatch.attach(toDispatch_(events));
    // Cookies are never 0 and never repeat while advised, even once the counter wraps.
    while (nextCookie_ == 0 || sinks_.contains(nextCookie_))
        ++nextCookie_;
    *cookie = nextCookie_++;
    sinks_.emplace(*cookie, std::move(dispatch));
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    const auto found = sinks_.find(cookie);
    if (found == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    // The node leaves the map before the sink is released, which may call back here.
    auto node = sinks_.extract(found);
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

void ConnectionPoint::fire(DISPID dispid, std::span<const Variant> arguments)
{
    if (sinks_.empty())
        return;
    std::vector<VARIANTARG> reversed;
    reversed.reserve(arguments.size());
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        reversed.push_back(*argument->get()); // shallow: `arguments` keeps owning the values
    // DISPPARAMS holds arguments last first, so firing with (a, b, c) gives rgvarg = [c, b, a].
    // There are no named arguments.
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};

    // Counted references: a sink unadvised during the firing stays alive until its call returns.
    const std::vector<std::pair<DWORD, ComPtr<IDispatch>>> snapshot(sinks_.begin(), sinks_.end());
    // This copy keeps the flag readable after the point itself is destroyed. It must be tested
    // before sinks_ is touched, because by then sinks_ may be gone.
    const std::shared_ptr<bool> alive = alive_;
    for (const auto& [cookie, sink] : snapshot) {
        if (!*alive)
            return;
        if (!sinks_.contains(cookie))
            continue;
        (void)sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                           nullptr);
    }
}

void ConnectionPoint::fire(DISPID dispid, std::initializer_list<Variant> arguments)
{
    fire(dispid, std::span<const Variant>(arguments.begin(), arguments.size()));
}

// The entries of points must not be null. The reference added to the match belongs to the caller
// and counts on the point's owner.
HRESULT findConnectionPoint(std::initializer_list<ConnectionPoint*> points, const IID& events,
                            IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    for (ConnectionPoint* candidate : points) {
        if (candidate->events() == events) {
            candidate->AddRef();
            *point = candidate;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace com
