#pragma once

#include "dragdrop/CAnswerDataReq.h"

namespace dragdrop {

// "Preferred DropEffect": the drop effect the drag source prefers, as one 32-bit value.
class CAnswerDataReqPrefDropEff : public CAnswerDataReq {
public:
    CAnswerDataReqPrefDropEff();

    [[nodiscard]] com::HRESULT AnswerWithUtility(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileUtility* utility) override;
    [[nodiscard]] com::HRESULT AnswerWithFileSystem(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileSystem* fileSystem) override;

private:
    static com::HRESULT answer(com::STGMEDIUM* medium, com::DWORD preferredDropEffect);
};

} // namespace dragdrop
