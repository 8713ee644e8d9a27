/*
 * Checks that ComPtr and Implements keep COM's reference counting and identity rules. The tests
 * pass a Widget between pointers, read its count from the values AddRef and Release return, and
 * use its destruction counter to see that it dies at the last release and not before. The final
 * test repeats this with releases racing on several threads.
 */
#include "platform/com/ComPtr.h"
#include "platform/com/Implements.h"
#include "platform/com/Stream.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct IWidget : com::IUnknown {
    static constexpr com::IID iid{0x5A1D0001, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual int value() = 0;
};

// Widget lists this interface but not IWidget, so a query for IWidget has to be answered by way of
// the parent that Base names.
struct IBigWidget : IWidget {
    static constexpr com::IID iid{0x5A1D0002, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
    using Base = IWidget;
    virtual int bigValue() = 0;
};

struct IGadget : com::IUnknown {
    static constexpr com::IID iid{0x5A1D0003, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};
    virtual int gadget() = 0;
};

// Counts its destructions, so that a test sees the last release destroy it exactly once.
class Widget : public com::Implements<IBigWidget, IGadget> {
public:
    explicit Widget(int& destroyed) : destroyed_(destroyed) {}
    ~Widget() override { ++destroyed_; }
    int value() override { return 1; }
    int bigValue() override { return 2; }
    int gadget() override { return 3; }

private:
    int& destroyed_;
};

TEST(ComPtrTest, LastReleaseDestroysExactlyOnce)
{
    int destroyed = 0;
    {
        com::ComPtr<Widget> widget = com::make<Widget>(destroyed);
        com::ComPtr<IWidget> copy = widget;
        // The count goes from 1 to 2 with the copy, stays at 2 through the move, and drops to 1
        // when widget is reset below.
        com::ComPtr<IWidget> moved = std::move(copy);
        EXPECT_FALSE(copy);
        widget.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(moved->value(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ComPtrTest, AttachDetachAndPutKeepTheCount)
{
    int destroyed = 0;
    com::ComPtr<Widget> widget = com::make<Widget>(destroyed);
    Widget* raw = widget.detach();
    EXPECT_FALSE(widget);
    com::ComPtr<Widget> adopted;
    adopted.attach(raw); // takes over the reference detach() handed out
    // The 2 is one reference for adopted and one for this call, so attach added none of its own.
    EXPECT_EQ(raw->AddRef(), 2u);
    EXPECT_EQ(raw->Release(), 1u);

    com::ComPtr<IWidget> out(adopted.get()); // shares: a second reference
    EXPECT_EQ(raw->AddRef(), 3u);
    raw->Release();
    IWidget** slot = out.put(); // releases before handing out the slot
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(raw->AddRef(), 2u);
    raw->Release();
    adopted.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ComPtrTest, QueryInterfaceAnswersTheInterfacesAndTheirBases)
{
    int destroyed = 0;
    com::ComPtr<Widget> widget = com::make<Widget>(destroyed);
    EXPECT_EQ(widget.as<IBigWidget>()->bigValue(), 2);
    EXPECT_EQ(widget.as<IWidget>()->value(), 1);
    EXPECT_EQ(widget.as<IGadget>()->gadget(), 3);
    EXPECT_FALSE(widget.as<com::IStream>());

    com::ComPtr<com::IStream> stream;
    EXPECT_EQ(widget.as(stream), com::E_NOINTERFACE);
    EXPECT_EQ(widget->QueryInterface(IWidget::iid, nullptr), com::E_POINTER);

    // Every path to IUnknown gives the same identity.
    com::ComPtr<com::IUnknown> fromWidget = widget.as<IWidget>().as<com::IUnknown>();
    // A Widget contains two IUnknown subobjects, one under each interface, so plain casts would
    // give different addresses. COM requires a query for IUnknown to give the same pointer each
    // time.
    com::ComPtr<com::IUnknown> fromGadget = widget.as<IGadget>().as<com::IUnknown>();
    EXPECT_EQ(fromWidget, fromGadget);
    widget.reset();
    fromWidget.reset();
    EXPECT_EQ(destroyed, 0);
    fromGadget.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ComPtrTest, ReleasesRacingOnManyThreadsDestroyOnce)
{
    int destroyed = 0;
    com::ComPtr<Widget> widget = com::make<Widget>(destroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The captured copy is made before the thread starts, so the reset below cannot destroy
        // the object under a thread that has yet to run.
        threads.emplace_back([copy = widget] {
            for (int i = 0; i < 1000; ++i)
                com::ComPtr<Widget> another = copy;
        });
    }
    widget.reset();
    for (auto& thread : threads)
        thread.join();
    // Read after the joins, because the counter is a plain int written on whichever thread
    // releases last.
    EXPECT_EQ(destroyed, 1);
}

} // namespace
