/*
 * Finds the function that builds a proxy for an interface. Built-in makers are asked first, then a
 * process-wide, mutex-guarded list that ProxyRegistration objects add to when constructed and
 * remove from when destroyed.
 */
#include "platform/com/ProxyTable.h"

#include "platform/com/StandardProxies.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace com {

namespace {

struct Entry {
    IID iid;
    ProxyMaker maker;
};

// The proxies the servers of this process have made known, like the interface registrations of the
// PC's registry; the few entries are searched in order.
class RegisteredProxies {
public:
    void add(const IID& iid, ProxyMaker maker)
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({iid, maker});
    }

    void remove(const IID& iid, ProxyMaker maker)
    {
        std::lock_guard lock(mutex_);
        // Searched from the back, so of several equal entries the newest goes.
        const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
            return entry.iid == iid && entry.maker == maker;
        });
        // A reverse iterator's base() lies one past its element, hence the step: for entry 1 of 3,
        // next(found).base() points at entry 1.
        if (found != entries_.rend())
            entries_.erase(std::next(found).base());
    }

    ProxyMaker find(const IID& iid) const
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                        [&](const Entry& entry) { return entry.iid == iid; });
        return found == entries_.rend() ? nullptr : found->maker;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

RegisteredProxies& registered()
{
    // Built on first use, so registrations made during static initialization find it ready and it
    // outlives them.
    static RegisteredProxies proxies;
    return proxies;
}

} // namespace

ProxyMaker findProxyMaker(const IID& iid) noexcept
{
    // A registration therefore cannot replace a built-in proxy.
    if (const ProxyMaker standard = standardProxyMaker(iid))
        return standard;
    // Locking the mutex can throw, which must not leave a noexcept function.
    try {
        return registered().find(iid);
    } catch (...) {
        return nullptr;
    }
}

ProxyRegistration::ProxyRegistration(const IID& iid, ProxyMaker maker) : iid_(iid), maker_(maker)
{
    registered().add(iid, maker);
}

ProxyRegistration::~ProxyRegistration() { registered().remove(iid_, maker_); }

} // namespace com
