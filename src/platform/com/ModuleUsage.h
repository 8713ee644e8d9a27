#pragma once

#include <atomic>

namespace com {

// What keeps an in-process server loaded: its live objects and the locks its clients hold. Thread-safe.
class ModuleUsage {
public:
    // Counts one object for as long as it lives.
    class ObjectToken {
    public:
        explicit ObjectToken(ModuleUsage& usage) : usage_(usage) { usage_.objects_.fetch_add(1); }
        ~ObjectToken() { usage_.objects_.fetch_sub(1); }
        ObjectToken(const ObjectToken&) = delete;
        ObjectToken& operator=(const ObjectToken&) = delete;

    private:
        ModuleUsage& usage_;
    };

    void lock() { locks_.fetch_add(1); }
    // An unlock without a lock is ignored, so a client's extra unlock cannot unload objects in use.
    void unlock()
    {
        long held = locks_.load();
        while (held > 0 && !locks_.compare_exchange_weak(held, held - 1)) {
        }
    }
    long objects() const { return objects_.load(); }
    long locks() const { return locks_.load(); }
    bool inUse() const { return objects() > 0 || locks() > 0; }

private:
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
};

} // namespace com
