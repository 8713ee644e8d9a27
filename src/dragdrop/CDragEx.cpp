#include "dragdrop/CDragEx.h"

#include "dragdrop/CAnswerDataReqFileCnts.h"
#include "dragdrop/DropServices.h"
#include "phone/OptionMask.h"
#include "platform/com/DropTarget.h"
#include "platform/ui/OleDataSource.h"

namespace dragdrop {

void CDragEx::SetInterfaces(com::ComPtr<phone::IPhoneFileSystem> fileSystem,
    com::ComPtr<phone::IPhoneFileUtility> utility)
{
    fileSystem_ = std::move(fileSystem);
    utility_ = std::move(utility);
}

void CDragEx::PrepareDataSource(ui::COleDataSource& dataSource) const
{
    for (const auto& [format, answerer] : answers_.byFormat())
        dataSource.DelayRenderData(format, &answerer->format());
}

bool CDragEx::Answer(const com::FORMATETC* request, com::STGMEDIUM* medium)
{
    return com::SUCCEEDED(Dispatch(request, medium));
}

com::HRESULT CDragEx::Dispatch(const com::FORMATETC* request, com::STGMEDIUM* medium)
{
    const com::DWORD preferredDropEffect = com::DROPEFFECT_COPY;
    if (!request || !medium)
        return com::E_POINTER;
    CAnswerDataReq* answerer = answers_.find(request->cfFormat);
    if (!answerer)
        return com::DV_E_FORMATETC;
    if ((request->tymed & answerer->format().tymed) == 0)
        return com::DV_E_TYMED;
    // Held for the answer: the messages a contents copy dispatches may hand over another set meanwhile.
    const com::ComPtr<phone::IPhoneFileSystem> fileSystem = fileSystem_;
    // The cancellable fetch reads through the file system, whose ReadFile the worker runner can show and
    // stop; the utility's stream copy can be neither.
    if (services_ && fileSystem && (services_->optionMask() & phone::options::kCancelTransfers) != 0 &&
        dynamic_cast<CAnswerDataReqFileCnts*>(answerer))
        return fetchContentsCancellably(*services_, fileSystem.get(), files_, *request, *medium, cancel_);
    const com::ComPtr<phone::IPhoneFileUtility> utility = utility_;
    if (utility)
        return answerer->AnswerWithUtility(request, medium, files_, preferredDropEffect, utility.get());
    return answerer->AnswerWithFileSystem(request, medium, files_, preferredDropEffect, fileSystem.get());
}

} // namespace dragdrop
