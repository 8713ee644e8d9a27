#pragma once

#include "platform/desktop/FileChooserRequest.h"
#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace shell {

using desktop::OFN_ALLOWMULTISELECT;
using desktop::OFN_FILEMUSTEXIST;
using desktop::OFN_HIDEREADONLY;
using desktop::OFN_OVERWRITEPROMPT;
using desktop::OFN_PATHMUSTEXIST;

// The common save or open dialog, as the class library offers it: made with its choices, shown with
// DoModal, and read afterwards. The filter is written "Description|patterns|...|" with a final "|".
class CFileDialog {
public:
    CFileDialog(desktop::Desktop& desktop, win::BOOL openFileDialog, std::u16string defaultExtension = {},
                std::u16string fileName = {}, win::DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                std::u16string filter = {}, win::HWND parent = nullptr);

    // The title bar's text; empty for the dialog's own.
    void setTitle(std::u16string title) { request_.title = std::move(title); }
    void setInitialDirectory(std::u16string directory) { request_.initialDirectory = std::move(directory); }
    const desktop::FileChooserRequest& request() const noexcept { return request_; }

    // IDOK with the paths chosen, or IDCANCEL.
    int DoModal();

    // The first path chosen; empty before DoModal answered IDOK.
    std::u16string GetPathName() const;
    // Its name with the extension, and the extension without its dot.
    std::u16string GetFileName() const;
    std::u16string GetFileExt() const;
    // Every path chosen, in the order the person chose them.
    const std::vector<std::u16string>& paths() const noexcept { return paths_; }

private:
    desktop::Desktop& desktop_;
    desktop::FileChooserRequest request_;
    std::vector<std::u16string> paths_;
};

} // namespace shell
