#pragma once

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <optional>
#include <string>

namespace views {

// The overwrite question of a command whose answer may hold for the rest of it (template 295): names both
// files with their sizes and dates, and offers YES, NO and "Only if newer" (greyed when the dates cannot be
// compared) with the tick "Do the same for the rest of this command". DoModal answers IDOK for YES,
// IDC_ONLY_IF_NEWER, or IDCANCEL for NO, Escape or the close box; the tick is read back with each button.
class CConfirmForRestDlg : public ui::Dialog {
public:
    // A file's size in bytes and its modification time (seconds since 1970 UTC), when known.
    struct FileFacts {
        std::uint64_t size = 0;
        std::optional<std::int64_t> modified;
    };

    CConfirmForRestDlg(desktop::Desktop& desktop, const std::u16string& path, const FileFacts& existing,
                       const FileFacts& incoming, bool newerChoice);

    const std::u16string& message() const noexcept { return message_; }
    bool forRest() const noexcept { return forRest_ != win::FALSE; }

protected:
    ui::BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    std::u16string message_;
    bool newerChoice_;
    win::BOOL forRest_ = win::FALSE;
};

} // namespace views
