/*
 * Shows on which thread the calls to a phone file system arrive. ServerApartment runs a thread
 * that opens an apartment and serves calls until it is stopped, and run passes a function to it
 * through the apartment's channel. An ApartmentBoundFileSystem takes the thread that makes it as
 * its home, hands its calls on to an inner file system and notes whether each of these came on
 * that thread. Made inside run, it thus reveals calls that reached it without going through the
 * server's apartment.
 */
#pragma once

#include "phone/IPhoneFileSystem2.h"
#include "platform/com/Apartment.h"
#include "platform/com/ApartmentChannel.h"
#include "platform/com/Implements.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace phone::test {

// A thread in an apartment of its own that does nothing but serve calls, as a phone server's does.
class ServerApartment {
public:
    ServerApartment()
    {
        // Carries the channel from the new thread to this one. The future has to be taken before
        // the promise is moved into the thread's function.
        std::promise<std::shared_ptr<com::ApartmentChannel>> opened;
        auto channel = opened.get_future();
        // The lambda is mutable because set_value changes the promise it holds, and captured
        // members are const otherwise.
        thread_ = std::thread([opened = std::move(opened)]() mutable {
            // Opened before the channel is asked for and kept until serving has ended, so the
            // apartment lives as long as the loop that serves it.
            const com::Apartment apartment;
            opened.set_value(com::ApartmentChannel::current());
            com::ApartmentChannel::current()->serveUntilStopped();
        });
        // Waits until the thread has handed out its channel, so a constructed object can take
        // calls at once.
        channel_ = channel.get();
    }
    ~ServerApartment()
    {
        // Stopping must come before join: the thread returns only when its loop ends, and join
        // would otherwise wait for ever. Without the join, destroying a running std::thread would
        // end the program.
        channel_->stopLoop();
        thread_.join();
    }
    ServerApartment(const ServerApartment&) = delete;
    ServerApartment& operator=(const ServerApartment&) = delete;

    com::HRESULT run(const std::function<com::HRESULT()>& body) { return channel_->call(body); }
    std::thread::id id() const { return thread_.get_id(); }

private:
    std::shared_ptr<com::ApartmentChannel> channel_;
    std::thread thread_;
};

// A file system that insists on its own apartment, as a phone server's objects do: it says nothing of
// being thread-safe, and notes every call with whether it came on the thread that made it. It hands the
// calls on to a real (thread-safe) file system.
class ApartmentBoundFileSystem : public com::Implements<IPhoneFileSystem2> {
public:
    // Has to run on the thread that is to count as the object's own, since home_ is taken at
    // construction.
    explicit ApartmentBoundFileSystem(com::ComPtr<IPhoneFileSystem2> inner) : inner_(std::move(inner)) {}

    // "Method" for a call on the own thread, "Method on a foreign thread" for any other.
    std::vector<std::string> calls() const
    {
        // Hands out a copy made under the lock, so a test can look at the list while calls are
        // still coming in.
        std::lock_guard lock(mutex_);
        return calls_;
    }

    // The inner call is an argument of note and so runs first, without the lock. A long transfer
    // therefore does not hold up other calls, and the list shows calls in the order they ended,
    // not began. The other forwarding methods work the same way.
    com::HRESULT MakeDirectory(com::BSTR path) override { return note("MakeDirectory", inner_->MakeDirectory(path)); }
    com::HRESULT RemoveDirectory(com::BSTR path) override
    {
        return note("RemoveDirectory", inner_->RemoveDirectory(path));
    }
    com::HRESULT DeleteFile(com::BSTR path) override { return note("DeleteFile", inner_->DeleteFile(path)); }
    // The reserved and the enumerating methods answer E_NOTIMPL and are not noted, so calls()
    // gives no sign of them.
    com::HRESULT Reserved6() override { return com::E_NOTIMPL; }
    // The out parameters stay as they were, so a caller has to go by the result and not by what
    // they hold.
    com::HRESULT EnumDirectories(com::BSTR, IPhoneNameEnum**, com::LONG*) override { return com::E_NOTIMPL; }
    com::HRESULT EnumFiles(com::BSTR, IPhoneNameEnum**, com::LONG*) override { return com::E_NOTIMPL; }
    com::HRESULT GetFileInfo(com::BSTR path, com::ULONG* attributes, com::ULONG* phoneTime, com::ULONG* size) override
    {
        return note("GetFileInfo", inner_->GetFileInfo(path, attributes, phoneTime, size));
    }
    com::HRESULT SetFileInfo(com::BSTR path, com::ULONG attributes, com::ULONG phoneTime) override
    {
        return note("SetFileInfo", inner_->SetFileInfo(path, attributes, phoneTime));
    }
    com::HRESULT Reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT WriteFile(com::BSTR path, com::LONG overwrite, com::ULONG attributes, com::IStream* stream) override
    {
        return note("WriteFile", inner_->WriteFile(path, overwrite, attributes, stream));
    }
    com::HRESULT ReadFile(com::BSTR path, com::LONG* count, com::IStream* stream) override
    {
        return note("ReadFile", inner_->ReadFile(path, count, stream));
    }
    com::HRESULT IsDirectoryEmpty(com::BSTR path, com::LONG* empty) override
    {
        return note("IsDirectoryEmpty", inner_->IsDirectoryEmpty(path, empty));
    }
    com::HRESULT Probe(com::LONG* result) override { return note("Probe", inner_->Probe(result)); }
    com::HRESULT GetAvailable(com::LONG* available) override
    {
        return note("GetAvailable", inner_->GetAvailable(available));
    }
    com::HRESULT Reserved17() override { return com::E_NOTIMPL; }
    com::HRESULT CreateLink(com::BSTR existing, com::BSTR link) override
    {
        return note("CreateLink", inner_->CreateLink(existing, link));
    }
    com::HRESULT DeleteLink(com::BSTR path) override { return note("DeleteLink", inner_->DeleteLink(path)); }
    com::HRESULT EnumLinks(com::BSTR, IPhoneNameEnum**, com::LONG*) override { return com::E_NOTIMPL; }
    com::HRESULT GetExtendedFileInfo(com::BSTR path, com::ULONG* mode, com::ULONG* size, com::ULONG* links,
                                     com::ULONG* accessed, com::ULONG* modified, com::ULONG* changed) override
    {
        return note("GetExtendedFileInfo",
                    inner_->GetExtendedFileInfo(path, mode, size, links, accessed, modified, changed));
    }
    com::HRESULT Reserved22() override { return com::E_NOTIMPL; }
    com::HRESULT SetProgress(com::LONG value) override { return note("SetProgress", inner_->SetProgress(value)); }
    com::HRESULT GetProgress(com::LONG* value) override { return note("GetProgress", inner_->GetProgress(value)); }
    com::HRESULT IsExtendedFileSystem(com::LONG* extended) override
    {
        return note("IsExtendedFileSystem", inner_->IsExtendedFileSystem(extended));
    }

private:
    // Answers the result unchanged, so a method can note its call and return in one expression.
    // The lock is needed because calls from foreign threads, the very ones to be caught, may come
    // at the same time.
    com::HRESULT note(const char* method, com::HRESULT result)
    {
        std::lock_guard lock(mutex_);
        // The thread is compared here, which is right because note runs on the thread that made
        // the call: a DeleteFile from elsewhere becomes "DeleteFile on a foreign thread".
        calls_.push_back(std::this_thread::get_id() == home_ ? std::string(method)
                                                             : std::string(method) + " on a foreign thread");
        return result;
    }

    const std::thread::id home_ = std::this_thread::get_id();
    com::ComPtr<IPhoneFileSystem2> inner_;
    // Mutable so that the const calls() can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

} // namespace phone::test
