/*
 * Takes memory blocks through their handle calls: allocate, lock to get an address, unlock, resize
 * and free. The tests cover lock counting, the contents across small and very large resizes, the
 * refusal to grow a locked block, and a hook that makes coming allocations fail. The handle stays
 * the same across a successful resize, but the bytes may move, so an address is used only while
 * its lock is held and is fetched again afterwards.
 */
#include "platform/com/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemoryTest, AllocateLockResizeFree)
{
    // GHND joins the movable and zero-initialised flags, which is why the four bytes can be
    // expected to read zero.
    com::HGLOBAL block = com::GlobalAlloc(com::GHND, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(com::GlobalSize(block), 4u);
    auto* bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    std::memcpy(bytes, "kiv!", 4);
    EXPECT_EQ(com::GlobalLock(block), bytes); // locks nest
    // GlobalUnlock answers nonzero while locks remain: two locks are held, so the first unlock
    // leaves one and the second leaves none.
    EXPECT_NE(com::GlobalUnlock(block), 0);
    EXPECT_EQ(com::GlobalUnlock(block), 0); // now unlocked

    ASSERT_EQ(com::GlobalReAlloc(block, 6, com::GMEM_MOVEABLE), block);
    EXPECT_EQ(com::GlobalSize(block), 6u);
    bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    // The four old bytes survive and the two added ones read zero, although the resize did not
    // pass a zeroing flag.
    EXPECT_EQ(std::memcmp(bytes, "kiv!\0\0", 6), 0);
    com::GlobalUnlock(block);

    EXPECT_EQ(com::GlobalFree(block), nullptr);
    EXPECT_EQ(com::GlobalSize(block), 0u); // the handle is no longer valid
    EXPECT_EQ(com::GlobalLock(block), nullptr);
    // GlobalFree answers null on success and the handle itself on failure, so a second free gives
    // the handle back.
    EXPECT_EQ(com::GlobalFree(block), block);
}

TEST(GlobalMemoryTest, EmptyBlockStillHasAnAddress)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    // Null is how GlobalLock reports failure, so a block of size 0 needs a real address to be told
    // apart from one that cannot be locked.
    EXPECT_NE(com::GlobalLock(block), nullptr);
    com::GlobalUnlock(block);
    com::GlobalFree(block);
}

// A large block is a mapping of its own: grown from a small one, grown again, shrunk and grown once more,
// it keeps its bytes and gives zeros after them.
TEST(GlobalMemoryTest, GrowingPastTheLargeSizeKeepsEveryByte)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Steps by 131/128 per byte, so the values do not repeat every 256 bytes. Bytes 4096 apart
    // differ by 96 (4096 * 131 / 128 = 4192, which is 96 modulo 256), so a misplaced page shows
    // up.
    const auto pattern = [](std::size_t i) { return static_cast<unsigned char>((i * 131) >> 7); };
    // Expects the pattern in the first `patterned` bytes and zero up to `size`. Mismatches are
    // counted and reported once, as a check for each byte could print millions of lines. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto expectBytes = [&](com::HGLOBAL block, std::size_t patterned, std::size_t size) {
        ASSERT_EQ(com::GlobalSize(block), size);
        const auto* bytes = static_cast<const unsigned char*>(com::GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < size; ++i)
            wrong += bytes[i] != (i < patterned ? pattern(i) : 0);
        com::GlobalUnlock(block);
        EXPECT_EQ(wrong, 0u) << "of " << size << " bytes, " << patterned << " patterned";
    };

    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 5 * kMiB);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    for (std::size_t i = 0; i < 5 * kMiB; ++i)
        bytes[i] = pattern(i);
    com::GlobalUnlock(block);

    for (const std::size_t size : {9 * kMiB, 20 * kMiB}) { // from the heap to a mapping, then a larger mapping
        ASSERT_EQ(com::GlobalReAlloc(block, size, com::GMEM_MOVEABLE), block);
        expectBytes(block, 5 * kMiB, size);
    }
    // After shrinking to 3 bytes only those 3 may keep the pattern; what lay beyond them must read
    // zero once the block grows to 8 MiB + 1.
    ASSERT_EQ(com::GlobalReAlloc(block, 3, com::GMEM_MOVEABLE), block);
    ASSERT_EQ(com::GlobalReAlloc(block, 8 * kMiB + 1, com::GMEM_MOVEABLE), block);
    expectBytes(block, 3, 8 * kMiB + 1);
    EXPECT_EQ(com::GlobalFree(block), nullptr);

    // Made large at once: zero throughout, and every page can be written.
    block = com::GlobalAlloc(com::GMEM_MOVEABLE, 17 * kMiB + 7);
    ASSERT_NE(block, nullptr);
    expectBytes(block, 0, 17 * kMiB + 7);
    bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    for (std::size_t i = 0; i < 17 * kMiB + 7; ++i)
        bytes[i] = pattern(i);
    com::GlobalUnlock(block);
    expectBytes(block, 17 * kMiB + 7, 17 * kMiB + 7);
    EXPECT_EQ(com::GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, LockedBlockCannotGrow)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 8);
    void* bytes = com::GlobalLock(block);
    EXPECT_EQ(com::GlobalReAlloc(block, 1 << 20, com::GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(com::GlobalSize(block), 8u);
    EXPECT_EQ(com::GlobalReAlloc(block, 2, com::GMEM_MOVEABLE), block);
    EXPECT_EQ(com::GlobalLock(block), bytes); // shrinking did not move the bytes
    // Two locks are held, one from before the resizes and one from the check above. Both must go
    // before the block may grow.
    com::GlobalUnlock(block);
    com::GlobalUnlock(block);
    EXPECT_EQ(com::GlobalReAlloc(block, 1 << 20, com::GMEM_MOVEABLE), block);
    com::GlobalFree(block);
}

TEST(GlobalMemoryTest, HookFailsTheNextAllocations)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 1);
    // The count covers resizes too: the GlobalAlloc uses up the first failure and the
    // GlobalReAlloc the second, so the third request succeeds.
    com::failNextGlobalAllocations(2);
    EXPECT_EQ(com::GlobalAlloc(com::GMEM_MOVEABLE, 1), nullptr);
    EXPECT_EQ(com::GlobalReAlloc(block, 100, com::GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(com::GlobalSize(block), 1u); // a failed resize leaves the block as it was
    com::HGLOBAL third = com::GlobalAlloc(com::GMEM_FIXED, 1);
    EXPECT_NE(third, nullptr);
    com::GlobalFree(third);
    com::GlobalFree(block);
}

} // namespace
