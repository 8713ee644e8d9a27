#include "gui/dialogs/Renderers.h"

#include "platform/ui/DateTimeCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/timectrl.h>

namespace gui {
namespace {

wxDateTime toWx(const ui::SYSTEMTIME& time)
{
    return wxDateTime(time.wDay, static_cast<wxDateTime::Month>(time.wMonth - 1), time.wYear, time.wHour,
                      time.wMinute, time.wSecond);
}

// Shows the half of the moment that the picker's format shows (the date, or with DTS_TIMEFORMAT the
// time of day) and hands a person's pick to the model with the other half kept as the model has it.
class DateTimeRenderer final : public ControlRenderer {
public:
    DateTimeRenderer(wxWindow& parent, ui::DateTimeCtrl& picker, RendererHost& host)
        : ControlRenderer(picker, host), picker_(picker)
    {
        if (picker.showsTime()) {
            auto* widget = new wxTimePickerCtrl(&parent, wxID_ANY);
            widget->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent& event) { picked(event.GetDate()); });
            widget_ = widget;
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
        const wxDateTime model = none ? wxDateTime() : toWx(time);
        if (auto* timePicker = dynamic_cast<wxTimePickerCtrl*>(widget_)) {
            if (!none && timePicker->GetValue().FormatISOTime() != model.FormatISOTime())
                timePicker->SetValue(model);
            return;
        }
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
};

} // namespace

std::unique_ptr<ControlRenderer> makeDateTimeRenderer(wxWindow& parent, ui::DateTimeCtrl& picker, RendererHost& host)
{
    return std::make_unique<DateTimeRenderer>(parent, picker, host);
}

} // namespace gui
