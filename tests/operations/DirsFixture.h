/*
 * Provides the ground the deletion tests stand on: an emulated phone, the tree and list views, and
 * a scripted desktop that answers message boxes. A test fills the phone, calls explore to read it
 * into the tree, then sets selection, focus, faults and answers before it runs an operation. The
 * remaining helpers turn the call log, the desktop's record and the list rows into plain strings,
 * so that a test can compare whole sequences.
 */
#pragma once

#include "OperationHost.h"

#include "emulator/PhoneEmulator.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/StringTable.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ListView.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "text/Utf8.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace operations::dirstest {

inline std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }

// The failure HRESULT of a legacy file-system result code.
constexpr std::int32_t failureOf(std::uint32_t code) { return static_cast<std::int32_t>(0x80042000u + code); }

using DirsHost = testhost::OperationHost;

// A phone that a test fills, explored into the tree; each test then says what is selected and focused.
class DirsFixture : public ::testing::Test {
protected:
    DirsFixture() { host.scripted().followCursor(); }

    // Fails a test whose expected question never came up. Other checks could miss that, since an
    // unused answer leaves no trace in seen().
    ~DirsFixture() override
    {
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << "answers the scenario never asked for";
    }

    // Gives direct access to the phone's files. Changes made this way do not appear in the call
    // log, so a test can add files after explore without disturbing changes().
    emulator::PhoneFileSystemModel& phoneFiles() { return host.phone.fileSystem(); }

    void makeDirectories(std::initializer_list<std::u16string_view> paths)
    {
        for (const std::u16string_view path : paths)
            ASSERT_EQ(phoneFiles().makeDirectory(path), emulator::FsError::None) << narrow(path);
    }
    void writeFiles(std::initializer_list<std::u16string_view> paths)
    {
        for (const std::u16string_view path : paths)
            ASSERT_EQ(phoneFiles().writeFile(path, false, 0x000100FF, {1, 2, 3}), emulator::FsError::None)
                << narrow(path);
    }

    // Reads the phone into the tree, selects `directory` there and forgets the calls it took.
    void explore(const std::u16string& directory)
    {
        // The root's item is labelled "/", but its path for fillDirectory is the empty string.
        const ui::HTREEITEM root = host.tree().InsertItem(u"/", views::images::kDirectory, views::images::kOpenDirectory);
        ASSERT_TRUE(host.tree().fillDirectory(u"", root));
        host.tree().SelectItem(host.tree().findItemByPath(directory));
        host.phone.callLog().clear();
    }

    void focusTree() { win::SetFocus(host.tree().hwnd()); }

    // Selects exactly the list's rows of these names, and gives the list the focus.
    void selectRows(std::initializer_list<std::u16string_view> names)
    {
        views::CKIVListCtrl& list = host.list();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const bool chosen = std::ranges::find(names, std::u16string_view(list.GetItemText(row, 0))) != names.end();
            // The last argument is the mask: only the selected bit changes, and rows not named are
            // deselected.
            list.SetItemState(row, chosen ? ui::LVIS_SELECTED : 0, ui::LVIS_SELECTED);
        }
        // Catches a name that matches no row, or more than one, before the test goes on with the
        // wrong selection.
        ASSERT_EQ(list.GetSelectedCount(), names.size());
        win::SetFocus(list.hwnd());
    }

    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < host.list().GetItemCount(); ++row)
            names.push_back(narrow(host.list().GetItemText(row, 0)));
        return names;
    }
    std::vector<std::string> selectedNames()
    {
        std::vector<std::string> names;
        // Starting from -1 includes row 0; a negative result ends the loop.
        for (int row = host.list().GetNextItem(-1, ui::LVNI_SELECTED); row >= 0;
             row = host.list().GetNextItem(row, ui::LVNI_SELECTED))
            names.push_back(narrow(host.list().GetItemText(row, 0)));
        return names;
    }

    // The phone calls of these methods, in order.
    std::vector<std::string> calls(std::initializer_list<std::string_view> methods)
    {
        std::vector<std::string> selected;
        for (const emulator::CallRecord& record : host.phone.callLog().records()) {
            if (std::ranges::find(methods, std::string_view(record.method)) != methods.end())
                selected.push_back(record.call());
        }
        return selected;
    }
    // The calls that change the phone, and the offline commands before them.
    std::vector<std::string> changes()
    {
        // Reading calls such as IsDirectoryEmpty are left out. A phone method that changes
        // something must be listed here, or tests that expect no changes would not notice it.
        return calls({"SendPhoneCommand", "MakeDirectory", "RemoveDirectory", "DeleteFile", "DeleteTree",
            "CreateLink", "DeleteLink"});
    }

    // Everything the person saw, one entry a line; dialogs and new windows without their controls.
    std::vector<std::string> seen()
    {
        std::vector<std::string> lines;
        for (const desktop::Shown& shown : host.scripted().shown()) {
            std::u16string line = shown.describe();
            // Relies on a dialog's description having a line break; the first line is kept.
            if (shown.kind == desktop::Shown::Kind::dialog)
                line.erase(line.find(u'\n'));
            if (shown.kind == desktop::Shown::Kind::windowCreated)
                line.erase(line.find(u" shown") + 6);
            lines.push_back(narrow(line));
        }
        return lines;
    }

    bool onPhone(std::u16string_view path) { return phoneFiles().entry(path).has_value(); }

    // Makes a call of this method on this path fail, by default once. The code is the plain number
    // and is turned into an HRESULT here: 101 is 0x65 and becomes 0x80042065.
    void failNext(std::string method, std::u16string path, std::uint32_t code,
        emulator::FaultRepeat repeat = emulator::FaultRepeat::Once)
    {
        host.phone.faults().add({std::move(method), std::move(path), std::nullopt, 0, repeat, failureOf(code)});
    }

    // Googletest builds a new fixture for each test, so phone, views, log and answers start fresh.
    DirsHost host;
};

} // namespace operations::dirstest
