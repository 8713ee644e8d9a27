#pragma once

#include "dragdrop/CancellableContentsFetch.h"

#include "dragdrop/CDataReqAnswers.h"
#include "dragdrop/CFileEntry.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileUtility.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"

#include <string_view>

namespace ui {
class COleDataSource;
}

namespace dragdrop {

class DropServices;

// The control's drag source for its whole life: the files of the current drag and the phone interfaces
// through which the delayed formats are answered (the utility when there is one, else the file system).
class CDragEx {
public:
    CDragEx() = default;
    virtual ~CDragEx() = default;
    CDragEx(const CDragEx&) = delete;
    CDragEx& operator=(const CDragEx&) = delete;

    // The current file system and utility; either may be null. The control hands them over at start-up,
    // whenever its current set changes, and null ones when it lets the phone go.
    void SetInterfaces(com::ComPtr<phone::IPhoneFileSystem> fileSystem, com::ComPtr<phone::IPhoneFileUtility> utility);
    const com::ComPtr<phone::IPhoneFileSystem>& fileSystem() const noexcept { return fileSystem_; }
    const com::ComPtr<phone::IPhoneFileUtility>& utility() const noexcept { return utility_; }

    // With OptionMask bit 0x2000 the contents of the dragged files are fetched under a wait dialog with a
    // Cancel button; `control` opens it and is asked for the bit. Null (the default) fetches as before.
    void SetServices(DropServices* control) noexcept { services_ = control; }

    void ClearFiles() noexcept
    {
        files_.clear();
        cancel_ = {};
    }
    void AddFile(std::u16string_view path, std::optional<std::int64_t> modified = std::nullopt)
    {
        files_.emplace_back(path, modified);
    }
    const CFileEntries& files() const noexcept { return files_; }

    // Offers every answerer's format to the data source, rendered on demand.
    void PrepareDataSource(ui::COleDataSource& dataSource) const;

    // Answers one delayed request into `medium`; true when it succeeded.
    bool Answer(const com::FORMATETC* request, com::STGMEDIUM* medium);
    // The same, with the HRESULT of the answer.
    [[nodiscard]] com::HRESULT Dispatch(const com::FORMATETC* request, com::STGMEDIUM* medium);

private:
    CDataReqAnswers answers_;
    CFileEntries files_;
    com::ComPtr<phone::IPhoneFileSystem> fileSystem_;
    com::ComPtr<phone::IPhoneFileUtility> utility_;
    DropServices* services_ = nullptr;
    DragCancelState cancel_;
};

} // namespace dragdrop
