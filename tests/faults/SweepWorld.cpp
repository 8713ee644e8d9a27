/*
 * Sets up a small emulated phone and a PC folder, embeds the control and offers the steps a test
 * drives it with. The constructor fills both sides first, then starts and explores the control
 * through the same call helper the tests use, and clears the logs last. Message boxes are answered
 * and noted on the spot, while a drag goes to the scripted desktop with the log's length taken
 * before and after it.
 */
#include "SweepWorld.h"

#include "platform/win/Input.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "System/Io/HostPath.h"

#include <algorithm>
#include <fstream>

namespace faults::test {

int SweepDesktop::messageBox(const std::u16string& text, const std::u16string&, ui::UINT flags)
{
    boxes_.push_back({narrow(text), flags});
    // The low four bits hold the button set and the icon bits lie above them, so MB_YESNO with
    // MB_ICONQUESTION, 0x24, gives 4 and is answered Yes.
    switch (flags & 0x0F) {
    case ui::MB_YESNO:
    case ui::MB_YESNOCANCEL: return ui::IDYES;
    case ui::MB_OKCANCEL: return ui::IDOK;
    case 0x05: return ui::IDCANCEL; // Retry/Cancel: a retry of a fault "from here on" would never end
    default: return ui::IDOK;
    }
}

com::DROPEFFECT SweepDesktop::doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect)
{
    // With 12 records before the drag and 15 after, the range is [12, 15), calls 12 to 14. A drag
    // without calls leaves an empty range that matches nothing.
    const std::size_t first = log_.records().size();
    const com::DROPEFFECT effect = scripted_.doDragDrop(data, allowed, startRect);
    drags_.emplace_back(first, log_.records().size());
    return effect;
}

bool SweepDesktop::duringDrag(std::size_t call) const
{
    return std::ranges::any_of(drags_, [call](const auto& drag) { return call >= drag.first && call < drag.second; });
}

SweepWorld::SweepWorld(const std::filesystem::path& pcFolder, com::LONG optionMask)
    : folder(pcFolder), scripted([this](const std::u16string& failure) { failures.push_back(narrow(failure)); })
{
    // Files left by an earlier run must not change the outcome, so the whole folder is deleted:
    // pass only a path that may go.
    std::filesystem::remove_all(folder);
    for (const char* directory : {"in/dir", "out"})
        std::filesystem::create_directories(folder / directory);
    std::ofstream(folder / "in/x.txt", std::ios::binary) << "x bytes";
    std::ofstream(folder / "in/y.txt", std::ios::binary) << "y bytes";
    std::ofstream(folder / "in/dir/z.txt", std::ios::binary) << "z bytes";

    phone.clock().setFixed(1'200'000'000);
    auto& fs = phone.fileSystem();
    for (const char16_t* directory : {u"nv", u"nv/sub", u"data"})
        EXPECT_EQ(fs.makeDirectory(directory), emulator::FsError::None);
    const auto file = [&](const char16_t* path, std::string_view bytes) {
        EXPECT_EQ(fs.writeFile(path, false, emulator::attributes::kDefault, {bytes.begin(), bytes.end()}),
            emulator::FsError::None);
    };
    file(u"nv/a.txt", "old a");
    file(u"nv/b.txt", "old b");
    file(u"nv/sub/c.txt", "old c");
    EXPECT_EQ(fs.putItemFile(u"nv/item.dat", {'i', 't', 'e', 'm'}), emulator::FsError::None);
    EXPECT_EQ(fs.createLink(u"nv/a.txt", u"nv/lnk"), emulator::FsError::None);

    site = com::make<control::test::TestSite>(front);
    sink = com::make<control::test::EventSink>();
    control = control::test::embedControl(site, sink, cookie);
    EXPECT_TRUE(call(u"StartupEx", {com::Variant(phone.phoneObject().get())}).asBool());
    put(u"PhoneReady", com::Variant(true));
    put(u"PhoneLocked", com::Variant(true));
    put(u"OptionMask", com::Variant(optionMask));
    call(u"Explore", {com::Variant(u"")});
    control->tree().selectDirectory(u"nv");
    // What the setting up raised is no part of what a command does.
    sink->events.clear();
    phone.callLog().clear();
}

SweepWorld::~SweepWorld()
{
    // The observer goes first, so calls made while the control closes no longer reach it. The
    // members still live here, so the control lets go of its site before they are destroyed.
    phone.callLog().setObserver({});
    if (control) {
        control->SetClientSite(nullptr);
        control = nullptr;
    }
}

com::Variant SweepWorld::call(const char16_t* name, std::initializer_list<com::Variant> arguments, com::WORD flags)
{
    // This second reference keeps the control alive until the call returns, even if the member is
    // cleared meanwhile.
    const com::ComPtr<control::CKIVExpCtl> target = control;
    com::HRESULT outcome = com::S_OK;
    com::Variant result = control::test::callMember(*target, name, arguments, flags, outcome);
    EXPECT_EQ(outcome, com::S_OK) << narrow(name);
    return result;
}

void SweepWorld::selectRows(std::initializer_list<std::u16string_view> names)
{
    views::CKIVListCtrl& list = control->list();
    win::SetFocus(list.hwnd());
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const bool chosen = std::find(names.begin(), names.end(), list.recordAt(row)->name) != names.end();
        // The mask limits the change to the selected bit. A name that matches no row is passed
        // over silently.
        list.SetItemState(row, chosen ? ui::LVIS_SELECTED : 0, ui::LVIS_SELECTED);
    }
}

std::optional<win::POINT> SweepWorld::treePoint(const char16_t* path)
{
    views::CKIVTreeCtrl& tree = control->tree();
    const ui::HTREEITEM wanted = tree.findItemByPath(path);
    // Probes the middle of the rows in view. Without the check of wanted, a null item could equal
    // a hit on blank space.
    for (int y = ui::TreeCtrl::itemHeight / 2; wanted && y < tree.clientSize().cy; y += ui::TreeCtrl::itemHeight) {
        if (tree.HitTest({10, y}) == wanted)
            return win::POINT{10, y};
    }
    return std::nullopt;
}

} // namespace faults::test
