/*
 * Drives a small control built on ControlBase through its COM interfaces, its window and its site.
 * Control and site write to one shared log, so a test can check the order of resizes, repaints and
 * modifications across both. The fixture makes the two without joining them: a test calls
 * SetClientSite first where the site's size, desktop or notices matter, and then CreateControl for
 * the window. Events take a separate way, through a connection point to a sink, and reference
 * counts decide when control and window end.
 */
#include "platform/com/Implements.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/IOleEmbedding.h"
#include "platform/ui/WaitCursor.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace com;
using Log = std::vector<std::string>;

// Adds no methods to IDispatch. Its own iid is what tells the control's event interface apart when
// a connection point is asked for.
struct ITestEvents : IDispatch {
    static constexpr IID iid{0x7C0D1E01, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
    using Base = IDispatch;
};
// A second id for the control's IDispatch; asking for either id gives the same pointer.
constexpr IID automationIid{0x7C0D1E02, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

// The host's container: it records what the control tells it.
class RecordingSite : public Implements<ui::ClientSite> {
public:
    explicit RecordingSite(Log& log) : log_(log) {}

    desktop::Desktop& desktop() override { return desktop_; }
    void onInvalidate() override { log_.push_back("invalidate"); }
    void onModified() override { log_.push_back("modified"); }
    // The window takes this size when it is created, which is where "size 320x240" in the logs
    // comes from.
    ui::SIZE ambientSize() override { return {320, 240}; }

    // Release answers the count that remains, so taking a reference and dropping it gives the
    // count as it stood before the call. With the fixture's pointer alone that is 1.
    ULONG references()
    {
        AddRef();
        return Release();
    }

private:
    Log& log_;
    desktop::ScriptedDesktop desktop_;
};

// A control with one method, Touch (dispid 1), that marks it modified, and an event, Changed (dispid 1).
class TestControl : public ui::ControlBase {
public:
    // The event interface is passed as a type_identity value because a constructor's template
    // arguments cannot be written out, only deduced. The handler captures this, which is sound
    // because the table is a member and goes with the control.
    TestControl(Log& log, bool& destroyed)
        : ControlBase(automationIid, std::type_identity<ITestEvents>{}), log_(log), destroyed_(destroyed),
          table_({{.name = u"Touch", .dispid = 1, .handler = [this](auto) {
                       SetModifiedFlag();
                       return Variant();
                   }}})
    {
    }
    // The flag lies outside the control, since a destroyed object can no longer be asked.
    ~TestControl() override { destroyed_ = true; }

protected:
    const DispatchTable& dispatchTable() const override { return table_; }
    void OnSize(int cx, int cy) override { log_.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }

private:
    Log& log_;
    bool& destroyed_;
    DispatchTable table_;
};

// An event sink that writes down each Changed it hears.
class Sink : public Implements<ITestEvents> {
public:
    // The handler keeps a reference to the log, so the log must outlive the sink.
    explicit Sink(Log& log)
        : table_({{.name = u"Changed", .dispid = 1, .parameters = {VT_I4}, .handler = [&log](auto arguments) {
                       log.push_back("Changed " + std::to_string(arguments[0].asLong()));
                       return Variant();
                   }}})
    {
    }

    // The count of 0 goes with the E_NOTIMPL of GetTypeInfo: callers are told that there is no
    // type information to ask for.
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // This and Invoke hand the work to the table and drop the locale, so names and calls mean the
    // same in every language.
    HRESULT GetIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count, LCID, DISPID* ids) override
    {
        return table_.getIDsOfNames(reserved, names, count, ids);
    }
    HRESULT Invoke(DISPID member, const IID& reserved, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return table_.invoke(member, reserved, flags, params, result, exception, argumentError);
    }

private:
    DispatchTable table_;
};

class ControlBaseTest : public ::testing::Test {
protected:
    ControlBaseTest()
        : site(make<RecordingSite>(log)), control(make<TestControl>(log, destroyed))
    {
    }
    // The cursor belongs to no single test, so it is put back to the arrow for whichever runs
    // next.
    ~ControlBaseTest() override { win::SetCursor(win::LoadCursorW(nullptr, win::IDC_ARROW)); }

    // The log and the flag stand before site and control because members are built in this order
    // and destroyed in reverse. The control's destructor writes to the flag, so the flag must
    // still exist then.
    Log log;
    bool destroyed = false;
    ComPtr<RecordingSite> site;
    ComPtr<TestControl> control;
};

TEST_F(ControlBaseTest, AnswersItsInterfacesWithOneIdentity)
{
    ComPtr<IUnknown> unknown;
    ComPtr<IDispatch> dispatch;
    ComPtr<IDispatch> automation;
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(unknown.put())), S_OK);
    ASSERT_EQ(control->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(dispatch.put())), S_OK);
    ASSERT_EQ(control->QueryInterface(automationIid, reinterpret_cast<void**>(automation.put())), S_OK);
    ASSERT_EQ(control->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(container.put())),
              S_OK);
    EXPECT_EQ(dispatch.get(), automation.get());
    ComPtr<IUnknown> again;
    // COM requires that IUnknown asked for through any interface of an object gives the same
    // pointer; clients compare these pointers to tell whether two interfaces belong to one object.
    ASSERT_EQ(container->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(again.put())), S_OK);
    EXPECT_EQ(again.get(), unknown.get());
    // Starts out not null, so the check below proves that the refused request cleared it. The
    // control sends ITestEvents calls but does not implement that interface.
    void* none = &none;
    EXPECT_EQ(control->QueryInterface(ITestEvents::iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ControlBaseTest, RepaintsAndModificationsAreToldToTheSite)
{
    // The desktop comes from the site, so without one there is nothing to return.
    EXPECT_THROW(control->desktop(), std::logic_error);
    control->InvalidateControl(); // no site yet: only counted
    control->SetClientSite(site.get());
    EXPECT_EQ(&control->desktop(), &site->desktop());
    control->InvalidateControl();
    EXPECT_FALSE(control->IsModified());

    // Through automation, as a host would call.
    DISPPARAMS none;
    // The dispid 1 leads through the control's table to the Touch handler, which calls
    // SetModifiedFlag.
    ASSERT_EQ(control->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(control->IsModified());
    control->SetModifiedFlag();
    control->SetModifiedFlag(false);
    EXPECT_FALSE(control->IsModified());
    // Of the three calls to SetModifiedFlag, one of them inside Touch, two are told to the site.
    // The single "invalidate" is the second request; the first came before there was a site, yet
    // the count below includes both.
    EXPECT_EQ(log, (Log{"invalidate", "modified", "modified"}));
    EXPECT_EQ(control->repaintRequests(), 2u);
}

TEST_F(ControlBaseTest, TheWindowTakesTheAmbientSizeAndEveryResizeReachesOnSize)
{
    control->SetClientSite(site.get());
    ASSERT_NE(control->CreateControl(), nullptr);
    control->MoveWindow(0, 0, 640, 480);
    // A size message sent straight to the window reaches OnSize too, without any MoveWindow.
    // MAKELPARAM puts the width in the low 16 bits and the height in the high ones: 50 * 65536 +
    // 100.
    win::SendMessageW(control->hwnd(), win::WM_SIZE, 0, win::MAKELPARAM(100, 50));
    control->MoveWindow(0, 0, -5, 70000); // limited to what WM_SIZE carries
    // Each half of the message holds 0 to 65535, so -5 becomes 0 and 70000 becomes 65535.
    EXPECT_EQ(log, (Log{"size 320x240", "size 640x480", "size 100x50", "size 0x65535"}));
    EXPECT_EQ(control->clientSize(), (ui::SIZE{0, 65535}));
}

TEST_F(ControlBaseTest, CapturesTheMouseAndShowsCursors)
{
    // No site is set here: a window, the mouse capture and cursors work without one.
    ASSERT_NE(control->CreateControl(), nullptr);
    EXPECT_FALSE(control->HasCapture());
    control->SetCapture();
    EXPECT_TRUE(control->HasCapture());
    EXPECT_EQ(win::GetCapture(), control->hwnd());
    control->ReleaseCapture();
    EXPECT_EQ(win::GetCapture(), nullptr);

    const win::HCURSOR arrow = win::LoadCursorW(nullptr, win::IDC_ARROW);
    const win::HCURSOR sizing = win::LoadCursorW(nullptr, win::IDC_SIZEWE);
    const win::HCURSOR wait = win::LoadCursorW(nullptr, win::IDC_WAIT);
    control->SetCursor(win::IDC_SIZEWE);
    EXPECT_EQ(win::GetCursor(), sizing);
    {
        // Waits nest. The inner one ends first and must not end the outer one, whose cursor stays
        // until its own block closes.
        ui::WaitCursor outer(*control);
        EXPECT_EQ(win::GetCursor(), wait);
        {
            ui::WaitCursor inner(*control);
            control->SetCursor(win::IDC_ARROW);
            // Another cursor was shown during the wait; Restore brings the wait cursor back
            // without starting a new wait.
            inner.Restore();
            EXPECT_EQ(win::GetCursor(), wait);
        }
        EXPECT_EQ(win::GetCursor(), wait); // the outer wait is still on
    }
    // The end of the last wait brings back the cursor from before it, not the arrow that was set
    // while waiting.
    EXPECT_EQ(win::GetCursor(), sizing);
    control->SetCursor(win::IDC_ARROW);
    EXPECT_EQ(win::GetCursor(), arrow);
}

TEST_F(ControlBaseTest, EventsReachTheSinksAdvisedOnItsConnectionPoint)
{
    Log events;
    const ComPtr<Sink> sink = make<Sink>(events);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control->FindConnectionPoint(ITestEvents::iid, point.put()), S_OK);
    EXPECT_EQ(control->FindConnectionPoint(IDispatch::iid, point.put()), CONNECT_E_NOCONNECTION);
    // Asked for again because the refused call was given the same pointer to fill.
    ASSERT_EQ(control->FindConnectionPoint(ITestEvents::iid, point.put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    // LONG makes the argument a VT_I4, the type the sink declares for its parameter. The value
    // 0x43 is 67, which is how the sink writes it down.
    control->FireEvent(1, {Variant(LONG{0x43})});
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    // Sent after Unadvise, so it reaches nobody, and the log keeps its single entry.
    control->FireEvent(1, {Variant(LONG{1})});
    EXPECT_EQ(events, (Log{"Changed 67"}));
}

TEST_F(ControlBaseTest, TheLastReleaseDestroysTheWindowAndLetsGoOfTheSite)
{
    control->SetClientSite(site.get());
    // The bare handle is kept so that it can still be looked up once the control is gone.
    const win::HWND window = control->CreateControl();
    // One reference is the fixture's and the other the control's.
    EXPECT_EQ(site->references(), 2u);
    // The window must hold no reference to the control, or this would not be the last release and
    // neither would go away.
    control.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(site->references(), 1u);
}

// A host that knows the control only as a COM object embeds it through IOleEmbedding.
TEST_F(ControlBaseTest, AHostEmbedsTheControlThroughItsEmbeddingInterface)
{
    ComPtr<IUnknown> object;
    ASSERT_EQ(control->QueryInterface(IUnknown::iid, object.putVoid()), S_OK);
    ComPtr<ui::IOleEmbedding> embedding;
    ASSERT_EQ(object->QueryInterface(ui::IOleEmbedding::iid, embedding.putVoid()), S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(embedding->QueryInterface(IUnknown::iid, identity.putVoid()), S_OK);
    // The embedding interface belongs to the same object: its IUnknown is the pointer the host
    // started from.
    EXPECT_EQ(identity.get(), object.get());

    ui::PlacedWindow frame;
    ASSERT_NE(frame.create(), nullptr);
    // Starts as a valid handle, so the checks can see that a failed call sets it to null.
    win::HWND window = frame.hwnd(); // overwritten by every answer
    EXPECT_EQ(embedding->GetWindow(&window), E_FAIL);
    EXPECT_EQ(window, nullptr);
    // Refused for want of a place to put the answer, and before a window is made: otherwise the
    // real creation below would fail, as a second one does.
    EXPECT_EQ(embedding->CreateControl(nullptr, 0, nullptr), E_POINTER);
    EXPECT_EQ(embedding->GetWindow(nullptr), E_POINTER);

    ASSERT_EQ(embedding->SetClientSite(site.get()), S_OK);
    EXPECT_EQ(site->references(), 2u);
    // The 7 becomes the child window's id in the frame, by which GetDlgItem finds it.
    ASSERT_EQ(embedding->CreateControl(frame.hwnd(), 7, &window), S_OK);
    EXPECT_EQ(window, control->hwnd());
    EXPECT_EQ(win::GetDlgItem(frame.hwnd(), 7), window);
    EXPECT_EQ(log, (Log{"size 320x240"})); // the site's ambient size
    win::HWND again = nullptr;
    ASSERT_EQ(embedding->GetWindow(&again), S_OK);
    EXPECT_EQ(again, window);
    // A control has one window at most, so a second creation fails, even under another id, and
    // clears the handle it was given.
    EXPECT_EQ(embedding->CreateControl(frame.hwnd(), 8, &again), E_FAIL); // it has its window already
    EXPECT_EQ(again, nullptr);

    // A null site detaches the control: it drops its reference to the site at once but goes on
    // living.
    ASSERT_EQ(embedding->SetClientSite(nullptr), S_OK);
    EXPECT_EQ(site->references(), 1u);
    // The interface holds the control like any other reference.
    control.reset();
    object.reset();
    identity.reset();
    // Three of the four pointers to the control are gone by now; the one in embedding keeps it
    // alive.
    EXPECT_FALSE(destroyed);
    embedding.reset();
    EXPECT_TRUE(destroyed);
}

} // namespace
