#include "platform/com/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemoryTest, AllocateLockResizeFree)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GHND, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(com::GlobalSize(block), 4u);
    auto* bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    std::memcpy(bytes, "kiv!", 4);
    EXPECT_EQ(com::GlobalLock(block), bytes); // locks nest
    EXPECT_NE(com::GlobalUnlock(block), 0);
    EXPECT_EQ(com::GlobalUnlock(block), 0); // now unlocked

    ASSERT_EQ(com::GlobalReAlloc(block, 6, com::GMEM_MOVEABLE), block);
    EXPECT_EQ(com::GlobalSize(block), 6u);
    bytes = static_cast<unsigned char*>(com::GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "kiv!\0\0", 6), 0);
    com::GlobalUnlock(block);

    EXPECT_EQ(com::GlobalFree(block), nullptr);
    EXPECT_EQ(com::GlobalSize(block), 0u); // the handle is no longer valid
    EXPECT_EQ(com::GlobalLock(block), nullptr);
    EXPECT_EQ(com::GlobalFree(block), block);
}

TEST(GlobalMemoryTest, EmptyBlockStillHasAnAddress)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(com::GlobalLock(block), nullptr);
    com::GlobalUnlock(block);
    com::GlobalFree(block);
}

TEST(GlobalMemoryTest, LockedBlockCannotGrow)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 8);
    void* bytes = com::GlobalLock(block);
    EXPECT_EQ(com::GlobalReAlloc(block, 1 << 20, com::GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(com::GlobalSize(block), 8u);
    EXPECT_EQ(com::GlobalReAlloc(block, 2, com::GMEM_MOVEABLE), block);
    EXPECT_EQ(com::GlobalLock(block), bytes); // shrinking did not move the bytes
    com::GlobalUnlock(block);
    com::GlobalUnlock(block);
    EXPECT_EQ(com::GlobalReAlloc(block, 1 << 20, com::GMEM_MOVEABLE), block);
    com::GlobalFree(block);
}

TEST(GlobalMemoryTest, HookFailsTheNextAllocations)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 1);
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
