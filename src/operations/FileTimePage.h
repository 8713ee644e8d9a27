#pragma once

#include "operations/PhoneTime.h"
#include "platform/ui/PropertyPage.h"
#include "views/DirItem.h"

#include <cstdint>
#include <optional>

namespace operations {

// "Time" (template 107): for the change, modified and accessed dates each, leave the date, take the PC's
// present time, or take the date and time of the group's two pickers. Only the change group can be used
// on a file system that is not extended. OK stores the chosen dates into the record, counted from its
// own origin; it refuses a custom change date that the phone cannot hold, and the sheet stays open.
class CFileTimePage : public ui::PropertyPage {
public:
    // The choices of each group.
    static constexpr int dontChange = 0;
    static constexpr int usePc = 1;
    static constexpr int custom = 2;

    // `record` may be null: the page then stores nothing. The clock gives "now".
    CFileTimePage(desktop::Desktop& desktop, views::CDirItem* record, bool extended,
        const PcClock& clock = systemClock());

    // -1 until the page is initialised.
    int changeOption() const noexcept { return changeOption_; }
    int modifiedOption() const noexcept { return modifiedOption_; }
    int accessedOption() const noexcept { return accessedOption_; }

    // After OK: the phone time chosen for the change date, if one was chosen.
    const std::optional<std::uint32_t>& chosenChangeTime() const noexcept { return chosenChangeTime_; }
    // After OK: whether a modified or accessed date was chosen, which no phone call can carry.
    bool modifiedOrAccessedChosen() const noexcept { return modifiedOrAccessedChosen_; }

protected:
    ui::BOOL OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& exchange) override;
    ui::BOOL OnApply() override;
    void OnOK() override;

private:
    struct Group {
        int box; // IDC_STATIC for the change group, which no code refers to
        int dontChange;
        int usePc;
        int custom;
        int timePicker;
        int datePicker;
    };
    static const Group changeGroup;
    static const Group modifiedGroup;
    static const Group accessedGroup;

    void enablePickers(const Group& group, bool enable);
    // The date picker's calendar day at the time picker's time of day.
    ui::SYSTEMTIME pickedMoment(const Group& group) const;
    // A group's choice: its phone time and the PC time it was chosen at.
    struct Choice {
        std::uint32_t phoneTime;
        std::int64_t moment;
    };
    // The phone time the group's option chooses, at the moment `now` gives.
    std::uint32_t chosenTime(const Group& group, int option, const PcClock& now) const;
    // Nothing when the option leaves the group's date.
    std::optional<Choice> choice(const Group& group, int option) const;

    views::CDirItem* record_;
    bool extended_;
    PcClock clock_;
    int changeOption_ = -1;
    int modifiedOption_ = -1;
    int accessedOption_ = -1;
    std::optional<std::uint32_t> chosenChangeTime_;
    bool modifiedOrAccessedChosen_ = false;
};

} // namespace operations
