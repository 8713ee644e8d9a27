/*
 * Gathers the dialog's choices in one request, hands it to the desktop to show, and keeps the
 * paths that come back. The name getters work from the first of those paths, so they give empty
 * strings until DoModal has returned IDOK.
 */
#include "platform/shell/FileDialog.h"

#include "platform/desktop/Desktop.h"
#include "platform/shell/SplitPath.h"
#include "platform/ui/MessageBox.h"

namespace shell {

CFileDialog::CFileDialog(desktop::Desktop& desktop, win::BOOL openFileDialog, std::u16string defaultExtension,
                         std::u16string fileName, win::DWORD flags, std::u16string filter, win::HWND parent)
    : desktop_(desktop)
{
    request_.kind = openFileDialog ? desktop::FileChooserRequest::Kind::open : desktop::FileChooserRequest::Kind::save;
    request_.owner = parent;
    request_.filter = std::move(filter);
    request_.defaultExtension = std::move(defaultExtension);
    request_.initialName = std::move(fileName);
    request_.flags = flags;
}

int CFileDialog::DoModal()
{
    // Cleared first, so a cancel after an earlier IDOK leaves no old paths behind.
    paths_.clear();
    desktop::FileChooserResult chosen = desktop_.chooseFile(request_);
    if (!chosen || chosen->empty())
        return ui::IDCANCEL;
    paths_ = std::move(*chosen);
    return ui::IDOK;
}

std::u16string CFileDialog::GetPathName() const
{
    return paths_.empty() ? std::u16string() : paths_.front();
}

std::u16string CFileDialog::GetFileName() const
{
    const SplitPath parts = _wsplitpath(GetPathName());
    return parts.fname + parts.ext;
}

std::u16string CFileDialog::GetFileExt() const
{
    const std::u16string ext = _wsplitpath(GetPathName()).ext;
    // The extension comes with its dot, so ".txt" gives "txt"; substr(1) on an empty one would
    // throw.
    return ext.empty() ? ext : ext.substr(1);
}

} // namespace shell
