#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <type_traits>

namespace com {

// The connection point of one outgoing dispatch interface `Events` of its owner, the object that
// implements IConnectionPointContainer. It is a member of the owner and counts its references on the
// owner, so a client holding it keeps the owner alive:
//
//     ConnectionPoint events_{*this, std::type_identity<IMyEvents>{}};
//
// Used on the owner's thread only. Sinks are released when the owner goes.
class ConnectionPoint final : public IConnectionPoint {
public:
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    template <class Events>
        requires std::derived_from<Events, IDispatch>
    ConnectionPoint(IConnectionPointContainer& owner, std::type_identity<Events>,
                    std::size_t maxConnections = unlimited)
        : owner_(owner), events_(Events::iid), maxConnections_(maxConnections),
          // A sink answers QueryInterface for Events with its Events part; only Events knows where its
          // IDispatch lies within it.
          toDispatch_([](void* events) -> IDispatch* { return static_cast<Events*>(events); })
    {
    }

    ~ConnectionPoint();

    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }

    [[nodiscard]] HRESULT GetConnectionInterface(IID* events) override;
    [[nodiscard]] HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // CONNECT_E_CANNOTCONNECT for a sink without the outgoing interface, CONNECT_E_ADVISELIMIT when the
    // point has its most connections.
    [[nodiscard]] HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    // CONNECT_E_NOCONNECTION for a cookie that is not advised.
    [[nodiscard]] HRESULT Unadvise(DWORD cookie) override;
    // E_NOTIMPL.
    [[nodiscard]] HRESULT EnumConnections(IEnumConnections** connections) override;

    const IID& events() const noexcept { return events_; }
    std::size_t connectionCount() const noexcept { return sinks_.size(); }

    // Calls Invoke(dispid, DISPATCH_METHOD) on every sink advised now, in the order they were advised,
    // with `arguments` given in declaration order (they travel last first, as DISPPARAMS holds them). A
    // sink may advise or unadvise sinks, or release the owner, while it is called: sinks advised meanwhile
    // are not called this time, sinks unadvised before their turn are not called, and once the owner is
    // gone nothing more is. What a sink answers does not stop the others.
    void fire(DISPID dispid, std::span<const Variant> arguments = {});
    void fire(DISPID dispid, std::initializer_list<Variant> arguments);

private:
    IConnectionPointContainer& owner_;
    IID events_;
    std::size_t maxConnections_;
    IDispatch* (*toDispatch_)(void*);
    std::map<DWORD, ComPtr<IDispatch>> sinks_;
    DWORD nextCookie_ = 1;
    // Cleared when the point is destroyed, so that a firing in progress knows to stop.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// FindConnectionPoint for an owner with the connection points `points`.
[[nodiscard]] HRESULT findConnectionPoint(std::initializer_list<ConnectionPoint*> points, const IID& events,
                                          IConnectionPoint** point);

} // namespace com
