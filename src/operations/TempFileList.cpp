/*
 * Tracks temporary copies in a vector for their order and a set for quick look-up, which add,
 * discard and DeleteTempFiles keep in step. Files leave the disk singly through discard, or
 * together through DeleteTempFiles or the destructor.
 */
#include "operations/TempFileList.h"

#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/shell/DeleteFile.h"

#include <algorithm>
#include <iterator>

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

bool TempFileList::discard(const std::u16string& path)
{
    if (!known_.contains(path))
        return false;
    // Deleted before it is forgotten, so a failure leaves both containers as they were.
    if (!shell::DeleteFileW(path))
        return false;
    known_.erase(path);
    const auto found = std::find(paths_.rbegin(), paths_.rend(), path);
    // A reverse iterator's base() is one element further on, hence std::next: for b in {a, b, c}
    // it gives b itself.
    paths_.erase(std::next(found).base());
    return true;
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
