#include "platform/com/Apartment.h"
#include "platform/com/ApartmentChannel.h"
#include "platform/com/IAgileObject.h"
#include "platform/com/InterfaceProxy.h"
#include "platform/com/Marshal.h"
#include "platform/com/ProxyTable.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct IWorkItem : com::IUnknown {
    static constexpr com::IID iid{0x5A1D00C1, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x21}};
    // Runs the item; answers the thread it ran on.
    [[nodiscard]] virtual com::HRESULT Run(std::thread::id* ranOn) = 0;
    // Runs `other` from inside this item and answers where that ran.
    [[nodiscard]] virtual com::HRESULT RunOther(IWorkItem* other, std::thread::id* otherRanOn) = 0;

protected:
    ~IWorkItem() = default;
};

// What the items of one test did, in order, from every thread.
class Journal {
public:
    void add(std::string entry)
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    // How the entries name threads; set before the first item is made.
    std::function<std::string(std::thread::id)> threadName = [](std::thread::id) { return std::string("?"); };

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// An item that belongs to the apartment it was made in: it notes each call and the thread of its end.
class WorkItem : public com::Implements<IWorkItem> {
public:
    WorkItem(std::string name, Journal& journal, std::function<void()> duringRun = {})
        : name_(std::move(name)), journal_(journal), duringRun_(std::move(duringRun))
    {
    }
    ~WorkItem() override { journal_.add(name_ + " destroyed on " + journal_.threadName(std::this_thread::get_id())); }

    com::HRESULT Run(std::thread::id* ranOn) override
    {
        if (duringRun_)
            duringRun_();
        journal_.add(name_ + " ran");
        *ranOn = std::this_thread::get_id();
        return com::S_OK;
    }
    com::HRESULT RunOther(IWorkItem* other, std::thread::id* otherRanOn) override
    {
        const com::HRESULT hr = other->Run(otherRanOn);
        journal_.add(name_ + " ran the other");
        return hr;
    }

private:
    std::string name_;
    Journal& journal_;
    std::function<void()> duringRun_;
};

class AgileItem : public com::Implements<IWorkItem, com::IAgileObject> {
public:
    com::HRESULT Run(std::thread::id* ranOn) override
    {
        *ranOn = std::this_thread::get_id();
        return com::S_OK;
    }
    com::HRESULT RunOther(IWorkItem*, std::thread::id*) override { return com::E_NOTIMPL; }
};

struct IUnknownToTheTable : com::IUnknown {
    static constexpr com::IID iid{0x5A1D00C2, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x22}};
};
class Unproxied : public com::Implements<IUnknownToTheTable> {};

class WorkItemProxy final : public com::InterfaceProxy<IWorkItem> {
public:
    using InterfaceProxy::InterfaceProxy;

    com::HRESULT Run(std::thread::id* ranOn) override
    {
        return forward([&](IWorkItem& item) { return item.Run(ranOn); });
    }
    com::HRESULT RunOther(IWorkItem* other, std::thread::id* otherRanOn) override
    {
        const com::InArgument<IWorkItem> argument(other);
        if (com::FAILED(argument.described()))
            return argument.described();
        return forward([&](IWorkItem& item) {
            com::ComPtr<IWorkItem> there;
            if (const com::HRESULT hr = argument.resolve(there); com::FAILED(hr))
                return hr;
            return item.RunOther(there.get(), otherRanOn);
        });
    }
};

// A thread in an apartment of its own that only serves calls, as a server's thread does; or, with
// Loop::messages, one that runs a message loop and is reached through its queue.
class ServerThread {
public:
    enum class Loop { calls, messages };

    explicit ServerThread(Loop loop = Loop::calls)
    {
        std::promise<std::shared_ptr<com::ApartmentChannel>> opened;
        auto channel = opened.get_future();
        thread_ = std::thread([this, loop, opened = std::move(opened)]() mutable {
            const com::Apartment apartment;
            threadId_ = win::GetCurrentThreadId();
            opened.set_value(com::ApartmentChannel::current());
            if (loop == Loop::calls) {
                com::ApartmentChannel::current()->serveUntilStopped();
                return;
            }
            win::MSG message;
            while (win::GetMessageW(&message, nullptr, 0, 0) > 0)
                win::DispatchMessageW(&message);
        });
        channel_ = channel.get();
        loop_ = loop;
    }
    ~ServerThread() { stop(); }

    void stop()
    {
        if (!thread_.joinable())
            return;
        if (loop_ == Loop::calls)
            channel_->stopLoop();
        else
            (void)win::PostThreadMessageW(threadId_, win::WM_QUIT, 0, 0);
        thread_.join();
    }

    // Runs `body` on the server thread.
    com::HRESULT run(const std::function<com::HRESULT()>& body) { return channel_->call(body); }
    std::thread::id id() const { return thread_.get_id(); }
    com::ApartmentChannel& channel() { return *channel_; }

private:
    std::shared_ptr<com::ApartmentChannel> channel_;
    Loop loop_ = Loop::calls;
    win::DWORD threadId_ = 0;
    std::thread thread_;
};

// Hands `object` over through a packet: made on the current thread, opened by `receive`.
com::ComPtr<com::IStream> pack(IWorkItem* object)
{
    com::ComPtr<com::IStream> packet;
    EXPECT_EQ(com::CoMarshalInterThreadInterfaceInStream(IWorkItem::iid, object, packet.put()), com::S_OK);
    return packet;
}

com::ComPtr<IWorkItem> unpack(com::ComPtr<com::IStream> packet)
{
    com::ComPtr<IWorkItem> received;
    EXPECT_EQ(com::CoGetInterfaceAndReleaseStream(packet.detach(), IWorkItem::iid, received.putVoid()), com::S_OK);
    return received;
}

class ProxyTest : public ::testing::Test {
protected:
    ProxyTest()
    {
        journal_.threadName = [test = mainThread_, server = server_.id()](std::thread::id id) {
            if (id == test)
                return std::string("the test thread");
            if (id == server)
                return std::string("the server thread");
            return std::string("another thread");
        };
    }
    ~ProxyTest() override
    {
        server_.stop(); // the releases posted to it are served first
        (void)com::servePendingCalls();
    }

    // An item made in the server's apartment, handed to the test thread.
    com::ComPtr<IWorkItem> serverItem(const std::string& name, std::function<void()> duringRun = {})
    {
        com::ComPtr<com::IStream> packet;
        EXPECT_EQ(server_.run([&] {
            const auto item = com::make<WorkItem>(name, journal_, std::move(duringRun));
            packet = pack(item.get());
            return com::S_OK;
        }),
                  com::S_OK);
        return unpack(std::move(packet));
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
    com::Apartment apartment_;
    com::ProxyRegistration proxies_{IWorkItem::iid, &com::makeProxy<WorkItemProxy>};
    Journal journal_;
    ServerThread server_;
};

TEST_F(ProxyTest, EveryCallRunsOnTheObjectsOwnThreadAndTheLastReleaseToo)
{
    com::ComPtr<IWorkItem> item = serverItem("item");
    std::thread::id ranOn;
    EXPECT_EQ(item->Run(&ranOn), com::S_OK);
    EXPECT_EQ(ranOn, server_.id());

    // So does a call from a third thread that was handed the proxy.
    com::ComPtr<com::IStream> packet = pack(item.get());
    std::thread([&] {
        const com::Apartment apartment;
        EXPECT_EQ(unpack(std::move(packet))->Run(&ranOn), com::S_OK);
    }).join();
    EXPECT_EQ(ranOn, server_.id());

    item.reset();
    server_.stop(); // the release was posted; the server serves it before it ends
    EXPECT_EQ(journal_.entries(),
              (std::vector<std::string>{"item ran", "item ran", "item destroyed on the server thread"}));
}

TEST_F(ProxyTest, AMessageLoopThreadServesItsCallsWhenItDispatches)
{
    ServerThread looping(ServerThread::Loop::messages);
    com::ComPtr<com::IStream> packet;
    ASSERT_EQ(looping.run([&] {
        packet = pack(com::make<WorkItem>("item", journal_).get());
        return com::S_OK;
    }),
              com::S_OK);
    std::thread::id ranOn;
    EXPECT_EQ(unpack(std::move(packet))->Run(&ranOn), com::S_OK);
    EXPECT_EQ(ranOn, looping.id());
}

TEST_F(ProxyTest, WhatIsHandedOverDirectlyAndWhatCannotBe)
{
    // A thread-safe object is the same object on the other side.
    const auto agile = com::make<AgileItem>();
    com::ComPtr<com::IStream> packet = pack(agile.get());
    IWorkItem* received = nullptr;
    std::thread([&] {
        const com::Apartment apartment;
        received = unpack(std::move(packet)).get();
    }).join();
    EXPECT_EQ(received, static_cast<IWorkItem*>(agile.get()));

    // A proxy goes back home as the object itself.
    IWorkItem* made = nullptr;
    com::ComPtr<com::IStream> home;
    ASSERT_EQ(server_.run([&] {
        const auto item = com::make<WorkItem>("item", journal_);
        made = item.get();
        home = pack(item.get());
        return com::S_OK;
    }),
              com::S_OK);
    com::ComPtr<IWorkItem> proxy = unpack(std::move(home));
    EXPECT_NE(proxy.get(), made);
    com::ComPtr<com::IStream> back = pack(proxy.get());
    IWorkItem* opened = nullptr;
    ASSERT_EQ(server_.run([&] {
        opened = unpack(std::move(back)).get();
        return com::S_OK;
    }),
              com::S_OK);
    EXPECT_EQ(opened, made);

    // An object that needs a proxy nobody made known stays where it is.
    com::ComPtr<com::IStream> refused;
    EXPECT_EQ(com::CoMarshalInterThreadInterfaceInStream(IUnknownToTheTable::iid, com::make<Unproxied>().get(),
                                                         refused.put()),
              com::REGDB_E_IIDNOTREG);
    EXPECT_FALSE(refused);
}

TEST_F(ProxyTest, AWaitingCallerServesTheCallsItsCallCausesAndNothingElse)
{
    // The server's item runs the test thread's item, which lives on the test thread: the test thread
    // serves that call while it waits. Meanwhile another thread's call to the test thread's item must
    // wait until the test thread's own call is over.
    const auto local = com::make<WorkItem>("local", journal_);
    com::ComPtr<com::IStream> localForOthers = pack(local.get());
    std::thread other;
    com::ComPtr<IWorkItem> remote = serverItem("remote");

    auto& mine = *com::ApartmentChannel::current();
    // While the test thread's item runs (called back by the server), an unrelated caller queues up.
    const auto callback = com::make<WorkItem>("callback", journal_, [&] {
        other = std::thread([&] {
            const com::Apartment apartment;
            std::thread::id ranOn;
            EXPECT_EQ(unpack(std::move(localForOthers))->Run(&ranOn), com::S_OK);
            EXPECT_EQ(ranOn, mainThread_);
        });
        while (mine.queuedCalls() == 0)
            std::this_thread::yield();
    });
    std::thread::id callbackRanOn;
    EXPECT_EQ(remote->RunOther(callback.get(), &callbackRanOn), com::S_OK);
    EXPECT_EQ(callbackRanOn, mainThread_);
    EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"callback ran", "remote ran the other"}));

    EXPECT_GE(com::servePendingCalls(), 1u); // the other thread's call, only now (and releases)
    other.join();
    EXPECT_EQ(journal_.entries().back(), "local ran");
}

TEST_F(ProxyTest, ACallThatCouldOnlyWaitForEverIsRefused)
{
    // A third thread's call makes the server call back into the test thread. The test thread, not yet
    // serving, calls the server: the server waits for the test thread on another causality, so the
    // test thread's call is refused rather than left to wait for ever.
    const auto local = com::make<WorkItem>("local", journal_);
    com::ComPtr<com::IStream> localForOthers = pack(local.get());
    com::ComPtr<IWorkItem> remote = serverItem("remote");
    com::ComPtr<com::IStream> remoteForOthers = pack(remote.get());

    std::thread third([&] {
        const com::Apartment apartment;
        com::ComPtr<IWorkItem> remoteThere = unpack(std::move(remoteForOthers));
        com::ComPtr<IWorkItem> localThere = unpack(std::move(localForOthers));
        std::thread::id ranOn;
        EXPECT_EQ(remoteThere->RunOther(localThere.get(), &ranOn), com::S_OK);
        EXPECT_EQ(ranOn, mainThread_);
    });
    auto& mine = *com::ApartmentChannel::current();
    while (mine.queuedCalls() == 0) // the server's call back has arrived: the server waits for us
        std::this_thread::yield();
    std::thread::id ranOn;
    EXPECT_EQ(remote->Run(&ranOn), com::RPC_E_CALL_REJECTED);
    EXPECT_GE(com::servePendingCalls(), 1u);
    third.join();
    EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"local ran", "remote ran the other"}));
}

TEST_F(ProxyTest, CallsIntoAnApartmentThatHasEndedAnswerDisconnected)
{
    com::ComPtr<IWorkItem> item = serverItem("item");
    server_.stop();
    std::thread::id ranOn;
    EXPECT_EQ(item->Run(&ranOn), com::RPC_E_DISCONNECTED);
    item.reset(); // released here: its apartment is gone
    EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"item destroyed on the test thread"}));
}

} // namespace
