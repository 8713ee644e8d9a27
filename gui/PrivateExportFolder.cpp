/*
 * Exports a data object's virtual files into a new sub-folder each time and remembers the written
 * paths, so that the destructor can unlink them before the member `folder_` is destroyed.
 */
#include "gui/PrivateExportFolder.h"

#include "System/Io/HostPath.h"

#include <unistd.h>

namespace gui {

PrivateExportFolder::~PrivateExportFolder()
{
    // The sub-folders and the folder go with `folder_`, once they are empty.
    for (const std::string& path : written_)
        ::unlink(path.c_str());
}

VirtualFileExport PrivateExportFolder::exportFiles(com::IDataObject& data)
{
    if (!folder_)
        folder_.emplace();
    const std::u16string subFolder = folder_->isMade() ? folder_->makeSubFolder() : std::u16string();
    const std::optional<std::string> host = subFolder.empty() ? std::nullopt : System::Io::hostPath(subFolder);
    // A folder that was not made gives an empty name, so this one test covers it, a missing
    // sub-folder and a name without a host path.
    if (!host) {
        VirtualFileExport failed;
        failed.descriptorResult = com::E_FAIL;
        return failed;
    }
    VirtualFileExport done = exportVirtualFiles(data, *host);
    for (std::string& path : done.writtenPaths())
        written_.push_back(std::move(path));
    return done;
}

} // namespace gui
