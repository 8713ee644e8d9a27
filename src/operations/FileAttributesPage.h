#pragma once

#include "platform/ui/PropertyPage.h"
#include "views/DirItem.h"

#include <array>

namespace operations {

// "Attributes" (template 288): the attribute mask, buffering and clean-up options of the record, as
// three radio groups. OK stores into the record the choice of each group the person chose in; a group
// left as it opened keeps the record's own value, which may be one the group has no button for.
class CFileAttributesPage : public ui::PropertyPage {
public:
    // `record` may be null: the page then chooses nothing and stores nothing.
    CFileAttributesPage(desktop::Desktop& desktop, views::CDirItem* record);

    // The index checked in each group; -1 before the page is initialised or with nothing checked.
    int maskChoice() const noexcept { return maskChoice_; }
    int bufferingChoice() const noexcept { return bufferingChoice_; }
    int cleanUpChoice() const noexcept { return cleanUpChoice_; }

protected:
    ui::BOOL OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& exchange) override;
    void OnOK() override;

private:
    enum Group { mask, buffering, cleanUp, groupCount };

    // A click on one of the group's buttons, even the one checked, or a check that moved.
    bool chosenIn(Group group, int choice) const;

    views::CDirItem* record_;
    int maskChoice_ = -1;
    int bufferingChoice_ = -1;
    int cleanUpChoice_ = -1;
    std::array<int, groupCount> opened_{-1, -1, -1};
    std::array<bool, groupCount> clicked_{};
};

} // namespace operations
