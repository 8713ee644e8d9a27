#pragma once

#include "emulator/PhoneEmulator.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/StringTable.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "System/Io/HostPath.h"
#include "text/Utf8.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace operations::test {

inline std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }

// One line per entry, so that a mismatch shows line by line.
inline std::string joined(const std::vector<std::u16string>& lines)
{
    std::string text;
    for (const std::u16string& line : lines)
        text += narrow(line) + "\n";
    return text;
}

using TimeZoneScope = testsupport::TimeZoneScope;

// The control as the file operations see it: the views under a parent window, the emulator's phone, the
// scripted desktop, and the options and write permission a test sets.
class OperationHost final : public win::Window, public OperationServices {
public:
    OperationHost()
        : desktop_([](const std::u16string& failure) { ADD_FAILURE() << narrow(failure); }), tree_(*this), list_(*this)
    {
        create();
        tree_.create(hwnd(), views::kTreeControlId);
        tree_.MoveWindow(0, 0, 200, 400);
        list_.create(hwnd(), views::kListControlId);
        list_.MoveWindow(200, 0, 400, 400);
        list_.setupColumns(false);
        com::ComPtr<phone::IPhoneDevice> device;
        EXPECT_EQ(phone.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        device_ = device;
        fileSystem_ = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem>();
    }
    ~OperationHost() override
    {
        list_.clearRows();
        records_.freeAll();
    }

    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return device_; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override { return fileSystem_; }
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override { return {}; }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return options; }
    bool writeAllowed(bool showMessage) override
    {
        if (!writesAllowed && showMessage)
            phone::showMessage(*this, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));
        return writesAllowed;
    }
    void raiseDebugMessage(const std::u16string& text) override { debugMessages.push_back(narrow(text)); }
    desktop::Desktop& desktop() override { return desktop_; }
    views::DirectoryRecords& records() override { return records_; }
    views::CKIVTreeCtrl& tree() override { return tree_; }
    views::CKIVListCtrl& list() override { return list_; }

    bool offlineByControl() const override { return offline_; }
    void setOfflineByControl(bool offline) override { offline_ = offline; }
    void beginWaitCursor() override { win::DoWaitCursor(1); }
    void endWaitCursor() override { win::DoWaitCursor(-1); }
    bool showTransferAnimation() const override { return true; }
    bool showTransferProgressBar() const override { return true; }
    // The list's first selected directory when the list has the focus, else the tree's selection.
    views::CDirContents* targetDirectory() override
    {
        if (win::GetFocus() == list_.hwnd()) {
            const int first = list_.GetNextItem(-1, ui::LVNI_SELECTED);
            const views::CDirItem* record = first >= 0 ? list_.recordAt(first) : nullptr;
            if (record && record->type == views::kDirectory)
                return tree_.recordOf(tree_.findItemByPath(record->path));
        }
        return tree_.recordOf(tree_.GetSelectedItem());
    }
    win::HWND controlWindow() const override { return hwnd(); }
    void repaint() override {}

    desktop::ScriptedDesktop& scripted() { return desktop_; }

    std::vector<std::string> debugMessages;
    com::LONG options = 0;
    bool writesAllowed = true;
    emulator::PhoneEmulator phone;

protected:
    // As the control does: the list shows the directory selected in the tree.
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == win::WM_NOTIFY) {
            const auto& header = *reinterpret_cast<const win::NMHDR*>(lParam);
            if (header.code == ui::TVN_SELCHANGED) {
                const auto& change = reinterpret_cast<const ui::NMTREEVIEW&>(header);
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
    com::ComPtr<phone::IPhoneFileSystem> fileSystem_;
    views::DirectoryRecords records_;
    views::CKIVTreeCtrl tree_;
    views::CKIVListCtrl list_;
    bool offline_ = false;
};

// A phone with the directories nv and nv/sub and the file nv/old.bin, explored into the tree with nv
// selected; drive C: of the PC is a fresh temporary folder.
class WriteFixture : public ::testing::Test {
protected:
    WriteFixture()
    {
        host.phone.clock().setFixed(1'600'000'000);
        auto& fs = host.phone.fileSystem();
        EXPECT_EQ(fs.makeDirectory(u"nv"), emulator::FsError::None);
        EXPECT_EQ(fs.makeDirectory(u"nv/sub"), emulator::FsError::None);
        EXPECT_EQ(fs.writeFile(u"nv/old.bin", false, 0x000100FF, {1, 2, 3}), emulator::FsError::None);
        root = host.tree().InsertItem(u"/", views::images::kDirectory, views::images::kOpenDirectory);
        EXPECT_TRUE(host.tree().fillDirectory(u"", root));
        host.tree().selectDirectory(u"nv");

        pcFolder = std::filesystem::temp_directory_path() /
            ("kiv-write-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount()));
        std::filesystem::create_directories(pcFolder);
        System::Io::mapDrive(u'C', pcFolder.string());
        host.phone.callLog().clear();
    }

    ~WriteFixture() override
    {
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << "answers the scenario never asked for";
        System::Io::unmapDrive(u'C');
        std::error_code ignored;
        std::filesystem::remove_all(pcFolder, ignored);
    }

    // Writes a PC file below drive C: and answers its PC path.
    std::u16string pcFile(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = pcFolder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        std::u16string pcPath = u"C:\\" + Lang::Platform::fromUtf8(relative);
        std::ranges::replace(pcPath, u'/', u'\\');
        return pcPath;
    }

    std::vector<std::string> phoneCalls(std::string_view method) { return host.phone.callLog().calls(method); }

    // The bytes of a phone file, or nothing when it is not there.
    std::optional<std::string> phoneFile(std::u16string_view path)
    {
        emulator::FileBytes bytes;
        if (host.phone.fileSystem().readFile(path, bytes) != emulator::FsError::None || !bytes)
            return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    // The names of the list's rows.
    std::vector<std::string> listNames()
    {
        std::vector<std::string> names;
        for (const views::CDirItem* record : host.list().rowRecords())
            names.push_back(narrow(record->name));
        return names;
    }

    const views::CDirItem* listed(std::u16string_view name)
    {
        for (const views::CDirItem* record : host.list().rowRecords()) {
            if (record->name == name)
                return record;
        }
        return nullptr;
    }

    static int& folderCount()
    {
        static int count = 0;
        return count;
    }

    OperationHost host;
    ui::HTREEITEM root = nullptr;
    std::filesystem::path pcFolder;
};

} // namespace operations::test
