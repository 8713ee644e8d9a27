/*
 * Runs the dialog that collects what is needed to write a PC file to the phone: both paths, the
 * attribute choices, the overwrite flag and the date option. While the local file is typed or
 * browsed for, the phone path follows it, keeping its directory and taking the new file name.
 * DoDataExchange moves values between controls and fields, and OnOK closes the dialog only after
 * that exchange and its own checks succeed. The results are then read from the fields, with
 * attributes() and customMoment() combining several of them.
 */
#include "operations/WriteFileDialog.h"

#include "operations/AttributeChoices.h"
#include "operations/CustomDate.h"
#include "operations/TextLimit.h"
#include "operations/WriteFileTemplate.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/shell/FileDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace operations {
namespace {

std::u16string trimmedLeft(const std::u16string& text, std::u16string_view characters)
{
    const std::size_t start = text.find_first_not_of(characters);
    return start == std::u16string::npos ? std::u16string() : text.substr(start);
}

} // namespace

// The clock is read once for the initial values, so date and time start from the same moment even
// when midnight is near. The clock itself is kept for the check in OnOK.
CWriteFileDialog::CWriteFileDialog(desktop::Desktop& desktop, const PcClock& clock)
    : Dialog(desktop, writeFileTemplate()), customDate_(localTimeAt(clock())), customTime_(customDate_), clock_(clock)
{
    onClicked(IDC_DATE_USE_PHONE, [this] { enableCustomDate(false); });
    onClicked(IDC_DATE_USE_PC, [this] { enableCustomDate(false); });
    onClicked(IDC_DATE_CUSTOM, [this] { enableCustomDate(true); });
    onClicked(IDC_BROWSE, [this] { onBrowse(); });
    onChange(IDC_LOCAL_FILE, [this] { onLocalFileChanged(); });
}

ui::SYSTEMTIME CWriteFileDialog::customMoment() const
{
    // The date picker gives the day and the time picker the hour, minute and second; whatever day
    // customTime_ carries is ignored.
    ui::SYSTEMTIME moment = customDate_;
    moment.wHour = customTime_.wHour;
    moment.wMinute = customTime_.wMinute;
    moment.wSecond = customTime_.wSecond;
    moment.wMilliseconds = 0;
    return moment;
}

phone::PhoneFileAttributes CWriteFileDialog::attributes() const
{
    return attributesFromChoices(maskChoice_, bufferingChoice_, cleanUpChoice_);
}

// Joins the directory of the phone path to the name of the local file: "C:\data\a.bin" with
// "/nv/old.bin" gives "/nv/a.bin", and with "old.bin" gives "/a.bin". The result starts with "/".
// Only the local path has its "\" turned into "/". An empty local file leaves the directory with a
// "/" at its end, so a name typed later still lands there.
std::u16string CWriteFileDialog::phonePathFor(const std::u16string& localFile, const std::u16string& phonePath)
{
    std::u16string name = localFile;
    std::replace(name.begin(), name.end(), u'\\', u'/');
    name = trimmedLeft(name, u" /");
    if (const std::size_t slash = name.rfind(u'/'); slash != std::u16string::npos)
        name.erase(0, slash + 1);

    std::u16string directory = trimmedLeft(phonePath, u" /");
    const std::size_t slash = directory.rfind(u'/');
    directory.erase(slash == std::u16string::npos ? 0 : slash);

    return directory.empty() ? u"/" + name : u"/" + directory + u"/" + name;
}

ui::BOOL CWriteFileDialog::OnInitDialog()
{
    // These four start afresh each time the dialog opens; the paths and dateOption_ keep the
    // values they already have.
    maskChoice_ = 0;
    bufferingChoice_ = 1;
    cleanUpChoice_ = 0;
    overwriteAllowed_ = win::TRUE;
    Dialog::OnInitDialog();
    enableCustomDate(false);
    return win::TRUE;
}

void CWriteFileDialog::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_LOCAL_FILE, localFile_);
    exchange.text(IDC_PHONE_PATH, phonePath_);
    // Has to follow the exchange of the phone path, because when reading it measures the text just
    // put into phonePath_.
    limitText(exchange, IDC_PHONE_PATH, phonePath_, maxPhonePath);
    exchange.radio(IDC_MASK_UNRESTRICTED, maskChoice_);
    exchange.radio(IDC_BUFFERING_PROHIBIT, bufferingChoice_);
    exchange.radio(IDC_CLEAN_UP_CLOSE, cleanUpChoice_);
    exchange.check(IDC_OVERWRITE_ALLOWED, overwriteAllowed_);
    exchange.radio(IDC_DATE_USE_PHONE, dateOption_);
    exchange.dateTime(IDC_CUSTOM_DATE, customDate_);
    exchange.dateTime(IDC_CUSTOM_TIME, customTime_);
}

void CWriteFileDialog::OnOK()
{
    if (!UpdateData(win::TRUE))
        return;
    if (localFile_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_LOCAL_FILE);
        return;
    }
    if (phonePath_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_PHONE_PATH);
        return;
    }
    // -1 means that no button of the date group is chosen.
    if (dateOption_ == -1) {
        desktop().messageBox(phone::loadString(phone::IDS_NO_DATE_OPTION), phone::loadString(phone::IDS_APP_TITLE),
            ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return;
    }
    // customPhoneTime_ is written for the custom option only, so it means something only when
    // dateOption_ is dateCustom. A moment that gives no phone time keeps the dialog open.
    if (dateOption_ == dateCustom) {
        const std::optional<std::uint32_t> phoneTime = checkedPhoneTime(*this, IDC_CUSTOM_DATE, customMoment(), clock_);
        if (!phoneTime)
            return;
        customPhoneTime_ = *phoneTime;
    }
    EndDialog(ui::IDOK);
}

void CWriteFileDialog::enableCustomDate(bool enable)
{
    for (const int id : {IDC_CUSTOM_DATE, IDC_CUSTOM_TIME, IDC_CUSTOM_GROUP}) {
        if (ui::DialogControl* control = GetDlgItem(id))
            control->EnableWindow(enable ? win::TRUE : win::FALSE);
    }
}

void CWriteFileDialog::onBrowse()
{
    shell::CFileDialog chooser(desktop(), win::TRUE, {}, {}, shell::OFN_FILEMUSTEXIST | shell::OFN_PATHMUSTEXIST,
        phone::loadString(phone::IDS_ALL_FILES_FILTER), hwnd());
    chooser.setTitle(phone::loadString(phone::IDS_SELECT_FILE_TO_WRITE));
    if (chooser.DoModal() != ui::IDOK)
        return;
    // Only the edit changes: the other controls keep what the person set, read or not. A new text
    // reaches onLocalFileChanged through the edit's own change notice.
    const std::u16string chosen = chooser.GetPathName();
    // Compared before the text is set: choosing the file already named brings no change notice, so
    // the handler is called directly and the phone path still takes the file's name.
    const bool unchanged = GetDlgItemText(IDC_LOCAL_FILE) == chosen;
    SetDlgItemText(IDC_LOCAL_FILE, chosen);
    if (unchanged)
        onLocalFileChanged();
}

void CWriteFileDialog::onLocalFileChanged()
{
    // Only the two edits take part: reading every control would check the phone path's length at each
    // keystroke, and a path grown too long from the local name would stop following it. OK checks it.
    localFile_ = GetDlgItemText(IDC_LOCAL_FILE);
    // Each keystroke replaces just the last part of the path: as "a" grows to "ab", "/nv/a"
    // becomes "/nv/ab".
    phonePath_ = phonePathFor(localFile_, GetDlgItemText(IDC_PHONE_PATH));
    SetDlgItemText(IDC_PHONE_PATH, phonePath_);
}

} // namespace operations
