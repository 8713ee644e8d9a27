/*
 * Gives the view tests a working tree and list under a recording parent window, with an emulated
 * phone and a scripted desktop behind them. The fixture is itself the ExplorerServices that both
 * controls ask for the phone, the desktop, the records and each other. Selecting a tree item
 * notifies the parent, whose handler fills the list from the item's record; a sort in the list
 * travels back to the tree the same way. Tests add directories and entries, select an item, send
 * window messages and then read the rows, the notices or what the desktop showed.
 */
#pragma once

#include "emulator/PhoneEmulator.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "text/Windows1252.h"
#include "views/DirContents.h"
#include "views/ExplorerServices.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace views::test {

using TimeZone = testsupport::TimeZoneScope;

// The PC time of a UTC calendar moment.
inline std::time_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // std::tm counts years from 1900 and months from 0, so January 1980 is 80 and 0. timegm reads
    // the fields as UTC whatever time zone a test has set.
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    return timegm(&moment);
}

// Stands in for the control: records every notification its children send, and answers the tree's
// selection change and the list's re-sort as the control does.
class ParentWindow : public win::Window {
public:
    struct Notice {
        win::UINT_PTR id;
        win::UINT code;
    };

    std::function<void(const win::NMHDR&)> onNotify;
    std::vector<Notice> notices;

protected:
    // The notice is recorded before the handler runs. Handling one may make the controls send
    // more, and those then stand after the notice that caused them. Messages other than WM_NOTIFY
    // take the normal way.
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message != win::WM_NOTIFY)
            return win::Window::windowProc(message, wParam, lParam);
        const win::NMHDR& header = *reinterpret_cast<const win::NMHDR*>(lParam);
        EXPECT_EQ(static_cast<win::UINT_PTR>(wParam), header.idFrom);
        notices.push_back({header.idFrom, header.code});
        if (onNotify)
            onNotify(header);
        return 0;
    }
};

// A tree and a list under a parent window, with the directory records, a scripted desktop and an
// emulated phone, whose IsExtendedFileSystem answer the tests switch.
class ListFixture : public ::testing::Test, public ExplorerServices {
protected:
    ListFixture()
    {
        // The checks here are EXPECT and not ASSERT, because a fatal assertion returns from its
        // function and cannot be used in a constructor.
        EXPECT_EQ(emu.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        EXPECT_EQ(phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem2>(extended), com::S_OK);
        // The handler is in place before any window exists, so notices sent while the controls are
        // being created reach it too.
        parent.onNotify = [this](const win::NMHDR& header) { answer(header); };
        EXPECT_TRUE(parent.create());
        EXPECT_TRUE(treeCtrl.create(parent.hwnd(), kTreeControlId));
        EXPECT_TRUE(listCtrl.create(parent.hwnd(), kListControlId));
        listCtrl.MoveWindow(165, 1, 1000, 600);
        listCtrl.setWriteAllowed(true);
        listCtrl.setPhoneReady(true);
        listCtrl.setLinksSupported(true);
    }

    // Each answer a test scripts must have been used by the end; a menu or dialog that never
    // opened fails the test here.
    ~ListFixture() override { EXPECT_EQ(desk.pendingAnswers(), 0u) << "answers left unused"; }

    // ExplorerServices
    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return device; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override
    {
        com::ComPtr<phone::IPhoneFileSystem> fileSystem;
        EXPECT_EQ(extended.as<phone::IPhoneFileSystem>(fileSystem), com::S_OK);
        return fileSystem;
    }
    // With offersExtended off the caller gets a null pointer, as if there were no such interface.
    // That is separate from setExtended, which keeps the interface and changes what the phone
    // answers.
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override
    {
        return offersExtended ? extended : com::ComPtr<phone::IPhoneFileSystem2>();
    }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return mask; }
    bool writeAllowed(bool) override { return true; }
    void raiseDebugMessage(const std::u16string& text) override { debugMessages.push_back(text); }
    desktop::Desktop& desktop() override { return desk; }
    DirectoryRecords& records() override { return directories; }
    CKIVTreeCtrl& tree() override { return treeCtrl; }
    CKIVListCtrl& list() override { return listCtrl; }

    // What IsExtendedFileSystem answers from now on.
    void setExtended(bool answer)
    {
        // The options are read whole, changed in one field and set back, so other settings a test
        // has made survive.
        emulator::PhoneOptions options = emu.options();
        options.primary.extended = answer;
        emu.setOptions(options);
    }

    // A directory record with its tree item.
    CDirContents& addDirectory(const std::u16string& path, ui::HTREEITEM parentItem = ui::TVI_ROOT)
    {
        // The item shows the last part of the path: "a/b" gives "b", and a path without a slash is
        // shown whole.
        const std::size_t slash = path.rfind(u'/');
        const ui::HTREEITEM item = treeCtrl.InsertItem(slash == std::u16string::npos ? path : path.substr(slash + 1),
            images::kDirectory, images::kOpenDirectory, parentItem);
        // The record needs its item, so the item is made first and gets the record's address
        // afterwards. That address is how the selection handler finds the record, so the record
        // must live as long as the item.
        CDirContents& record = directories.create(path, item);
        treeCtrl.SetItemData(item, reinterpret_cast<win::LPARAM>(&record));
        return record;
    }

    CDirItem& add(CDirContents& directory, CDirItem entry)
    {
        return directory.append(std::make_unique<CDirItem>(std::move(entry)));
    }

    // Every column's text of a row.
    std::vector<std::u16string> rowTexts(int row) const
    {
        std::vector<std::u16string> texts;
        for (int column = 0; column < listCtrl.GetColumnCount(); ++column)
            texts.push_back(listCtrl.GetItemText(row, column));
        return texts;
    }

    std::vector<std::u16string> rowNames() const
    {
        std::vector<std::u16string> names;
        for (int row = 0; row < listCtrl.GetItemCount(); ++row)
            names.push_back(listCtrl.GetItemText(row, 0));
        return names;
    }

    // The command codes the list sent to its parent, in order (the common notifications, which count down
    // from 0, are left out).
    std::vector<win::UINT> listCodes() const
    {
        std::vector<win::UINT> codes;
        for (const ParentWindow::Notice& notice : parent.notices) {
            // The codes are unsigned, so a common notification such as NM_DBLCLK, 0 - 3, is
            // 4294967293 and falls outside the limit.
            if (notice.id == static_cast<win::UINT_PTR>(kListControlId) && notice.code < 100)
                codes.push_back(notice.code);
        }
        return codes;
    }

    void send(win::UINT message, win::WPARAM wParam, win::POINT point)
    {
        // The point is in the list's client coordinates, x in the low word and y in the high one.
        // SendMessageW returns after the message was handled, so a test can check the effect on
        // its next line.
        win::SendMessageW(listCtrl.hwnd(), message, wParam,
            win::MAKELPARAM(static_cast<win::WORD>(point.x), static_cast<win::WORD>(point.y)));
    }

    void sendChar(char16_t character) { win::SendMessageW(listCtrl.hwnd(), win::WM_CHAR, character, 0); }

    win::POINT rowPoint(int row) const
    {
        ui::RECT rect;
        EXPECT_TRUE(listCtrl.GetItemRect(row, &rect));
        return {rect.left + 5, (rect.top + rect.bottom) / 2};
    }

    // A point below every row.
    static constexpr win::POINT kBesideRows{10, 590};

    // A left press on the header of a column of the details view.
    void clickHeader(int column)
    {
        // The press lands 5 pixels inside the column: for column 2, x is 5 plus the widths of
        // columns 0 and 1.
        int x = 5;
        for (int before = 0; before < column; ++before)
            x += listCtrl.GetColumn(before)->width;
        send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, {x, 5});
    }

    void selectRows(std::initializer_list<int> rows)
    {
        // Index -1 addresses every row, so the earlier selection is gone and exactly the given
        // rows end up selected.
        listCtrl.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (const int row : rows)
            listCtrl.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }

    // The rows' time texts are local times.
    TimeZone zone{"UTC"};
    emulator::PhoneEmulator emu;
    com::ComPtr<phone::IPhoneDevice> device;
    com::ComPtr<phone::IPhoneFileSystem2> extended;
    bool offersExtended = true;
    com::LONG mask = 0;
    std::vector<std::u16string> debugMessages;
    desktop::ScriptedDesktop desk{[](const std::u16string& failure) {
        ADD_FAILURE() << "unexpected interaction: " << Lang::Platform::toWindows1252(failure);
    }};
    // Members are destroyed in reverse order, so the records declared here outlive the controls,
    // whose tree items hold their addresses.
    DirectoryRecords directories;
    ParentWindow parent;
    CKIVTreeCtrl treeCtrl{*this};
    CKIVListCtrl listCtrl{*this};

private:
    void answer(const win::NMHDR& header)
    {
        if (header.idFrom == static_cast<win::UINT_PTR>(kTreeControlId) && header.code == ui::TVN_SELCHANGED) {
            // NMTREEVIEW begins with its NMHDR, so the header's address is also that of the whole
            // notice; the code checked above tells which structure it is.
            const auto& change = reinterpret_cast<const ui::NMTREEVIEW&>(header);
            if (const CDirContents* record = treeCtrl.recordOf(change.itemNew.hItem))
                listCtrl.populate(*record);
        }
        if (header.idFrom == static_cast<win::UINT_PTR>(kListControlId) && header.code == listCommands::kSorted)
            treeCtrl.takeListOrder();
    }
};

} // namespace views::test
