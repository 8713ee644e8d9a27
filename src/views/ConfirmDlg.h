#pragma once

#include "platform/ui/Dialog.h"

#include <string>

namespace views {

// The overwrite question (template 285): "<name> already exists. Do you want to replace it?" with the
// check box "Always overwrite. Don't ask me again". DoModal answers IDOK for YES and IDCANCEL for NO,
// Escape or the close box; only YES reads the check box back.
class CConfirmDlg : public ui::Dialog {
public:
    explicit CConfirmDlg(desktop::Desktop& desktop);

    void SetFile(const std::u16string& name);
    const std::u16string& message() const noexcept { return message_; }
    win::BOOL alwaysOverwrite() const noexcept { return alwaysOverwrite_; }
    void setAlwaysOverwrite(win::BOOL always) noexcept { alwaysOverwrite_ = always; }

protected:
    ui::BOOL OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    std::u16string message_;
    win::BOOL alwaysOverwrite_ = win::FALSE;
};

} // namespace views
