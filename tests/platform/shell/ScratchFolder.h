/*
 * Gives a test a real folder on the host and maps it as drive C: for as long as the object lives.
 * Tests prepare and inspect files by their plain names on the host, while the code under test
 * reaches the same files through C: paths. Every object takes the letter C, so two alive at once
 * would compete for it.
 */
#pragma once

#include "System/Io/HostPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace shell::test {

// A fresh host folder that the PC sees as drive C:, gone with the object.
class ScratchFolder {
public:
    // The process id keeps test processes that run side by side apart, as in "kiv-delete-1234".
    // Remains under the same name are cleared first, so the folder starts empty.
    explicit ScratchFolder(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        System::Io::mapDrive(u'C', root_.string());
    }
    // The drive is unmapped before its folder is deleted, so C: never leads to a folder that is
    // gone.
    ~ScratchFolder()
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(root_);
    }
    // A copy would unmap C: and delete the folder while the other object still used them.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    // A missing file reads as "", just like an empty one; use listing() to tell the two apart.
    std::string read(const std::string& name) const
    {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The names in the folder, sorted.
    std::string listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no particular order, so without the sort the text
        // could not be compared.
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }

private:
    std::filesystem::path root_;
};

} // namespace shell::test
