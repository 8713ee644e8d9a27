#include "gui/dialogs/Renderers.h"
#include "gui/dialogs/TimeText.h"
#include "gui/dialogs/WxText.h"

#include "platform/ui/DateTimeCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>

#include <optional>

namespace gui {
namespace {

wxDateTime toWxDate(const ui::SYSTEMTIME& time)
{
    return wxDateTime(time.wDay, static_cast<wxDateTime::Month>(time.wMonth - 1), time.wYear, time.wHour,
                      time.wMinute, time.wSecond);
}

// What becomes of a time that does not read as one yet when the field shows the picker's value.
enum class HalfTyped { keep, discard };

// Shows the half of the moment that the picker's format shows (the date, or with DTS_TIMEFORMAT the
// time of day) and hands a person's pick to the model with the other half kept as the model has it.
// The date is the toolkit's date picker; the time a field in which the time is typed, since the
// toolkit's time picker needs more room than a template gives it.
class DateTimeRenderer final : public ControlRenderer {
public:
    DateTimeRenderer(wxWindow& parent, ui::DateTimeCtrl& picker, RendererHost& host)
        : ControlRenderer(picker, host), picker_(picker)
    {
        if (picker.showsTime()) {
            auto* field = new wxTextCtrl(&parent, wxID_ANY);
            field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { timeTyped(); });
            // A time left half typed goes back to the picker's value.
            field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                event.Skip();
                if (live())
                    showTime(HalfTyped::discard);
            });
            widget_ = field;
        } else {
            const long style = wxDP_DROPDOWN | wxDP_SHOWCENTURY | ((picker.style() & ui::DTS_SHOWNONE) ? wxDP_ALLOWNONE : 0);
            auto* widget = new wxDatePickerCtrl(&parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                                wxDefaultSize, style);
            widget->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) { picked(event.GetDate()); });
            widget_ = widget;
        }
        adopt(*widget_);
    }

    wxWindow& window() const override { return *widget_; }

private:
    void timeTyped()
    {
        if (!live())
            return;
        const std::optional<TimeOfDay> typed = parseTimeOfDay(fromWx(static_cast<wxTextCtrl*>(widget_)->GetValue()));
        if (!typed)
            return;
        picked(wxDateTime(static_cast<unsigned short>(typed->hour), static_cast<unsigned short>(typed->minute),
                          static_cast<unsigned short>(typed->second)));
    }

    // The field keeps what the person is typing until the picker's value changes otherwise (the program
    // sets it) or the person leaves the field with something that is not a time.
    void showTime(HalfTyped halfTyped)
    {
        auto* field = static_cast<wxTextCtrl*>(widget_);
        ui::SYSTEMTIME time;
        const std::u16string model = picker_.GetTime(time) == ui::GDT_VALID ? ui::formatTime(time) : std::u16string();
        const bool modelMoved = !modelShown_ || *modelShown_ != model;
        modelShown_ = model;
        const std::u16string typed = fromWx(field->GetValue());
        const std::optional<TimeOfDay> typedTime = parseTimeOfDay(typed);
        if (typedTime && !model.empty() && *typedTime == TimeOfDay{time.wHour, time.wMinute, time.wSecond})
            return;
        if (!modelMoved && halfTyped == HalfTyped::keep)
            return;
        if (typed != model)
            field->ChangeValue(toWx(model));
    }

    void picked(const wxDateTime& chosen)
    {
        if (!live())
            return;
        if (!chosen.IsValid()) {
            // The person cleared the check box of a picker that may be left without a value.
            picker_.SetNone();
            acted();
            return;
        }
        ui::SYSTEMTIME time;
        if (picker_.GetTime(time) != ui::GDT_VALID)
            time = ui::currentLocalTime();
        if (picker_.showsTime()) {
            time.wHour = static_cast<ui::WORD>(chosen.GetHour());
            time.wMinute = static_cast<ui::WORD>(chosen.GetMinute());
            time.wSecond = static_cast<ui::WORD>(chosen.GetSecond());
        } else {
            time.wYear = static_cast<ui::WORD>(chosen.GetYear());
            time.wMonth = static_cast<ui::WORD>(chosen.GetMonth() + 1);
            time.wDay = static_cast<ui::WORD>(chosen.GetDay());
        }
        time.wMilliseconds = 0;
        picker_.pick(time);
        acted();
    }

    void syncValue() override
    {
        ui::SYSTEMTIME time;
        const bool none = picker_.GetTime(time) != ui::GDT_VALID;
        if (picker_.showsTime()) {
            showTime(HalfTyped::keep);
            return;
        }
        const wxDateTime model = none ? wxDateTime() : toWxDate(time);
        auto* datePicker = static_cast<wxDatePickerCtrl*>(widget_);
        const wxDateTime shown = datePicker->GetValue();
        if (none) {
            if (shown.IsValid() && (picker_.style() & ui::DTS_SHOWNONE))
                datePicker->SetValue(wxDefaultDateTime);
            return;
        }
        if (!shown.IsValid() || shown.FormatISODate() != model.FormatISODate())
            datePicker->SetValue(model);
    }

    ui::DateTimeCtrl& picker_;
    wxWindow* widget_ = nullptr; // owned by its parent window
    // The time field's last view of the picker's value, to tell the program's changes from the person's
    // typing.
    std::optional<std::u16string> modelShown_; // none before the first sync
};

} // namespace

std::unique_ptr<ControlRenderer> makeDateTimeRenderer(wxWindow& parent, ui::DateTimeCtrl& picker, RendererHost& host)
{
    return std::make_unique<DateTimeRenderer>(parent, picker, host);
}

} // namespace gui
