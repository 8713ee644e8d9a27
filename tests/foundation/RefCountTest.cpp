/*
 * Checks how long reference-counted objects live when held by Rc::Pointer: through creation,
 * copying, assignment, moving, conversion to a base type and access through an empty pointer. The
 * object under test adds one to a counter owned by the test when it is destroyed, so an early,
 * missing or repeated destruction shows up as a wrong number.
 */
#include "Mem/RefCount.h"
#include "Xtl/DebuggerOutput.h"

#include <gtest/gtest.h>

namespace {

struct Counted : Rc::IRefCount {
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }
    // Refers to a local of the test, so that local must outlive the object; the tests declare it
    // before the pointers.
    int& destroyed_;
};

struct DerivedCounted : Counted {
    using Counted::Counted;
};

TEST(RcHeap, CreateHandsOverTheFirstReference)
{
    int destroyed = 0;
    {
        const Rc::Pointer<Counted> pointer = Rc::Heap<Counted>::create(destroyed);
        EXPECT_EQ(pointer->count(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RcPointer, LastReleaseDestroysExactlyOnce)
{
    int destroyed = 0;
    Rc::Pointer<Counted> first = Rc::Heap<Counted>::create(destroyed);
    Rc::Pointer<Counted> second = first;
    EXPECT_EQ(first->count(), 2);
    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(second->count(), 1);
    second = second; // self-assignment adds before it releases
    EXPECT_EQ(destroyed, 0);
    second = Rc::Pointer<Counted>();
    EXPECT_EQ(destroyed, 1);
}

TEST(RcPointer, AssignmentReleasesTheOldObjectAndMoveTransfers)
{
    int destroyedA = 0;
    int destroyedB = 0;
    Rc::Pointer<Counted> a = Rc::Heap<Counted>::create(destroyedA);
    Rc::Pointer<Counted> b = Rc::Heap<Counted>::create(destroyedB);
    a = b;
    // Assigning dropped the only reference to the first object; a and b now share the second,
    // hence its count of 2.
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(b->count(), 2);
    Rc::Pointer<Counted> moved = std::move(a);
    EXPECT_FALSE(a);
    // The move hands over a's reference without adding one: moved and b hold the two.
    EXPECT_EQ(moved->count(), 2);
}

TEST(RcPointer, DerivedConvertsToBase)
{
    int destroyed = 0;
    Rc::Pointer<Counted> base = Rc::Heap<DerivedCounted>::create(destroyed);
    EXPECT_EQ(base->count(), 1);
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RcPointer, EmptyAccessThrowsTheNullPointerException)
{
    // Must exist before the throw, because the trace is written while the exception is being
    // raised.
    Xtl::DebuggerOutput::Capture capture;
    const Rc::Pointer<Counted> empty;
    try {
        empty->count();
        FAIL() << "no exception";
    } catch (const Lang::NullPointerException& caught) {
        EXPECT_STREQ(caught.what(), "NULL (anonymous namespace)::Counted pointer");
        EXPECT_EQ(caught.location(), u"Mem/RefCount(720) : Rc::Pointer<(anonymous namespace)::Counted>::operator ->");
    }
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(capture.texts()[0], u"Mem/RefCount(720) : Rc::Pointer<(anonymous namespace)::Counted>::operator ->: "
                                  u"Throwing Lang::NullPointerException(typeid(T))\r\n");
}

} // namespace
