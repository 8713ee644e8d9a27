/*
 * Embeds the real control in a test as a host would and records what it does. The control takes
 * its desktop from the site, which passes on a scripted one, and its events go to a sink that
 * keeps them as text lines. Tests reach the automation members by name through IDispatch, while
 * the phone behind them is an emulator whose files and call log can be set up and read directly. A
 * derived SetUp must call the base first, fill the phone, and then start and explore.
 */
#pragma once

#include "control/KIVExpCtl.h"
#include "emulator/PhoneEmulator.h"
#include "platform/com/Implements.h"
#include "platform/com/Variant.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ClientSite.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Message.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace control::test {

inline std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }

// One line per entry, so that a mismatch shows line by line.
inline std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The host's container: gives the control the tests' desktop.
class TestSite final : public com::Implements<ui::ClientSite> {
public:
    // Only a reference is kept, so the desktop has to outlive the site and every control that
    // still uses it.
    explicit TestSite(desktop::Desktop& desktop) : desktop_(desktop) {}
    desktop::Desktop& desktop() override { return desktop_; }
    void onInvalidate() override { ++invalidations; }
    void onModified() override { ++modifications; }
    ui::SIZE ambientSize() override { return {600, 400}; }

    int invalidations = 0;
    int modifications = 0;

private:
    desktop::Desktop& desktop_;
};

// The host's event sink: every event, as "AllowedOperations 0x43" or "DebugMessage <text>". A test may
// hook the events to call back into the control.
class EventSink final : public com::Implements<_DKIVExpEvents> {
public:
    // Zero declares that there is no type information, which agrees with the refusal of
    // GetTypeInfo.
    [[nodiscard]] com::HRESULT GetTypeInfoCount(com::UINT* count) override
    {
        *count = 0;
        return com::S_OK;
    }
    [[nodiscard]] com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override { return com::E_NOTIMPL; }
    [[nodiscard]] com::HRESULT GetIDsOfNames(const com::IID&, const char16_t* const*, com::UINT, com::LCID,
                                             com::DISPID*) override
    {
        return com::E_NOTIMPL;
    }
    // Tells events apart by member id and argument count. Anything else is recorded as an unknown
    // event instead of being refused, so that it shows in a test's comparison. The event is stored
    // before the hook runs, so a hook already finds it in `events`.
    [[nodiscard]] com::HRESULT Invoke(com::DISPID member, const com::IID&, com::LCID, com::WORD,
                                      com::DISPPARAMS* params, com::VARIANT*, com::EXCEPINFO*, com::UINT*) override
    {
        if (member == eventDispid::kAllowedOperations && params->cArgs == 1) {
            // The fixed text takes 20 characters, a 32-bit value at most 8 hex digits and the end
            // one more: 29 of the 32.
            char text[32];
            std::snprintf(text, sizeof text, "AllowedOperations 0x%X", static_cast<unsigned>(params->rgvarg[0].lVal));
            events.emplace_back(text);
        } else if (member == eventDispid::kDebugMessage && params->cArgs == 1) {
            // The text arrives by reference, as a pointer to the BSTR. Its length is taken from
            // the BSTR itself, so a zero character inside would not cut the message short.
            const com::BSTR* text = params->rgvarg[0].pbstrVal;
            events.push_back("DebugMessage " + narrow(std::u16string_view(*text, com::SysStringLen(*text))));
        } else {
            events.push_back("unknown event " + std::to_string(member));
        }
        if (onEvent)
            onEvent(events.back());
        return com::S_OK;
    }

    std::vector<std::string> debugMessages() const
    {
        std::vector<std::string> messages;
        for (const std::string& event : events) {
            // The prefix with its space is 13 characters long, so substr(13) leaves the bare
            // message.
            if (event.rfind("DebugMessage ", 0) == 0)
                messages.push_back(event.substr(13));
        }
        return messages;
    }

    std::vector<std::string> events;
    // Called synchronously from Invoke, while the control is still in the middle of raising the
    // event. Empty means no hook.
    std::function<void(const std::string&)> onEvent;
};

// The control made and embedded as a host does it: its site, and the sink advised on its events.
inline com::ComPtr<CKIVExpCtl> embedControl(const com::ComPtr<TestSite>& site, const com::ComPtr<EventSink>& sink,
    com::DWORD& cookie)
{
    // The site is set before the window is created, so the desktop is there when creation needs
    // it. The sink is advised last, so events raised during creation are not recorded.
    com::ComPtr<CKIVExpCtl> control = com::make<CKIVExpCtl>();
    control->SetClientSite(site.get());
    EXPECT_NE(control->CreateControl(), nullptr);
    com::ComPtr<com::IConnectionPoint> point;
    EXPECT_EQ(control->FindConnectionPoint(IID__DKIVExpEvents, point.put()), com::S_OK);
    EXPECT_EQ(point->Advise(sink.get(), &cookie), com::S_OK);
    return control;
}

// Calls a member of _DKIVExp by name through IDispatch, as a host does; `outcome` takes Invoke's answer.
inline com::Variant callMember(CKIVExpCtl& control, const char16_t* name, std::initializer_list<com::Variant> arguments,
    com::WORD flags, com::HRESULT& outcome)
{
    // Resolving the name first also tests it: an unknown name is reported with the name in the
    // message.
    com::DISPID id = 0;
    const char16_t* names[] = {name};
    EXPECT_EQ(control.GetIDsOfNames(com::IID_NULL, names, 1, 0, &id), com::S_OK) << narrow(name);
    // IDispatch expects the arguments last to first: for f(a, b), rgvarg[0] is b. These are plain
    // copies of the VARIANT structures; `arguments` still owns their contents, so they must not be
    // cleared here.
    std::vector<com::VARIANT> reversed;
    for (auto it = std::rbegin(arguments); it != std::rend(arguments); ++it)
        reversed.push_back(*it->get());
    // A property put has to mark its value as the named argument DISPID_PROPERTYPUT. Calls of
    // other kinds pass no named arguments.
    com::DISPID named = com::DISPID_PROPERTYPUT;
    com::DISPPARAMS params{reversed.data(), flags == com::DISPATCH_PROPERTYPUT ? &named : nullptr,
        static_cast<com::UINT>(reversed.size()), flags == com::DISPATCH_PROPERTYPUT ? 1u : 0u};
    com::Variant result;
    com::EXCEPINFO exception;
    com::UINT argumentError = 0;
    outcome = control.Invoke(id, com::IID_NULL, 0, flags, &params, result.put(), &exception, &argumentError);
    return result;
}

// A point on the name of the list row whose entry is called `name`.
inline win::POINT listRowPoint(views::CKIVListCtrl& list, std::u16string_view name)
{
    // Takes the first row with that name and aims 5 units right of its left edge, halfway down: a
    // row from 20 to 36 gives y = 28. An unknown name fails the test and returns a point outside
    // the window.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.recordAt(row)->name == name) {
            ui::RECT rect;
            list.GetItemRect(row, &rect);
            return {rect.left + 5, (rect.top + rect.bottom) / 2};
        }
    }
    ADD_FAILURE() << "no row " << narrow(name);
    return {-1, -1};
}

// The control embedded as a host embeds it, on the emulator's phone, with a scripted desktop.
class ControlTest : public ::testing::Test {
protected:
    ControlTest()
        : desktop([](const std::u16string& failure) { ADD_FAILURE() << narrow(failure); })
    {
        // With the clock fixed, times that the phone records are the same on every run.
        phone.clock().setFixed(1'200'000'000);
    }

    void SetUp() override
    {
        site = com::make<TestSite>(desktop);
        sink = com::make<EventSink>();
        control = embedControl(site, sink, cookie);
    }

    void TearDown() override
    {
        // An unused answer means that an expected dialog, menu or message box never appeared, so
        // the test fails even if its own checks passed.
        EXPECT_EQ(desktop.pendingAnswers(), 0u) << "answers the scenario never asked for";
        // Tests that let the control go themselves leave a null pointer. Otherwise the site is
        // taken away before the last reference held here is dropped.
        if (control) {
            control->SetClientSite(nullptr);
            control = nullptr;
        }
    }

    // Calls a member of _DKIVExp by name through IDispatch, as a host does.
    com::Variant call(const char16_t* name, std::initializer_list<com::Variant> arguments = {},
                      com::WORD flags = com::DISPATCH_METHOD)
    {
        // The result code goes to `lastResult` and is not checked, so a test that expects a call
        // to fail can inspect it afterwards.
        return callMember(*control, name, arguments, flags, lastResult);
    }

    com::Variant get(const char16_t* name) { return call(name, {}, com::DISPATCH_PROPERTYGET); }
    void put(const char16_t* name, com::Variant value) { call(name, {std::move(value)}, com::DISPATCH_PROPERTYPUT); }

    bool startup()
    {
        // Hands the emulator's phone object to the control, which makes every later command run
        // against `phone`.
        return call(u"StartupEx", {com::Variant(phone.phoneObject().get())}).asBool();
    }

    // Start-up, PhoneReady and PhoneLocked set, and the tree explored from the root.
    void startAndExplore(const char16_t* root = u"")
    {
        // A failed assertion leaves only this function, so the calling SetUp would still go on;
        // the failure itself is recorded.
        ASSERT_TRUE(startup());
        put(u"PhoneReady", com::Variant(true));
        put(u"PhoneLocked", com::Variant(true));
        call(u"Explore", {com::Variant(root)});
    }

    // Writes straight into the emulator, past the control. Parents have to be made before their
    // children, and an entry added after exploring needs a ReloadUI to appear in the views.
    void addDirectory(const char16_t* path) { ASSERT_EQ(phone.fileSystem().makeDirectory(path), emulator::FsError::None); }
    void addFile(const char16_t* path, std::string_view bytes = "data",
                 std::uint32_t attributes = emulator::attributes::kDefault)
    {
        ASSERT_EQ(phone.fileSystem().writeFile(path, false, attributes, {bytes.begin(), bytes.end()}),
                  emulator::FsError::None);
    }

    std::vector<std::string> calls() { return phone.callLog().calls(); }

    // The tree as lines of indented item texts, with " [4]" for an item shown as not listed.
    std::vector<std::string> treeLines()
    {
        std::vector<std::string> lines;
        views::CKIVTreeCtrl& tree = control->tree();
        // A stack replaces recursion. The sibling is pushed before the child, so the child is
        // popped first and the lines come out as the tree reads from top to bottom: nv, then its
        // child sub indented by two spaces, then the sibling of nv. Null items mark the end of a
        // branch and are skipped.
        std::vector<std::pair<ui::HTREEITEM, int>> pending{{tree.GetRootItem(), 0}};
        while (!pending.empty()) {
            const auto [item, depth] = pending.back();
            pending.pop_back();
            if (!item)
                continue;
            int image = 0;
            int selected = 0;
            tree.GetItemImage(item, image, selected);
            lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + narrow(tree.GetItemText(item)) +
                (image == views::images::kUnlistedDirectory ? " [4]" : ""));
            pending.emplace_back(tree.GetNextSiblingItem(item), depth);
            pending.emplace_back(tree.GetChildItem(item), depth + 1);
        }
        return lines;
    }

    // The names of the list's rows.
    std::vector<std::string> listNames()
    {
        std::vector<std::string> names;
        for (const views::CDirItem* record : control->list().rowRecords())
            names.push_back(narrow(record->name));
        return names;
    }

    // The phone and the desktop are declared before the control, site and sink, so they are
    // destroyed after them and stay valid while those are released.
    emulator::PhoneEmulator phone;
    desktop::ScriptedDesktop desktop;
    com::ComPtr<CKIVExpCtl> control;
    com::ComPtr<TestSite> site;
    com::ComPtr<EventSink> sink;
    com::DWORD cookie = 0;
    // Overwritten by every call, get and put, so it has to be read before the next one.
    com::HRESULT lastResult = com::S_OK;
};

} // namespace control::test
