#pragma once

#include "platform/ui/Dialog.h"

#include <string>

namespace operations {

// "Create Directory" (template 134): the phone directory path to create. The caller sets the path before
// DoModal and reads it after IDOK. The edit opens with the focus and the caret after the last character,
// so that a person types on after the suggested directory.
class CCreateDirDialog : public ui::Dialog {
public:
    // The path holds at most this many characters.
    static constexpr com::UINT maxPath = 57;

    explicit CCreateDirDialog(desktop::Desktop& desktop);

    void setPath(std::u16string path) { path_ = std::move(path); }
    const std::u16string& path() const noexcept { return path_; }

protected:
    ui::BOOL OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    std::u16string path_;
};

} // namespace operations
