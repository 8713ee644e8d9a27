#pragma once

#include "gui/VirtualFileExport.h"
#include "platform/shell/PrivateFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace gui {

// Where the window makes real files of a data object's virtual files for a program that can only take
// files that exist (a `text/uri-list` drop target, a paste). Each export gets a sub-folder of its own, so
// two drags of files with the same name never meet. The folder is private (0700, under a fresh name) and
// made on first use; everything written here is deleted when this object goes, and nothing else: the
// owner keeps it until the last program that was handed the files has finished with them.
class PrivateExportFolder {
public:
    PrivateExportFolder() = default;
    ~PrivateExportFolder();
    PrivateExportFolder(const PrivateExportFolder&) = delete;
    PrivateExportFolder& operator=(const PrivateExportFolder&) = delete;

    // Writes the files into a new sub-folder. descriptorResult is E_FAIL when no folder could be made.
    VirtualFileExport exportFiles(com::IDataObject& data);

private:
    std::optional<shell::PrivateFolder> folder_;
    std::vector<std::string> written_; // host paths
};

} // namespace gui
