/*
 * Keeps data sets and scratch folders under one root, which is either given and kept or temporary
 * and removed by the destructor. A marker file beside each data set tells whether it was completed
 * and can be used again.
 */
#include "bench/support/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

std::filesystem::path makeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the X characters, so `pattern` must be writable and
    // afterwards holds the new folder's path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder in " + std::filesystem::temp_directory_path().string());
    return pattern;
}

} // namespace

DataFolder::DataFolder(const std::optional<std::filesystem::path>& given)
    : path_(given ? std::filesystem::absolute(*given) : makeTemporaryFolder()), temporary_(!given)
{
    std::filesystem::create_directories(path_);
}

DataFolder::~DataFolder()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (temporary_)
        std::filesystem::remove_all(path_, ignored);
    else
        std::filesystem::remove_all(path_ / "scratch", ignored);
}

std::filesystem::path DataFolder::dataSet(const std::string& name,
                                          const std::function<void(const std::filesystem::path&)>& make)
{
    const std::filesystem::path folder = path_ / name;
    const std::filesystem::path complete = path_ / (name + ".complete");
    if (std::filesystem::exists(complete) && std::filesystem::is_directory(folder))
        return folder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    make(folder);
    // Written last, so that a first attempt that throws in make() leaves no marker and the next
    // call starts again.
    std::ofstream(complete) << "made by kiv-bench\n";
    return folder;
}

std::filesystem::path DataFolder::scratch(const std::string& name)
{
    const std::filesystem::path folder = path_ / "scratch" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace bench
