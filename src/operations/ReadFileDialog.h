#pragma once

#include "platform/ui/Dialog.h"
#include "views/ConfirmForRestDlg.h"

#include <string>

namespace operations {

class ConflictAnswers;

// "Copy File from Phone" (template 136): where on the PC a phone file goes. The caller sets the phone
// file, the local path and the always-overwrite flag before DoModal and reads the local path and the flag
// after IDOK. OK asks before an existing file is replaced, unless the path is the one Browse... chose,
// unedited (its chooser asked already), or the person said to always overwrite.
class CReadFileDialog : public ui::Dialog {
public:
    explicit CReadFileDialog(desktop::Desktop& desktop);

    void setPhoneFile(std::u16string path) { phoneFile_ = std::move(path); }
    void setLocalPath(std::u16string path) { localPath_ = std::move(path); }
    void setAlwaysOverwrite(win::BOOL always) { alwaysOverwrite_ = always; }
    // The command's own answers, which then ask in place of the always-overwrite flag; `incoming` is the
    // phone file's size and date. Null: the control's own question.
    void setConflictAnswers(ConflictAnswers* answers, const views::CConfirmForRestDlg::FileFacts& incoming)
    {
        conflicts_ = answers;
        incoming_ = incoming;
    }

    const std::u16string& phoneFile() const noexcept { return phoneFile_; }
    const std::u16string& localPath() const noexcept { return localPath_; }
    win::BOOL alwaysOverwrite() const noexcept { return alwaysOverwrite_; }
    win::BOOL browsed() const noexcept { return browsed_; }

protected:
    ui::BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    void onBrowse();
    void onLocalPathChanged();
    // Whether something is at the local path that the PC would read as a file.
    bool destinationExists() const;

    std::u16string localPath_;
    std::u16string phoneFile_;
    win::BOOL alwaysOverwrite_ = win::FALSE;
    win::BOOL browsed_ = win::FALSE;
    std::u16string browsedPath_; // the chooser's answer, while browsed_ holds
    ConflictAnswers* conflicts_ = nullptr;
    views::CConfirmForRestDlg::FileFacts incoming_;
};

} // namespace operations
