/*
 * Gives the tree and list tests a parent window that also provides the services the views ask for,
 * backed by an emulated phone and a scripted desktop. The constructor makes the host window, both
 * child views and the phone's interfaces, so a test starts with working views. Notifications come
 * back through windowProc, which keeps the tree's command codes and fills the list from the record
 * of the newly selected item. A test can also swap the file system or plant an action that runs
 * while messages are being dispatched.
 */
#pragma once

#include "emulator/PhoneEmulator.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "text/Utf8.h"
#include "views/ExplorerServices.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace views::test {

// gtest messages and plain string literals are narrow, so UTF-16 text becomes UTF-8 before it is
// streamed or stored.
inline std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }

// The views' parent as the control would be: it hears the views' notifications and lends them the
// phone, the records and the desktop.
class TreeHost final : public win::Window, public ExplorerServices {
public:
    TreeHost()
        : desktop_([](const std::u16string& failure) { ADD_FAILURE() << narrow(failure); }), tree_(*this), list_(*this)
    {
        // The host's own window comes first because its handle is the parent of both views.
        create();
        tree_.create(hwnd(), kTreeControlId);
        tree_.MoveWindow(0, 0, 200, 400);
        list_.create(hwnd(), kListControlId);
        com::ComPtr<phone::IPhoneDevice> device;
        // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
        // failure here is noted and construction goes on.
        EXPECT_EQ(phone.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        device_ = device;
        fileSystem_ = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem>();
        extended_ = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem2>();
    }
    ~TreeHost() override
    {
        // The rows point at entries that the records own, so they go before the records are freed.
        list_.clearRows();
        records_.freeAll();
    }

    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return device_; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override { return fileSystem_; }
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override { return extended_; }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return options; }
    bool writeAllowed(bool) override { return true; }
    void raiseDebugMessage(const std::u16string& text) override { debugMessages.push_back(narrow(text)); }
    desktop::Desktop& desktop() override { return desktop_; }
    DirectoryRecords& records() override { return records_; }
    CKIVTreeCtrl& tree() override { return tree_; }
    CKIVListCtrl& list() override { return list_; }

    desktop::ScriptedDesktop& scripted() { return desktop_; }

    // From now on `fileSystem` and `extended` are the current ones, as when the control's set changes.
    void useFileSystem(com::ComPtr<phone::IPhoneFileSystem> fileSystem, com::ComPtr<phone::IPhoneFileSystem2> extended)
    {
        fileSystem_ = std::move(fileSystem);
        extended_ = std::move(extended);
    }

    // Runs `action` once, from the first message a walk dispatches after this (what was pending before,
    // such as the windows' own first messages, is dispatched here first).
    void whenDispatched(std::function<void()> action)
    {
        // An action still waiting from an earlier call runs in this loop, before it would be
        // overwritten below.
        win::MSG pending;
        while (win::PeekMessageW(&pending, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessageW(&pending);
        posted_ = std::move(action);
        win::PostMessageW(hwnd(), kPosted, 0, 0);
    }

    // The codes of the tree's own notifications (not the tree control's selection notices).
    std::vector<win::UINT> treeCommands;
    std::vector<std::string> debugMessages;
    com::LONG options = 0;
    emulator::PhoneEmulator phone;

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == kPosted && posted_) {
            // Emptied before the call, so a second kPosted cannot run the action again and the
            // action may itself plant a new one.
            std::exchange(posted_, nullptr)();
            return 0;
        }
        if (message == win::WM_NOTIFY) {
            const auto& header = *reinterpret_cast<const win::NMHDR*>(lParam);
            // Win32 tree view codes such as TVN_SELCHANGED are negative numbers held as unsigned,
            // far above 100, so the bound lets just the small command codes through.
            if (header.idFrom == static_cast<win::UINT_PTR>(kTreeControlId) && header.code < 100)
                treeCommands.push_back(header.code);
            if (header.code == ui::TVN_SELCHANGED) {
                // itemNew.lParam carries the selected item's record; when it is null the list
                // keeps the rows it has.
                const auto& change = reinterpret_cast<const ui::NMTREEVIEW&>(header);
                if (const auto* record = reinterpret_cast<const CDirContents*>(change.itemNew.lParam))
                    list_.populate(*record);
            }
            return 0;
        }
        return win::Window::windowProc(message, wParam, lParam);
    }

private:
    static constexpr win::UINT kPosted = win::WM_APP + 3;

    std::function<void()> posted_;
    // Members are destroyed in reverse order: the two views, declared last, go first, while the
    // records, interfaces and desktop they reach through the host still exist.
    desktop::ScriptedDesktop desktop_;
    com::ComPtr<phone::IPhoneDevice> device_;
    com::ComPtr<phone::IPhoneFileSystem> fileSystem_;
    com::ComPtr<phone::IPhoneFileSystem2> extended_;
    DirectoryRecords records_;
    CKIVTreeCtrl tree_;
    CKIVListCtrl list_;
};

} // namespace views::test
