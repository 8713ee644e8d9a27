#pragma once

#include "operations/PhoneTime.h"
#include "phone/PhoneFileAttributes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SystemTime.h"

#include <cstdint>
#include <string>

namespace operations {

// "Write File to Phone" (template 135): the PC file, the phone path, overwrite, the three attribute
// choices and the date option. The caller sets the phone path and the date option before DoModal and
// reads the fields after IDOK.
class CWriteFileDialog : public ui::Dialog {
public:
    // The phone path holds at most this many characters.
    static constexpr com::UINT maxPhonePath = 57;

    // Date options: the radio index in the "Change Date Options" group.
    static constexpr int dateUsePhone = 0;
    static constexpr int dateUsePc = 1;
    static constexpr int dateCustom = 2;

    // The custom date and time start at the clock's present moment.
    explicit CWriteFileDialog(desktop::Desktop& desktop, const PcClock& clock = systemClock());

    void setPhonePath(std::u16string path) { phonePath_ = std::move(path); }
    void setDateOption(int option) { dateOption_ = option; }

    const std::u16string& localFile() const noexcept { return localFile_; }
    const std::u16string& phonePath() const noexcept { return phonePath_; }
    win::BOOL overwriteAllowed() const noexcept { return overwriteAllowed_; }
    int dateOption() const noexcept { return dateOption_; }
    const ui::SYSTEMTIME& customDate() const noexcept { return customDate_; }
    const ui::SYSTEMTIME& customTime() const noexcept { return customTime_; }
    // The moment of the custom choice: the custom date's year, month and day with the custom time's hour,
    // minute and second.
    ui::SYSTEMTIME customMoment() const;
    // After IDOK with the custom choice: the phone time of its moment, which OK made sure the phone holds.
    std::uint32_t customPhoneTime() const noexcept { return customPhoneTime_; }
    phone::PhoneFileAttributes attributes() const;

    // The phone path that follows a local file: the phone path's directory with the local file's name.
    static std::u16string phonePathFor(const std::u16string& localFile, const std::u16string& phonePath);

protected:
    ui::BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    void enableCustomDate(bool enable);
    void onBrowse();
    void onLocalFileChanged();

    std::u16string localFile_;
    std::u16string phonePath_;
    int maskChoice_ = -1;
    int bufferingChoice_ = -1;
    int cleanUpChoice_ = -1;
    win::BOOL overwriteAllowed_ = win::FALSE;
    int dateOption_ = -1;
    ui::SYSTEMTIME customDate_;
    ui::SYSTEMTIME customTime_;
    std::uint32_t customPhoneTime_ = 0;
    PcClock clock_;
};

} // namespace operations
