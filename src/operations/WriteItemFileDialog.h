#pragma once

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

namespace operations {

// "Copy Item File to Phone from PC" (template 291): the PC files chosen through Browse..., the phone
// directory ("/" + directory + "/") and overwrite. The caller sets the phone path before DoModal and reads
// the chosen files after IDOK.
class CWriteItemFileDialog : public ui::Dialog {
public:
    static constexpr com::UINT maxPhonePath = 57;

    explicit CWriteItemFileDialog(desktop::Desktop& desktop);

    void setPhonePath(std::u16string path) { phonePath_ = std::move(path); }

    const std::u16string& localFiles() const noexcept { return localFiles_; }
    const std::u16string& phonePath() const noexcept { return phonePath_; }
    win::BOOL overwriteAllowed() const noexcept { return overwriteAllowed_; }
    // Every PC file chosen through Browse..., in the chooser's order; each browse adds to the list as it
    // adds to the local-files text, so that what is copied is what the text shows.
    const std::vector<std::u16string>& chosenFiles() const noexcept { return chosenFiles_; }

    // The phone path that the dialog keeps: the directory part of `path` between slashes, or "/".
    static std::u16string directoryOf(const std::u16string& path);

protected:
    ui::BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    void onBrowse();

    std::u16string localFiles_;
    std::u16string phonePath_;
    win::BOOL overwriteAllowed_ = win::FALSE;
    std::vector<std::u16string> chosenFiles_;
};

} // namespace operations
