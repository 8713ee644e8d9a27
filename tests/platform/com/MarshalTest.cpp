/*
 * Passes an object from one thread to another inside a stream packet and checks who keeps it alive
 * at each step. CoMarshalInterThreadInterfaceInStream stores a counted reference in the packet;
 * CoGetInterfaceAndReleaseStream takes it out and releases the stream even when it fails. Both
 * need an apartment on the calling thread: the fixture opens one for the test thread, and a worker
 * has to open its own. The fixture's destroyed_ count shows when the last reference has gone.
 */
#include "platform/com/Apartment.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Implements.h"
#include "platform/com/Marshal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(ApartmentTest, NestsPerThread)
{
    EXPECT_FALSE(com::isApartmentInitialized());
    EXPECT_EQ(com::CoInitialize(nullptr), com::S_OK);
    // S_FALSE still counts as a success and must be paired: two initialisations need two
    // CoUninitialize calls, and the apartment ends only with the second.
    EXPECT_EQ(com::CoInitialize(nullptr), com::S_FALSE);
    std::thread([] {
        EXPECT_FALSE(com::isApartmentInitialized());
        com::Apartment apartment;
        EXPECT_EQ(apartment.result(), com::S_OK);
    }).join();
    com::CoUninitialize();
    EXPECT_TRUE(com::isApartmentInitialized());
    com::CoUninitialize();
    EXPECT_FALSE(com::isApartmentInitialized());
}

struct ICounter : com::IUnknown {
    static constexpr com::IID iid{0x5A1D00C0, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x20}};
    virtual int next() = 0;
};

// Thread-safe and saying so: these tests are about the packet, not about proxies.
class Counter : public com::Implements<ICounter, com::IAgileObject> {
public:
    explicit Counter(std::atomic<int>& destroyed) : destroyed_(destroyed) {}
    ~Counter() override { ++destroyed_; }
    int next() override { return ++count_; }

private:
    std::atomic<int> count_{0};
    // A reference to a count held outside the object, since it is read after the object is gone.
    std::atomic<int>& destroyed_;
};

class MarshalTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: counter_ goes first, while the count it increments
    // and the apartment still exist.
    com::Apartment apartment_;
    std::atomic<int> destroyed_{0};
    com::ComPtr<Counter> counter_ = com::make<Counter>(destroyed_);
    ICounter* counter() const { return counter_.get(); }
};

TEST_F(MarshalTest, WorkerThreadReceivesACountedReference)
{
    com::IStream* packet = nullptr;
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), &packet), com::S_OK);
    ASSERT_NE(packet, nullptr);

    com::HRESULT unmarshalled = com::E_FAIL;
    int seen = 0;
    std::thread worker([&] {
        com::Apartment apartment;
        com::ComPtr<ICounter> received;
        unmarshalled = com::CoGetInterfaceAndReleaseStream(packet, ICounter::iid, received.putVoid());
        if (received)
            seen = received->next();
    });
    // The packet holds its own reference: the caller's may go before the worker runs.
    counter_.reset();
    worker.join();
    EXPECT_EQ(unmarshalled, com::S_OK);
    // The count starts at 0 and next() increments before returning, so the first call gives 1.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(destroyed_, 1); // the worker's release was the last
}

TEST_F(MarshalTest, PacketGivesItsReferenceOnce)
{
    com::ComPtr<com::IStream> packet;
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), packet.put()), com::S_OK);
    // The copy adds a reference and detach() hands it out as a raw pointer, so each of the two
    // calls below has one stream reference to release.
    com::IStream* second = com::ComPtr<com::IStream>(packet).detach(); // keeps the packet alive after the first

    com::ComPtr<com::IUnknown> first;
    ASSERT_EQ(com::CoGetInterfaceAndReleaseStream(packet.detach(), com::IUnknown::iid, first.putVoid()), com::S_OK);
    EXPECT_TRUE(first);

    com::ComPtr<ICounter> again;
    // The stream is still alive, but the object reference inside it went to `first`, so there is
    // nothing left to hand out.
    EXPECT_EQ(com::CoGetInterfaceAndReleaseStream(second, ICounter::iid, again.putVoid()),
              com::CO_E_OBJNOTCONNECTED);
    EXPECT_FALSE(again);
    first.reset();
    counter_.reset();
    EXPECT_EQ(destroyed_, 1);
}

TEST_F(MarshalTest, UnmarshalledPacketReleasesItsReference)
{
    com::IStream* packet = nullptr;
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), &packet), com::S_OK);
    counter_.reset();
    // The packet's reference is now the only one, so releasing the unopened packet must destroy
    // the object.
    EXPECT_EQ(destroyed_, 0);
    packet->Release();
    EXPECT_EQ(destroyed_, 1);
}

TEST_F(MarshalTest, Failures)
{
    struct Case {
        const char* name;
        com::HRESULT injected; // S_OK: none
        com::IID iid;
        com::HRESULT result;
    };
    const Case cases[] = {
        {"injected", com::E_OUTOFMEMORY, ICounter::iid, com::E_OUTOFMEMORY},
        {"missing interface", com::S_OK, com::IStream::iid, com::E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        if (com::FAILED(c.injected))
            com::failNextMarshal(c.injected);
        // A non-null filler that is never dereferenced: finding null afterwards proves that the
        // failing call cleared the out pointer.
        com::IStream* packet = reinterpret_cast<com::IStream*>(&packet);
        EXPECT_EQ(com::CoMarshalInterThreadInterfaceInStream(c.iid, counter(), &packet), c.result) << c.name;
        EXPECT_EQ(packet, nullptr) << c.name;
    }
    // The injected failure was for one call only.
    com::ComPtr<com::IStream> packet;
    EXPECT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), packet.put()), com::S_OK);
    packet.reset();
    EXPECT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), nullptr), com::E_INVALIDARG);

    // A stream that is not a packet is refused (and released, as the name says).
    com::ComPtr<com::IStream> plain;
    // The null handle makes the stream allocate its own memory, and the 1 has that memory freed
    // with the stream.
    ASSERT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, plain.put()), com::S_OK);
    com::ComPtr<ICounter> received;
    EXPECT_EQ(com::CoGetInterfaceAndReleaseStream(plain.detach(), ICounter::iid, received.putVoid()),
              com::E_INVALIDARG);
    counter_.reset();
    // One destruction after the fixture's own reset shows that none of the failed calls kept a
    // reference to the counter.
    EXPECT_EQ(destroyed_, 1);
}

TEST_F(MarshalTest, BothSidesNeedAnApartment)
{
    com::HRESULT marshalled = com::S_OK;
    // This thread opens no apartment; the one on the test thread does not count for it.
    std::thread([&] {
        com::IStream* packet = nullptr;
        marshalled = com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), &packet);
    }).join();
    EXPECT_EQ(marshalled, com::CO_E_NOTINITIALIZED);

    com::IStream* packet = nullptr;
    ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(ICounter::iid, counter(), &packet), com::S_OK);
    // Starts as success, so the error expected below must come from the call in the thread.
    com::HRESULT unmarshalled = com::S_OK;
    std::thread([&] {
        com::ComPtr<ICounter> received;
        unmarshalled = com::CoGetInterfaceAndReleaseStream(packet, ICounter::iid, received.putVoid());
    }).join();
    EXPECT_EQ(unmarshalled, com::CO_E_NOTINITIALIZED);
    counter_.reset();
    EXPECT_EQ(destroyed_, 1); // the refused packet was released with its reference
}

} // namespace
