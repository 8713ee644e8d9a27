#include "control/KIVExpCtl.h"

#include "dragdrop/COleDataSourceEx.h"
#include "dragdrop/OfferRecords.h"
#include "phone/OptionMask.h"

#include <functional>
#include <memory>

namespace control {
namespace {

// The data of one copy to the clipboard. A paste may ask for it at any time later, so each answer is a
// command of the control of its own: refused while another command runs, and counted as running while it
// reads the phone, as a drag's answers are inside the drag.
class ClipboardDataSource final : public dragdrop::COleDataSourceEx {
public:
    using Runner = std::function<bool(const std::function<bool()>&)>;
    ClipboardDataSource(dragdrop::CDragEx& source, Runner run) : COleDataSourceEx(&source), run_(std::move(run)) {}

    bool OnRenderData(const com::FORMATETC* request, com::STGMEDIUM* medium) override
    {
        bool rendered = false;
        (void)run_([&] {
            rendered = COleDataSourceEx::OnRenderData(request, medium);
            return rendered;
        });
        return rendered;
    }

private:
    Runner run_;
};

} // namespace

com::HRESULT CKIVExpCtl::CopySelectedRows(com::IDataObject** data)
{
    if (!data)
        return com::E_POINTER;
    *data = nullptr;
    if (!readyForCommand())
        return com::E_ACCESSDENIED;
    std::vector<const views::CDirItem*> copied;
    for (const views::CDirItem* record : list_.selectedRecords())
        if (record && (record->type == views::kFile || record->type == views::kItemFile))
            copied.push_back(record);
    if (copied.empty())
        return com::S_FALSE;
    auto source = std::make_unique<ClipboardDataSource>(clipboardSource_,
        [this](const std::function<bool()>& command) { return runCommand(command); });
    const dragdrop::DraggedDates dates = (optionMask_ & phone::options::kKeepDates) != 0
        ? dragdrop::DraggedDates::kept
        : dragdrop::DraggedDates::copyTime;
    if (!dragdrop::offerRecords(copied, &clipboardSource_, static_cast<com::CLIPFORMAT>(list_.privateFormat()), *source,
                                dates))
        return com::E_OUTOFMEMORY;
    // The earlier copy's data object answers OLE_E_NOTRUNNING from now on.
    clipboardData_ = std::move(source);
    *data = clipboardData_->GetDataObject().detach();
    return com::S_OK;
}

} // namespace control
