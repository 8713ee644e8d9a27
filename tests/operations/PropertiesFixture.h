#pragma once

#include "OperationHost.h"

#include "WriteFixture.h"

#include "emulator/PhoneEmulator.h"
#include "operations/OperationServices.h"
#include "operations/Properties.h"
#include "phone/FailureReport.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/StringTable.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ListView.h"
#include "platform/win/Cursor.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

namespace operations::test {

using testhost::HostSetup;
using PropertiesHost = testhost::OperationHost;

enum class FileSystemKind { extended, notExtended };

// The phone's times of the entries, in UTC (the fixture's zone).
inline constexpr std::uint32_t kPhoneDate = 1'389'355'200;    // 2024-01-15 12:00:00 as a phone time
inline constexpr std::uint32_t kAccessed = 1'700'000'000;     // 2023-11-14 22:13:20, from 1970
inline constexpr std::uint32_t kModified = 1'690'000'000;     // 2023-07-22 04:26:40
inline constexpr std::uint32_t kStatusChange = 1'680'000'000; // 2023-03-28 10:40:00
inline constexpr std::int64_t kNow = 1'710'000'000;           // 2024-03-09 16:00:00, the PC's clock

// The phone holds nv with a.txt (unrestricted, buffering allowed, close), b.bin (permanent, buffering
// prohibited, truncate), the directory sub and the link tofile (to nv/a.txt); the test explores it as an
// extended file system or not, in UTC, with the PC's clock at kNow.
class PropertiesFixture : public ::testing::Test {
protected:
    PropertiesFixture()
    {
        auto& fs = host.phone.fileSystem();
        EXPECT_EQ(fs.makeDirectory(u"nv"), emulator::FsError::None);
        EXPECT_EQ(fs.makeDirectory(u"nv/sub"), emulator::FsError::None);
        addFile(u"nv/a.txt", 0x000100FF, "alpha");
        addFile(u"nv/b.bin", 0x0200007F, "bravo bytes");
        emulator::NewEntry link{emulator::EntryKind::Link, metadata(0x000100FF), {}, u"nv/a.txt"};
        EXPECT_EQ(fs.add(u"nv/tofile", link), emulator::FsError::None);
    }

    ~PropertiesFixture() override
    {
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << "answers the scenario never asked for";
    }

    void explore(FileSystemKind kind)
    {
        emulator::PhoneOptions options = host.phone.options();
        options.primary.extended = kind == FileSystemKind::extended;
        host.phone.setOptions(options);
        host.list().setupColumns(kind == FileSystemKind::extended);
        const ui::HTREEITEM root = host.tree().InsertItem(u"/", views::images::kDirectory, views::images::kOpenDirectory);
        EXPECT_TRUE(host.tree().fillDirectory(u"", root));
        host.tree().selectDirectory(u"nv");
        host.phone.callLog().clear();
        host.debugMessages.clear();
    }

    bool properties() { return Properties(host, [this] { return now; }); }

    // Selects exactly the rows of these names.
    void select(std::initializer_list<std::u16string_view> names)
    {
        views::CKIVListCtrl& list = host.list();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const views::CDirItem* record = list.recordAt(row);
            bool wanted = false;
            for (std::u16string_view name : names)
                wanted = wanted || (record && record->name == name);
            list.SetItemState(row, wanted ? ui::LVIS_SELECTED : 0, ui::LVIS_SELECTED);
        }
        ASSERT_EQ(list.GetSelectedCount(), names.size());
    }

    int rowOf(std::u16string_view name)
    {
        for (int row = 0; row < host.list().GetItemCount(); ++row) {
            if (const views::CDirItem* record = host.list().recordAt(row); record && record->name == name)
                return row;
        }
        ADD_FAILURE() << "no row " << narrow(name);
        return -1;
    }
    views::CDirItem& record(std::u16string_view name) { return *host.list().recordAt(rowOf(name)); }
    std::string rowText(std::u16string_view name, int column)
    {
        return narrow(host.list().GetItemText(rowOf(name), column));
    }

    std::string calls()
    {
        std::string text;
        for (const std::string& call : host.phone.callLog().calls())
            text += call + "\n";
        return text;
    }

    // The first line of every entry shown; the sheets and dialogs without their controls, windows without
    // their place.
    std::string headlines()
    {
        std::string text;
        for (const desktop::Shown& shown : host.scripted().shown()) {
            std::u16string line = shown.describe();
            if (const std::size_t end = line.find(u" at "); shown.kind == desktop::Shown::Kind::windowCreated)
                line.erase(end);
            line.erase(std::min(line.find(u'\n'), line.size()));
            text += narrow(line) + "\n";
        }
        return text;
    }

    // The last property sheet shown, its pickers' values (which start at the real present) left out.
    std::string lastSheet()
    {
        for (auto shown = host.scripted().shown().rbegin(); shown != host.scripted().shown().rend(); ++shown) {
            if (shown->kind == desktop::Shown::Kind::propertySheet) {
                static const std::regex pickerValue("date-time (time|date) [0-9:-]+");
                return std::regex_replace(narrow(shown->describe()), pickerValue, "date-time $1");
            }
        }
        ADD_FAILURE() << "no property sheet shown";
        return {};
    }

    // A file with the fixture's times, before the test explores.
    void addFile(std::u16string_view path, std::uint32_t attributes, std::string_view content)
    {
        emulator::NewEntry file{emulator::EntryKind::File, metadata(attributes), {content.begin(), content.end()}, {}};
        EXPECT_EQ(host.phone.fileSystem().add(path, file), emulator::FsError::None);
    }

    TimeZoneScope zone{"UTC0"};
    std::int64_t now = kNow;
    PropertiesHost host{HostSetup{.columns = HostSetup::Columns::none}};

private:
    static emulator::EntryMetadata metadata(std::uint32_t attributes)
    {
        emulator::EntryMetadata data;
        data.attributes = attributes;
        data.phoneTime = kPhoneDate;
        data.accessTime = kAccessed;
        data.modificationTime = kModified;
        data.statusChangeTime = kStatusChange;
        return data;
    }
};

} // namespace operations::test
