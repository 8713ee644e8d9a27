#pragma once

#include "platform/ui/Dialog.h"

#include <string>

namespace operations {

// "Copy Item File from Phone" (template 290): the item's phone path and the PC path to copy it to. The
// caller sets the phone path before DoModal and reads both after IDOK.
class CCopyItemFile : public ui::Dialog {
public:
    static constexpr com::UINT maxPhonePath = 57;

    explicit CCopyItemFile(desktop::Desktop& desktop);

    void setPhonePath(std::u16string path) { phonePath_ = std::move(path); }

    const std::u16string& phonePath() const noexcept { return phonePath_; }
    const std::u16string& localPath() const noexcept { return localPath_; }

protected:
    void OnOK() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    void onBrowse();

    std::u16string phonePath_;
    std::u16string localPath_;
};

} // namespace operations
