#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace bench {

// Where the data sets live: a folder given by the person (kept, and its complete sets used again) or a
// temporary one removed at the end.
class DataFolder {
public:
    explicit DataFolder(const std::optional<std::filesystem::path>& given);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

    // The folder of one data set, made by `make` (given the empty folder) unless a complete one is there
    // already. A set that was not completed is made again from scratch.
    std::filesystem::path dataSet(const std::string& name, const std::function<void(const std::filesystem::path&)>& make);

    // A scratch folder for one measurement's output, empty when it is returned.
    std::filesystem::path scratch(const std::string& name);

private:
    std::filesystem::path path_;
    bool temporary_;
};

} // namespace bench
