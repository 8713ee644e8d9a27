#include "operations/TempFileList.h"

#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/shell/DeleteFile.h"

namespace operations {

TempFileList::~TempFileList()
{
    for (const std::u16string& path : paths_)
        shell::DeleteFileW(path);
}

void TempFileList::add(const std::u16string& path)
{
    if (!path.empty() && known_.insert(path).second)
        paths_.push_back(path);
}

void TempFileList::DeleteTempFiles(phone::ControlServices& control)
{
    // Taken first, so that whatever the boxes let happen the list ends empty.
    const std::vector<std::u16string> paths = std::move(paths_);
    paths_.clear();
    known_.clear();
    for (const std::u16string& path : paths) {
        if (!shell::DeleteFileW(path)) {
            phone::showMessage(control,
                               phone::formatMessage(phone::loadString(phone::IDS_DELETE_TEMP_FILE_FAILED), {path}),
                               ui::MB_ICONINFORMATION);
        }
    }
}

} // namespace operations
