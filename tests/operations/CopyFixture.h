#pragma once

#include "OperationHost.h"

#include "emulator/PhoneEmulator.h"
#include "operations/CopyFromPhone.h"
#include "operations/OperationServices.h"
#include "operations/RememberedDirectory.h"
#include "phone/IPhoneDevice.h"
#include "phone/PhoneDeviceCalls.h"
#include "platform/com/Apartment.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ListView.h"
#include "platform/win/Cursor.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"
#include "System/Io/HostPath.h"
#include "text/Utf8.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace operations::copytest {

inline std::string narrow(std::u16string_view text) { return Lang::Platform::toUtf8(text); }

inline std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

using CopyHost = testhost::OperationHost;

// A host path as the PC writes it: on drive Z:, the host's root.
inline std::u16string pcPathOf(const std::filesystem::path& hostPath)
{
    std::u16string text = u"Z:" + Lang::Platform::fromUtf8(hostPath.string());
    for (char16_t& unit : text) {
        if (unit == u'/')
            unit = u'\\';
    }
    return text;
}

// A host folder made fresh for a test and removed after it.
class HostFolder {
public:
    explicit HostFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~HostFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::u16string pcPath() const { return pcPathOf(path_); }

private:
    std::filesystem::path path_;
};

// The phone holds nv with data.bin, a.txt, b.txt, c.txt, empty.bin, the item file item.dat, the directory
// sub (with inner.txt) and two links, tosub (to nv/sub) and tofile (to nv/a.txt); the tree is explored with nv selected. The
// PC's drive C: is a fresh folder, and so is its temporary folder.
class CopyFixture : public ::testing::Test {
protected:
    CopyFixture() : drive("kiv-copy-c"), temp("kiv-copy-tmp")
    {
        if (const char* old = std::getenv("TMPDIR"))
            savedTmpDir_ = old;
        ::setenv("TMPDIR", temp.path().c_str(), 1);
        System::Io::mapDrive(u'C', drive.path().string());
        RememberedDirectory::module().forget();

        auto& fs = host.phone.fileSystem();
        EXPECT_EQ(fs.makeDirectory(u"nv"), emulator::FsError::None);
        EXPECT_EQ(fs.makeDirectory(u"nv/sub"), emulator::FsError::None);
        putPhoneFile(u"nv/data.bin", std::string_view("data bytes\0\x01\xff", 13));
        putPhoneFile(u"nv/a.txt", "alpha");
        putPhoneFile(u"nv/b.txt", "bravo");
        putPhoneFile(u"nv/c.txt", "charlie");
        putPhoneFile(u"nv/empty.bin", "");
        putPhoneFile(u"nv/sub/inner.txt", "inner");
        EXPECT_EQ(fs.createLink(u"nv/sub", u"nv/tosub"), emulator::FsError::None);
        EXPECT_EQ(fs.createLink(u"nv/a.txt", u"nv/tofile"), emulator::FsError::None);
        EXPECT_EQ(fs.putItemFile(u"nv/item.dat", bytes("item")), emulator::FsError::None);

        root = host.tree().InsertItem(u"/", views::images::kDirectory, views::images::kOpenDirectory);
        EXPECT_TRUE(host.tree().fillDirectory(u"", root));
        host.tree().selectDirectory(u"nv");
        host.phone.callLog().clear();
        host.debugMessages.clear();
    }

    ~CopyFixture() override
    {
        EXPECT_EQ(host.scripted().pendingAnswers(), 0u) << "answers the scenario never asked for";
        System::Io::unmapDrive(u'C');
        if (savedTmpDir_)
            ::setenv("TMPDIR", savedTmpDir_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        RememberedDirectory::module().forget();
    }

    void putPhoneFile(std::u16string_view path, std::string_view content)
    {
        EXPECT_EQ(host.phone.fileSystem().writeFile(path, true, 0x000100FF, bytes(content)), emulator::FsError::None);
    }

    // Selects exactly the rows of these names, in whatever order the list has them.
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

    // The bytes of a host file, or nothing when there is none.
    static std::optional<std::string> hostFile(const std::filesystem::path& path)
    {
        if (!std::filesystem::is_regular_file(path))
            return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    std::optional<std::string> pcFile(const std::string& relative) const { return hostFile(drive.path() / relative); }
    // The folder the copier made for its temporary copies in the PC's temporary directory; it is
    // expected to be the only one there.
    std::filesystem::path privateFolder() const
    {
        std::vector<std::filesystem::path> made;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            if (entry.is_directory() && !entry.is_symlink() && entry.path().filename().string().starts_with("kiv-"))
                made.push_back(entry.path());
        }
        EXPECT_EQ(made.size(), 1u) << "private temporary folders in " << temp.path();
        return made.empty() ? temp.path() / "(none)" : made.front();
    }
    // A temporary copy's bytes, by its path below the private folder.
    std::optional<std::string> tempFile(const std::string& relative) const { return hostFile(privateFolder() / relative); }

    void writePcFile(const std::string& relative, const std::string& content) const
    {
        std::filesystem::create_directories((drive.path() / relative).parent_path());
        std::ofstream(drive.path() / relative, std::ios::binary) << content;
    }

    // The names in a host folder, sorted, separated by spaces.
    static std::string listing(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }

    std::vector<std::string> phoneCalls(std::string_view method) { return host.phone.callLog().calls(method); }

    // The record's lines of one kind.
    std::vector<std::u16string> shownOf(desktop::Shown::Kind kind)
    {
        std::vector<std::u16string> lines;
        for (const desktop::Shown& shown : host.scripted().shown()) {
            if (shown.kind == kind)
                lines.push_back(shown.describe());
        }
        return lines;
    }

    com::Apartment apartment; // the worker runner marshals from this thread's apartment
    HostFolder drive;
    HostFolder temp;
    CopyHost host;
    CopyFromPhone copy{host};
    ui::HTREEITEM root = nullptr;

private:
    std::optional<std::string> savedTmpDir_;
};

} // namespace operations::copytest
