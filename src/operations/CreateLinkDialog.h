#pragma once

#include "platform/ui/Dialog.h"

#include <string>

namespace operations {

// "Create Symbolic Link" (template 286): the new link's path and the existing path it is to point to. The
// caller sets both before DoModal and reads them after IDOK.
class CCreateLinkDialog : public ui::Dialog {
public:
    // Each path holds at most this many characters.
    static constexpr com::UINT maxPath = 57;

    explicit CCreateLinkDialog(desktop::Desktop& desktop);

    void setLinkPath(std::u16string path) { linkPath_ = std::move(path); }
    void setExistingPath(std::u16string path) { existingPath_ = std::move(path); }
    const std::u16string& linkPath() const noexcept { return linkPath_; }
    const std::u16string& existingPath() const noexcept { return existingPath_; }

protected:
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    std::u16string linkPath_;
    std::u16string existingPath_;
};

} // namespace operations
