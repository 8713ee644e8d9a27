/*
 * Builds two dialog templates and a dialog class that logs the notifications it hears.
 * SampleDialog's public fields fill its controls and are read back through DoDataExchange, while
 * handlers registered in the constructor react to edits and clicks in between. OnOK reads the
 * controls, checks the fields, may ask a nested question, and ends the dialog only when all of
 * that has passed.
 */
#pragma once

#include "platform/desktop/Desktop.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

#include <string>
#include <vector>

namespace uitest {

// Inline, so that several sources can include this header. A unit from 0x80 up turns into '?'.
inline std::string narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A question with two buttons, for dialogs that ask before they end.
inline ui::DialogTemplate questionTemplate()
{
    using namespace ui;
    // Yes and No carry the ids IDOK and IDCANCEL, which is what OnOK compares the answer with.
    return {901, u"Sure?", dialogRect(0, 0, 120, 40), WS_POPUP | WS_CAPTION | DS_MODALFRAME, {},
            {{ControlClass::staticControl, 40, dialogRect(7, 7, 100, 8), u"Write the file?"},
             {ControlClass::button, IDOK, dialogRect(7, 20, 40, 14), u"&Yes", BS_DEFPUSHBUTTON | WS_TABSTOP},
             {ControlClass::button, IDCANCEL, dialogRect(60, 20, 40, 14), u"&No", BS_PUSHBUTTON | WS_TABSTOP}}};
}

// The shape of the explorer's larger dialogs: labelled edits whose changes feed each other, a radio group
// that enables two pickers, a check box, and an OK that can refuse.
inline ui::DialogTemplate sampleTemplate()
{
    using namespace ui;
    // The radio group runs from 20 to 22, because the next WS_GROUP is on 23. Edit 13 has the
    // limit of 57 that its group box announces.
    return {900,
            u"Write Sample",
            dialogRect(10, 20, 200, 120),
            WS_POPUP | WS_CAPTION | DS_MODALFRAME,
            {},
            {{ControlClass::staticControl, 10, dialogRect(7, 7, 60, 8), u"&Local file:"},
             {ControlClass::edit, 11, dialogRect(70, 5, 120, 12), {}, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
             {ControlClass::button, 12, dialogRect(7, 20, 186, 24), u"Phone path (57 chars max)", BS_GROUPBOX},
             {ControlClass::edit, 13, dialogRect(12, 28, 170, 12), {}, ES_AUTOHSCROLL | WS_TABSTOP, true, true, 57},
             {ControlClass::button, 20, dialogRect(7, 50, 60, 10), u"Use &Phone", BS_AUTORADIOBUTTON | WS_GROUP},
             {ControlClass::button, 21, dialogRect(7, 62, 60, 10), u"Use P&C", BS_AUTORADIOBUTTON},
             {ControlClass::button, 22, dialogRect(7, 74, 10, 10), {}, BS_AUTORADIOBUTTON},
             {ControlClass::dateTimePicker, 23, dialogRect(20, 74, 60, 12), {}, DTS_SHORTDATEFORMAT | WS_GROUP},
             {ControlClass::dateTimePicker, 24, dialogRect(90, 74, 60, 12), {}, DTS_TIMEFORMAT},
             {ControlClass::button, 30, dialogRect(7, 90, 90, 10), u"&Overwrite Allowed", BS_AUTOCHECKBOX | WS_GROUP},
             {ControlClass::button, IDOK, dialogRect(90, 100, 50, 14), u"OK", BS_DEFPUSHBUTTON | WS_GROUP},
             {ControlClass::button, IDCANCEL, dialogRect(143, 100, 50, 14), u"Cancel", BS_PUSHBUTTON}}};
}

class SampleDialog : public ui::Dialog {
public:
    explicit SampleDialog(desktop::Desktop& desktop) : Dialog(desktop, sampleTemplate())
    {
        // Typing "a.txt" into 11 puts "/a.txt" into 13. The handler of 13 does not write back to
        // 11, so the two cannot chase each other.
        onChange(11, [this] {
            log.push_back("change 11 " + narrow(GetDlgItemText(11)));
            SetDlgItemText(13, u"/" + GetDlgItemText(11));
        });
        onChange(13, [this] { log.push_back("change 13 " + narrow(GetDlgItemText(13))); });
        onClicked(20, [this] { enablePickers(false); });
        onClicked(21, [this] { enablePickers(false); });
        onClicked(22, [this] { enablePickers(true); });
        onClicked(30, [this] { log.push_back("clicked 30"); });
    }

    std::u16string localFile;
    std::u16string phonePath = u"/";
    // Counted from 0 within the group that starts at 20, so 1 is button 21.
    int dateOption = 1;
    win::BOOL overwrite = win::TRUE;
    // The members are year, month, day of week, day, then the time: 7 January 2024, 9:30.
    ui::SYSTEMTIME date{2024, 1, 0, 7, 9, 30, 0, 0};
    ui::SYSTEMTIME time{2000, 1, 0, 1, 12, 0, 0, 0};
    bool confirmOnOk = false;
    std::vector<std::string> log;

protected:
    ui::BOOL OnInitDialog() override
    {
        log.push_back("init");
        Dialog::OnInitDialog();
        // Fits the default dateOption of 1, as button 21 disables the pickers too.
        enablePickers(false);
        return win::TRUE;
    }

    void DoDataExchange(ui::DataExchange& exchange) override
    {
        exchange.text(11, localFile);
        exchange.text(13, phonePath);
        exchange.radio(20, dateOption);
        exchange.dateTime(23, date);
        exchange.dateTime(24, time);
        exchange.check(30, overwrite);
    }

    void OnOK() override
    {
        // Must come first: the checks below look at the fields, which hold old values until the
        // controls are read.
        if (!UpdateData(win::TRUE))
            return;
        if (localFile.empty()) {
            desktop().messageBox(u"Say which file.", u"Write Sample", ui::MB_OK | ui::MB_ICONEXCLAMATION);
            GotoDlgCtrl(11);
            return;
        }
        if (confirmOnOk) {
            ui::Dialog question(desktop(), questionTemplate());
            // Any answer but Yes leaves this dialog open, with its fields already updated.
            if (question.DoModal(hwnd()) != ui::IDOK)
                return;
        }
        EndDialog(ui::IDOK);
    }

private:
    void enablePickers(bool enable)
    {
        // The result is used unchecked, so both pickers must exist in the template.
        GetDlgItem(23)->EnableWindow(enable);
        GetDlgItem(24)->EnableWindow(enable);
    }
};

} // namespace uitest
