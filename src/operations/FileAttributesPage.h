#pragma once

#include "platform/ui/PropertyPage.h"
#include "views/DirItem.h"

namespace operations {

// "Attributes" (template 288): the attribute mask, buffering and clean-up options of the record, as
// three radio groups. OK stores the choices into the record.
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
    views::CDirItem* record_;
    int maskChoice_ = -1;
    int bufferingChoice_ = -1;
    int cleanUpChoice_ = -1;
};

} // namespace operations
