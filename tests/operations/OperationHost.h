/*
 * Gives the file operations a working surrounding in tests: real tree and list views, an emulated
 * phone and a desktop that answers from a script. The operations reach all of it through the
 * OperationServices overrides, while tests set the public fields that those overrides read and
 * inspect what they collect, such as `debugMessages` and `repaints`. A change of the tree's
 * selection arrives in windowProc as a notification and refills the list from the selected
 * directory's record. The records therefore have to outlive the rows and the tree items that refer
 * to them.
 */
#pragma once

#include "emulator/PhoneEmulator.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/StringTable.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "text/Utf8.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace operations::testhost {

// What the phone offers the operations beyond its primary file system, and the list's columns.
struct HostSetup {
    // When false, the extended interface is never fetched, and setting `withExtended` later cannot
    // bring it back.
    bool extendedInterface = true;
    bool utilityObject = true;
    // With `none` the list is left without any columns; the other two choose the set.
    enum class Columns { none, basic, extended } columns = Columns::extended;
};

// The control as the file operations see it: the views under a parent window that fills the list when the
// tree's selection moves (as the control does), the emulator's phone, the scripted desktop, and the
// options, permissions and interfaces a test sets.
class OperationHost final : public win::Window, public OperationServices {
public:
    explicit OperationHost(HostSetup setup = {})
        : desktop_([](const std::u16string& failure) { ADD_FAILURE() << Lang::Platform::toUtf8(failure); }),
          tree_(*this), list_(*this)
    {
        // The parent window comes first, as both views are created with its handle.
        create();
        tree_.create(hwnd(), views::kTreeControlId);
        tree_.MoveWindow(0, 0, 200, 400);
        list_.create(hwnd(), views::kListControlId);
        list_.MoveWindow(200, 0, 400, 400);
        if (setup.columns != HostSetup::Columns::none)
            list_.setupColumns(setup.columns == HostSetup::Columns::extended);
        // The device must be obtained before the objects below, which are all requested through
        // it.
        EXPECT_EQ(phone.phoneObject().as<phone::IPhoneDevice>(device_), com::S_OK);
        fileSystem = phone::getFileSystemObject(device_.get(), 14).as<phone::IPhoneFileSystem>();
        if (setup.extendedInterface)
            extended_ = phone::getFileSystemObject(device_.get(), 14).as<phone::IPhoneFileSystem2>();
        if (setup.utilityObject)
            utility = phone::getFileSystemObject(device_.get(), 18).as<phone::IPhoneFileUtility>();
    }
    ~OperationHost() override
    {
        // The rows go before the records they were filled from.
        list_.clearRows();
        records_.freeAll();
    }

    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return device_; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override { return fileSystem; }
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override
    {
        // Lets a test withdraw the interface for a while: `extended_` is kept, and callers get an
        // empty pointer in the meantime.
        return withExtended ? extended_ : com::ComPtr<phone::IPhoneFileSystem2>();
    }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return utility; }
    com::LONG optionMask() const override { return options; }
    bool writeAllowed(bool showMessage) override
    {
        // The message appears only when writing is refused and the caller wants it shown; the
        // result does not depend on `showMessage`.
        if (!writesAllowed && showMessage)
            phone::showMessage(*this, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));
        return writesAllowed;
    }
    void raiseDebugMessage(const std::u16string& text) override
    {
        debugMessages.push_back(Lang::Platform::toUtf8(text));
    }
    desktop::Desktop& desktop() override { return desktop_; }
    views::DirectoryRecords& records() override { return records_; }
    views::CKIVTreeCtrl& tree() override { return tree_; }
    views::CKIVListCtrl& list() override { return list_; }

    bool offlineByControl() const override { return offline_; }
    void setOfflineByControl(bool offline) override { offline_ = offline; }
    // The two calls count up and down, so each begin needs its end.
    void beginWaitCursor() override { win::DoWaitCursor(1); }
    void endWaitCursor() override { win::DoWaitCursor(-1); }
    bool showTransferAnimation() const override { return animation; }
    bool showTransferProgressBar() const override { return progressBar; }
    // The list's first selected directory when the list has the focus, else the tree's selection.
    views::CDirContents* targetDirectory() override
    {
        // Only the first selected row is considered. If it is a file, the tree's selection is used
        // even when a directory is selected further down. A directory's row is matched to the tree
        // by path, because the tree holds the CDirContents that is returned.
        if (win::GetFocus() == list_.hwnd()) {
            const int first = list_.GetNextItem(-1, ui::LVNI_SELECTED);
            const views::CDirItem* record = first >= 0 ? list_.recordAt(first) : nullptr;
            if (record && record->type == views::kDirectory)
                return tree_.recordOf(tree_.findItemByPath(record->path));
        }
        return tree_.recordOf(tree_.GetSelectedItem());
    }
    win::HWND controlWindow() const override { return hwnd(); }
    // Counted instead of painted, so that tests can tell whether a repaint was requested.
    void repaint() override { ++repaints; }

    desktop::ScriptedDesktop& scripted() { return desktop_; }

    std::vector<std::string> debugMessages;
    com::LONG options = 0;
    bool writesAllowed = true;
    bool withExtended = true;
    bool animation = true;
    bool progressBar = true;
    int repaints = 0;
    // Declared before the interface pointers, so it is destroyed after they have released their
    // objects.
    emulator::PhoneEmulator phone;
    // Tests may take either away, or put another object in its place.
    com::ComPtr<phone::IPhoneFileSystem> fileSystem;
    com::ComPtr<phone::IPhoneFileUtility> utility;

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == win::WM_NOTIFY) {
            const auto& header = *reinterpret_cast<const win::NMHDR*>(lParam);
            if (header.code == ui::TVN_SELCHANGED) {
                // The larger structure begins with the header, so the cast is valid, but only once
                // the code has shown which notification it is.
                const auto& change = reinterpret_cast<const ui::NMTREEVIEW&>(header);
                // The tree items carry their directory's record as lParam. A null one, with no
                // directory behind the new selection, empties the list.
                if (const auto* record = reinterpret_cast<const views::CDirContents*>(change.itemNew.lParam))
                    list_.populate(*record);
                else
                    list_.clearRows();
            }
            return 0;
        }
        return win::Window::windowProc(message, wParam, lParam);
    }

private:
    desktop::ScriptedDesktop desktop_;
    com::ComPtr<phone::IPhoneDevice> device_;
    com::ComPtr<phone::IPhoneFileSystem2> extended_;
    // Declared before the views, so it is destroyed after them.
    views::DirectoryRecords records_;
    views::CKIVTreeCtrl tree_;
    views::CKIVListCtrl list_;
    bool offline_ = false;
};

} // namespace operations::testhost
