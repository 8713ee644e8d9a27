#pragma once

#include "platform/ui/PropertyPage.h"
#include "views/DirItem.h"

#include <string>

namespace operations {

// "File Info" (template 287): the entry's path, size and date; on an extended file system its link count
// and mode; for a symbolic link its target. It only shows: nothing of it goes back to the record.
class CFileInfoPage : public ui::PropertyPage {
public:
    // `record` may be null: the page then shows nothing.
    CFileInfoPage(desktop::Desktop& desktop, const views::CDirItem* record, bool extended, std::u16string target);

protected:
    ui::BOOL OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& exchange) override;

private:
    const views::CDirItem* record_;
    bool extended_;
    std::u16string target_;
    std::u16string filename_;
    std::u16string size_;
    std::u16string date_;
    std::u16string links_;
    std::u16string mode_;
};

} // namespace operations
