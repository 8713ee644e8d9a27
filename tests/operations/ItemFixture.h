#pragma once

#include "DirsFixture.h"

#include "System/Io/HostPath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace operations::itemtest {

using dirstest::narrow;

// The directory commands' phone and views, with the phone's directory nv explored and selected, and drive
// C: of the PC mapped to a fresh temporary folder.
class ItemFixture : public dirstest::DirsFixture {
protected:
    ItemFixture()
    {
        pcFolder = std::filesystem::temp_directory_path() /
            ("kiv-items-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount()));
        std::filesystem::create_directories(pcFolder);
        System::Io::mapDrive(u'C', pcFolder.string());
    }
    ~ItemFixture() override
    {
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
        return pcPath(relative);
    }
    static std::u16string pcPath(const std::string& relative)
    {
        std::u16string path = u"C:\\" + Lang::Platform::fromUtf8(relative);
        std::ranges::replace(path, u'/', u'\\');
        return path;
    }
    std::optional<std::string> pcBytes(const std::string& relative)
    {
        std::ifstream in(pcFolder / relative, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void putItem(std::u16string_view path, const std::string& bytes)
    {
        ASSERT_EQ(phoneFiles().putItemFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
            emulator::FsError::None);
    }
    // The bytes of a phone item file, or nothing when there is none.
    std::optional<std::string> phoneItem(std::u16string_view path)
    {
        emulator::FileBytes bytes;
        if (phoneFiles().getItemFile(path, bytes) != emulator::FsError::None || !bytes)
            return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    static int& folderCount()
    {
        static int count = 0;
        return count;
    }

    std::filesystem::path pcFolder;
};

} // namespace operations::itemtest
