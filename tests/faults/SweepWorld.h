#pragma once

#include "control/ControlFixture.h"
#include "platform/win/Messages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace faults::test {

using control::test::narrow;

// A box the control showed, as the person saw it.
struct ShownBox {
    std::string text;
    ui::UINT flags = 0;
};

// The sweep's desktop: every message box is answered here, the way a person who wants the command to go
// on answers it (Yes to a question, OK otherwise, Cancel to Retry), since a fault brings up boxes no
// script can know beforehand; dialogs, sheets, choosers, the shell and the drag loop follow the scripted
// desktop behind it. It notes which of the phone's calls the drag loop saw, by their place in the log.
class SweepDesktop final : public desktop::Desktop {
public:
    SweepDesktop(desktop::ScriptedDesktop& scripted, const emulator::CallLog& log) : scripted_(scripted), log_(log) {}

    int messageBox(const std::u16string& text, const std::u16string& caption, ui::UINT flags) override;
    ui::UINT trackPopupMenu(const ui::Menu& menu, ui::UINT flags, int x, int y) override
    {
        return scripted_.trackPopupMenu(menu, flags, x, y);
    }
    void runModal(ui::Dialog& dialog) override { scripted_.runModal(dialog); }
    void runPropertySheet(ui::PropertySheet& sheet) override { scripted_.runPropertySheet(sheet); }
    void windowCreated(const ui::Dialog& window) override { scripted_.windowCreated(window); }
    void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) override
    {
        scripted_.windowChanged(window, change);
    }
    void windowDestroyed(const ui::Dialog& window) override { scripted_.windowDestroyed(window); }
    int shellExecute(const desktop::ShellExecuteRequest& request) override { return scripted_.shellExecute(request); }
    desktop::FileChooserResult chooseFile(const desktop::FileChooserRequest& request) override
    {
        return scripted_.chooseFile(request);
    }
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override;
    void beep(ui::UINT type) override { scripted_.beep(type); }

    const std::vector<ShownBox>& boxes() const { return boxes_; }
    // Whether the call at this place in the log began while a drag ran.
    bool duringDrag(std::size_t call) const;

private:
    desktop::ScriptedDesktop& scripted_;
    const emulator::CallLog& log_;
    std::vector<ShownBox> boxes_;
    std::vector<std::pair<std::size_t, std::size_t>> drags_; // the calls [first, last) of each drag
};

// One embedded control, started and explored, on a small phone: nv (a.txt, b.txt, the item file item.dat,
// the link lnk to a.txt, sub with c.txt) and data; drive C: is `folder` and holds in (x.txt, y.txt, the
// folder dir with z.txt) and an empty out. nv is selected. The phone's call log starts empty.
class SweepWorld {
public:
    SweepWorld(const std::filesystem::path& folder, com::LONG optionMask);
    ~SweepWorld();
    SweepWorld(const SweepWorld&) = delete;
    SweepWorld& operator=(const SweepWorld&) = delete;

    // A member of _DKIVExp called through IDispatch, holding the control as a host's call does.
    com::Variant call(const char16_t* name, std::initializer_list<com::Variant> arguments = {},
                      com::WORD flags = com::DISPATCH_METHOD);
    void put(const char16_t* name, com::Variant value) { call(name, {std::move(value)}, com::DISPATCH_PROPERTYPUT); }

    // The list's rows with these names selected (and no others), the list focused.
    void selectRows(std::initializer_list<std::u16string_view> names);
    win::POINT rowPoint(std::u16string_view name) { return control::test::listRowPoint(control->list(), name); }
    // The point of a directory's tree row, if it shows one now.
    std::optional<win::POINT> treePoint(const char16_t* path);
    static win::LPARAM at(win::POINT point)
    {
        return win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y));
    }

    const std::filesystem::path folder;
    std::vector<std::string> failures; // interactions the script did not expect
    emulator::PhoneEmulator phone;
    desktop::ScriptedDesktop scripted;
    SweepDesktop front{scripted, phone.callLog()};
    com::ComPtr<control::test::TestSite> site;
    com::ComPtr<control::test::EventSink> sink;
    com::ComPtr<control::CKIVExpCtl> control;
    com::DWORD cookie = 0;
};

} // namespace faults::test
