#pragma once

#include "EmulatorFixture.h"

#include "emulator/PhonePath.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace emulator::test {

namespace fs = std::filesystem;

inline std::map<std::u16string, EntryInfo> everything(PhoneFileSystemModel& model)
{
    std::map<std::u16string, EntryInfo> entries;
    std::vector<std::u16string> paths;
    model.forEachEntry([&](const NameList& path, const PhoneEntry&) { paths.push_back(PhonePath::join(path)); });
    for (const std::u16string& path : paths)
        entries.emplace(path, *model.entry(path));
    return entries;
}

inline std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The names in a host folder, links not followed.
inline std::vector<std::string> hostNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh host folder for the phone to be mounted from, removed afterwards.
class HostFolderTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        base = fs::temp_directory_path() / ("kiv-mount-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        folder = base / "phone";
        fs::create_directories(folder);
    }

    void TearDown() override { fs::remove_all(base); }

    fs::path base;   // holds the folder and whatever a test keeps beside it
    fs::path folder; // the phone's
};

} // namespace emulator::test
