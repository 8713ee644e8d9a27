/*
 * Builds the surroundings for tests that write to the phone: an emulated phone with a few entries,
 * the tree and list that show it, and a temporary folder mapped as the PC's drive C:. The
 * constructor clears the phone's call log as its last step, so a test sees only the calls it
 * causes itself. A test usually makes a PC file, runs an operation through the host and then
 * compares the phone's files, its calls or the list's rows. The destructor checks that all
 * scripted answers were used and takes the drive and the folder away.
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

using testhost::HostSetup;
using testhost::OperationHost;

// A phone with the directories nv and nv/sub and the file nv/old.bin, explored into the tree with nv
// selected; drive C: of the PC is a fresh temporary folder.
class WriteFixture : public ::testing::Test {
protected:
    WriteFixture()
    {
        // Fixed before anything is made on the phone, so that no time taken from this clock
        // depends on when the test runs.
        host.phone.clock().setFixed(1'600'000'000);
        auto& fs = host.phone.fileSystem();
        EXPECT_EQ(fs.makeDirectory(u"nv"), emulator::FsError::None);
        EXPECT_EQ(fs.makeDirectory(u"nv/sub"), emulator::FsError::None);
        EXPECT_EQ(fs.writeFile(u"nv/old.bin", false, 0x000100FF, {1, 2, 3}), emulator::FsError::None);
        // The order matters: fillDirectory needs the root item as its parent, and nv has to be in
        // the tree before it can be selected.
        root = host.tree().InsertItem(u"/", views::images::kDirectory, views::images::kOpenDirectory);
        EXPECT_TRUE(host.tree().fillDirectory(u"", root));
        host.tree().selectDirectory(u"nv");

        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for the fixtures within one process.
        pcFolder = std::filesystem::temp_directory_path() /
            ("kiv-write-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount()));
        std::filesystem::create_directories(pcFolder);
        System::Io::mapDrive(u'C', pcFolder.string());
        host.phone.callLog().clear();
    }

    ~WriteFixture() override
    {
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << "answers the scenario never asked for";
        // The mapping is not held by a member, so it would outlast the fixture and point the next
        // test at a removed folder.
        System::Io::unmapDrive(u'C');
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(pcFolder, ignored);
    }

    // Writes a PC file below drive C: and answers its PC path.
    std::u16string pcFile(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = pcFolder / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        // The host's path is used for writing and the PC's form is returned: "sub/a.bin" gives
        // "C:\sub\a.bin".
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

    // Answers the first row whose name matches exactly, or null. The record is the list's own, so
    // the pointer is good only as long as the list keeps it.
    const views::CDirItem* listed(std::u16string_view name)
    {
        for (const views::CDirItem* record : host.list().rowRecords()) {
            if (record->name == name)
                return record;
        }
        return nullptr;
    }

    // The local static is shared by all fixtures of the process and returned by reference, so the
    // constructor can count it up; the first folder gets 1.
    static int& folderCount()
    {
        static int count = 0;
        return count;
    }

    OperationHost host{HostSetup{.extendedInterface = false, .utilityObject = false, .columns = HostSetup::Columns::basic}};
    ui::HTREEITEM root = nullptr;
    std::filesystem::path pcFolder;
};

} // namespace operations::test
