/*
 * Checks how a connection point registers sinks, delivers events to them and survives changes made
 * while it is delivering. A Source owns the point; the tests advise Sink objects on it, call fire
 * directly, and compare the shared log with the expected order of deliveries. A sink's onEvent
 * callback runs inside the delivery, which lets a test unadvise, advise or release the source at
 * that moment. Destruction counters and reference counts then show whether each reference was
 * given back.
 */
#include "com/AutomationTestSupport.h"

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using automation_test::CountedObject;
using automation_test::narrow;
using namespace com;

// An outgoing dispatch interface with a long event (dispid 1) and a BSTR* event (dispid 2).
struct ITestEvents : IDispatch {
    static constexpr IID iid{0x5A1D0201, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
    using Base = IDispatch;
};

// The object that owns the connection point, as a control would. The point is a member, so it
// lives exactly as long as the Source does, and a test has to hold a reference to one of the two
// while it uses the point.
class Source : public Implements<IConnectionPointContainer> {
public:
    // The type_identity argument carries no data; it tells the point at compile time which event
    // interface its sinks must support.
    Source(int& destroyed, std::size_t maxConnections = ConnectionPoint::unlimited)
        : events(*this, std::type_identity<ITestEvents>{}, maxConnections), destroyed_(destroyed)
    {
    }
    ~Source() override { ++destroyed_; }

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        *points = nullptr;
        return E_NOTIMPL;
    }
    HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override
    {
        return findConnectionPoint({&events}, iid, point);
    }

    // Public so that tests can advise and fire without first querying for the point.
    ConnectionPoint events;

private:
    int& destroyed_;
};

// A host's sink: it writes each event it receives to a shared log and may act while it is called.
class Sink : public Implements<ITestEvents> {
public:
    // The table's handlers capture this, so they are valid only while the sink stays at its
    // address; it is built in place and shared through ComPtr.
    Sink(std::string name, std::vector<std::string>& log, int& destroyed)
        : name_(std::move(name)), log_(log), destroyed_(destroyed), table_(members())
    {
    }
    ~Sink() override { ++destroyed_; }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        // Zero type descriptions is a successful answer, in keeping with GetTypeInfo refusing
        // below.
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count, LCID, DISPID* ids) override
    {
        return table_.getIDsOfNames(reserved, names, count, ids);
    }
    HRESULT Invoke(DISPID member, const IID& reserved, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return table_.invoke(member, reserved, flags, params, result, exception, argumentError);
    }

    ULONG references()
    {
        AddRef();
        return Release();
    }

    // Work to do in the middle of a delivery. It runs for one event and is then cleared; a test
    // has to set it again to have it run once more.
    std::function<void()> onEvent;
    // The address that came with the latest DebugMessage. Once the event is over it is good only
    // for comparison, since the caller frees the string.
    BSTR* messageAddress = nullptr;

private:
    std::vector<DispatchMember> members()
    {
        return {
            {.name = u"AllowedOperations",
             .dispid = 1,
             .parameters = {VT_I4},
             .handler =
                 [this](auto arguments) {
                     // Logged before act, so the entry is there even when the callback unadvises
                     // this sink or releases the source.
                     log_.push_back(name_ + " AllowedOperations " + std::to_string(arguments[0].asLong()));
                     act();
                     return Variant();
                 }},
            {.name = u"DebugMessage",
             .dispid = 2,
             .parameters = {VT_BYREF | VT_BSTR},
             .handler =
                 [this](auto arguments) {
                     messageAddress = arguments[0].asBstrRef();
                     log_.push_back(name_ + " DebugMessage " + narrow(Bstr(*messageAddress).view()));
                     act();
                     return Variant();
                 }},
        };
    }

    void act()
    {
        // The exchange empties onEvent before the call, so an event fired from within the callback
        // would not run it again. The callable lives in a temporary until the call returns,
        // independent of the member.
        if (onEvent)
            std::exchange(onEvent, nullptr)(); // once
    }

    std::string name_;
    std::vector<std::string>& log_;
    int& destroyed_;
    DispatchTable table_;
};

using Log = std::vector<std::string>;

// Advises a sink that is expected to be accepted and returns its cookie. Zero is what a refused
// Advise leaves behind, so a real cookie must differ from it.
DWORD advise(IConnectionPoint& point, IUnknown* sink)
{
    DWORD cookie = 0;
    EXPECT_EQ(point.Advise(sink, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    return cookie;
}

TEST(ConnectionPointTest, TheContainerFindsThePointOfItsEventInterface)
{
    int destroyed = 0;
    ComPtr<Source> source = make<Source>(destroyed);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(source->FindConnectionPoint(ITestEvents::iid, point.put()), S_OK);
    IID events{};
    EXPECT_EQ(point->GetConnectionInterface(&events), S_OK);
    EXPECT_EQ(events, ITestEvents::iid);
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(point->GetConnectionPointContainer(container.put()), S_OK);
    EXPECT_EQ(container.get(), static_cast<IConnectionPointContainer*>(source.get()));
    // The container pointer is a reference to the source; kept, it would hold the source alive
    // past the release of the point checked below.
    container.reset();

    ComPtr<IConnectionPoint> other;
    // ITestEvents derives from IDispatch, but the point is found by its exact interface and not by
    // a base of it.
    EXPECT_EQ(source->FindConnectionPoint(IDispatch::iid, other.put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(other);

    // The point counts on its owner: holding it keeps the source alive.
    source.reset();
    EXPECT_EQ(destroyed, 0);
    point.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ConnectionPointTest, EverySinkReceivesTheEventsInAdviseOrder)
{
    int destroyed = 0;
    Log log;
    const ComPtr<Source> source = make<Source>(destroyed);
    const ComPtr<Sink> first = make<Sink>("first", log, destroyed);
    const ComPtr<Sink> second = make<Sink>("second", log, destroyed);
    advise(source->events, first.get());
    advise(source->events, second.get());

    // 0x43 is 4 * 16 + 3, the 67 expected in the log.
    source->events.fire(1, {Variant(LONG{0x43})});
    // As the control raises DebugMessage: its own copy of the text, passed by address, freed afterwards.
    BSTR message = SysAllocString(u"Beginning the NewDir operation");
    source->events.fire(2, {Variant::byRef(&message)});
    SysFreeString(message);

    EXPECT_EQ(log, (Log{"first AllowedOperations 67", "second AllowedOperations 67",
                        "first DebugMessage Beginning the NewDir operation",
                        "second DebugMessage Beginning the NewDir operation"}));
    // Both sinks saw the address of the caller's own variable, so the by-reference argument
    // reached them without being copied on the way.
    EXPECT_EQ(first->messageAddress, &message);
    EXPECT_EQ(second->messageAddress, &message);
}

TEST(ConnectionPointTest, ASinkMustImplementTheEventInterface)
{
    int destroyed = 0;
    const ComPtr<Source> source = make<Source>(destroyed);
    const ComPtr<CountedObject> dispatchOnly = make<CountedObject>(destroyed);
    // Starts at a nonzero value, so that the zero expected after the refusal must have been
    // written by Advise.
    DWORD cookie = 99;
    EXPECT_EQ(source->events.Advise(dispatchOnly.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    // Only the test's own reference is left: whatever the refused Advise took while asking for the
    // interface was given back.
    EXPECT_EQ(dispatchOnly->references(), 1u);
    EXPECT_EQ(source->events.Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(source->events.connectionCount(), 0u);
}

TEST(ConnectionPointTest, UnadviseTakesOnlyAnAdvisedCookieOnce)
{
    int destroyed = 0;
    Log log;
    const ComPtr<Source> source = make<Source>(destroyed);
    ComPtr<Sink> sink = make<Sink>("sink", log, destroyed);
    const DWORD cookie = advise(source->events, sink.get());
    // With a single connection made, the next number belongs to nobody.
    EXPECT_EQ(source->events.Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(source->events.Unadvise(0), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(source->events.Unadvise(cookie), S_OK);
    EXPECT_EQ(source->events.Unadvise(cookie), CONNECT_E_NOCONNECTION);
    source->events.fire(1, {Variant(LONG{1})});
    EXPECT_TRUE(log.empty());
    sink.reset(); // the point gave its reference back
    EXPECT_EQ(destroyed, 1);
}

TEST(ConnectionPointTest, SinksUnadvisedDuringFiringAreSafeAndNotCalledAfterwards)
{
    int destroyed = 0;
    Log log;
    const ComPtr<Source> source = make<Source>(destroyed);
    ComPtr<Sink> first = make<Sink>("first", log, destroyed);
    ComPtr<Sink> second = make<Sink>("second", log, destroyed);
    const ComPtr<Sink> third = make<Sink>("third", log, destroyed);
    const DWORD firstCookie = advise(source->events, first.get());
    const DWORD secondCookie = advise(source->events, second.get());
    advise(source->events, third.get());
    // Runs while the first event is being delivered. The local pointers are reset after the
    // unadvising, so from then on the two sinks live only as long as the firing needs them.
    first->onEvent = [&] {
        // Unadvises itself and a sink not called yet; the test's references go too, so that the firing
        // holds the only ones left.
        EXPECT_EQ(source->events.Unadvise(firstCookie), S_OK);
        EXPECT_EQ(source->events.Unadvise(secondCookie), S_OK);
        first.reset();
        second.reset();
    };
    source->events.fire(1, {Variant(LONG{5})});
    // The two unadvised sinks are gone by the time fire returns; the source shares this counter
    // but is still held.
    EXPECT_EQ(destroyed, 2);
    source->events.fire(1, {Variant(LONG{6})});
    // The second sink is missing even from event 5, which was already under way when it was
    // unadvised. Only the third remains for event 6.
    EXPECT_EQ(log, (Log{"first AllowedOperations 5", "third AllowedOperations 5", "third AllowedOperations 6"}));
}

TEST(ConnectionPointTest, SinksAdvisedDuringFiringHearTheNextEvent)
{
    int destroyed = 0;
    Log log;
    const ComPtr<Source> source = make<Source>(destroyed);
    const ComPtr<Sink> first = make<Sink>("first", log, destroyed);
    const ComPtr<Sink> late = make<Sink>("late", log, destroyed);
    advise(source->events, first.get());
    // The new sink joins during event 1 but is first called for event 2. As onEvent runs once, it
    // is not advised again then.
    first->onEvent = [&] { advise(source->events, late.get()); };
    source->events.fire(1, {Variant(LONG{1})});
    source->events.fire(1, {Variant(LONG{2})});
    EXPECT_EQ(log, (Log{"first AllowedOperations 1", "first AllowedOperations 2", "late AllowedOperations 2"}));
}

TEST(ConnectionPointTest, ASinkReleasingTheOwnerEndsTheFiring)
{
    // Separate counters, so that the source's destruction cannot be confused with that of a sink.
    int sourceDestroyed = 0;
    int sinksDestroyed = 0;
    Log log;
    ComPtr<Source> source = make<Source>(sourceDestroyed);
    const ComPtr<Sink> first = make<Sink>("first", log, sinksDestroyed);
    const ComPtr<Sink> second = make<Sink>("second", log, sinksDestroyed);
    advise(source->events, first.get());
    advise(source->events, second.get());
    // This drops the only reference the test holds on the source, from inside the source's own
    // delivery.
    first->onEvent = [&] { source.reset(); };
    // Taken beforehand because source is null once the callback has run. The reference must not be
    // used after fire returns, as the point goes with its owner.
    ConnectionPoint& events = source->events;
    events.fire(1, {Variant(LONG{1})});
    EXPECT_EQ(sourceDestroyed, 1);
    // The second sink was still advised but is not called, since the owner was released during the
    // first sink's turn.
    EXPECT_EQ(log, (Log{"first AllowedOperations 1"}));
    EXPECT_EQ(first->references(), 1u); // the source gave back both sinks
    EXPECT_EQ(second->references(), 1u);
}

TEST(ConnectionPointTest, TheAdviseLimitHolds)
{
    int destroyed = 0;
    Log log;
    const ComPtr<Source> source = make<Source>(destroyed, 1);
    const ComPtr<Sink> first = make<Sink>("first", log, destroyed);
    const ComPtr<Sink> second = make<Sink>("second", log, destroyed);
    const DWORD cookie = advise(source->events, first.get());
    DWORD refused = 99;
    EXPECT_EQ(source->events.Advise(second.get(), &refused), CONNECT_E_ADVISELIMIT);
    // The refusal also clears the cookie, so the caller is not left with a number that looks
    // usable.
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(source->events.Unadvise(cookie), S_OK);
    const DWORD next = advise(source->events, second.get());
    // The freed place can be taken again, but under a new cookie, so that the first sink's old
    // cookie does not name the second sink's connection.
    EXPECT_NE(next, cookie);
}

} // namespace
