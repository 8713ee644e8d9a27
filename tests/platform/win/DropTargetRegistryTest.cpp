/*
 * Checks the registry that maps a window handle to its drop target, with reference counts as the
 * main evidence. Targets report their destruction through a counter owned by the test, which shows
 * when the registry takes its reference and when it gives it up. The last test repeats register,
 * look up and revoke on several threads, each with a window of its own.
 */
#include "platform/win/DropTargetRegistry.h"

#include "platform/com/Implements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

using win::HWND;

// A target that does nothing but count its destruction.
class Target : public com::Implements<com::IDropTarget> {
public:
    // Keeps a reference to the caller's counter, so the counter must be declared before the
    // pointers that hold the target and outlive them.
    explicit Target(int& destroyed) : destroyed_(destroyed) {}
    ~Target() override { ++destroyed_; }

    com::HRESULT DragEnter(com::IDataObject*, com::DWORD, com::POINTL, com::DWORD*) override { return com::S_OK; }
    com::HRESULT DragOver(com::DWORD, com::POINTL, com::DWORD*) override { return com::S_OK; }
    com::HRESULT DragLeave() override { return com::S_OK; }
    com::HRESULT Drop(com::IDataObject*, com::DWORD, com::POINTL, com::DWORD*) override { return com::S_OK; }

private:
    int& destroyed_;
};

// The registry keys on the handle only, so made-up handles serve; each test uses its own.
HWND handle(std::uintptr_t value) { return reinterpret_cast<HWND>(0x7E570000 + value); }

TEST(DropTargetRegistryTest, OneTargetPerWindowHeldUntilRevoked)
{
    int destroyed = 0;
    com::ComPtr<Target> target = com::make<Target>(destroyed);
    int otherDestroyed = 0;
    const com::ComPtr<Target> other = com::make<Target>(otherDestroyed);

    EXPECT_EQ(win::RegisterDragDrop(handle(1), target.get()), com::S_OK);
    EXPECT_EQ(win::RegisterDragDrop(handle(1), other.get()), win::DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(win::registeredDropTarget(handle(1)).get(), target.get());
    EXPECT_EQ(win::registeredDropTarget(handle(2)), nullptr);

    target = nullptr; // the registry's reference keeps it
    EXPECT_EQ(destroyed, 0);
    // The registry holds the last reference by now, so revoking destroys the target at once and
    // the counter goes from 0 to 1.
    EXPECT_EQ(win::RevokeDragDrop(handle(1)), com::S_OK);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(win::RevokeDragDrop(handle(1)), win::DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(win::registeredDropTarget(handle(1)), nullptr);

    // The one refused was never held.
    EXPECT_EQ(other->AddRef(), 2u);
    // Undoes the AddRef above, which returned 2 for the reference of `other` plus its own; without
    // this the target would leak.
    other->Release();
}

TEST(DropTargetRegistryTest, NullWindowOrTarget)
{
    int destroyed = 0;
    const com::ComPtr<Target> target = com::make<Target>(destroyed);
    EXPECT_EQ(win::RegisterDragDrop(nullptr, target.get()), com::E_INVALIDARG);
    EXPECT_EQ(win::RegisterDragDrop(handle(3), nullptr), com::E_INVALIDARG);
    EXPECT_EQ(win::registeredDropTarget(handle(3)), nullptr);
    EXPECT_EQ(win::RevokeDragDrop(nullptr), win::DRAGDROP_E_NOTREGISTERED);
}

TEST(DropTargetRegistryTest, ThreadsRegisterAndRevokeTheirOwnWindows)
{
    constexpr int threads = 4;
    constexpr int rounds = 500;
    int destroyed[threads] = {};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < rounds; ++i) {
                // A thread uses the same handle in every round, so registering in round two
                // succeeds only if the revoke in round one emptied the entry.
                const HWND window = handle(100 + t);
                const com::ComPtr<Target> target = com::make<Target>(destroyed[t]);
                EXPECT_EQ(win::RegisterDragDrop(window, target.get()), com::S_OK);
                EXPECT_EQ(win::registeredDropTarget(window).get(), target.get());
                EXPECT_EQ(win::RevokeDragDrop(window), com::S_OK);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // Each thread wrote only its own element and has been joined, so plain ints suffice; one
    // destruction per round makes 500.
    for (int count : destroyed)
        EXPECT_EQ(count, rounds);
}

} // namespace
