/*
 * Answers with a movable global block holding just the preferred drop effect; both entry points
 * ignore the request, the files and the phone interface, and share one helper.
 */
#include "dragdrop/CAnswerDataReqPrefDropEff.h"

#include "platform/com/LockedBlock.h"

#include <cstring>

namespace dragdrop {

CAnswerDataReqPrefDropEff::CAnswerDataReqPrefDropEff() : CAnswerDataReq(u"Preferred DropEffect", com::TYMED_HGLOBAL)
{
}

com::HRESULT CAnswerDataReqPrefDropEff::AnswerWithUtility(const com::FORMATETC*, com::STGMEDIUM* medium,
    const CFileEntries&, com::DWORD preferredDropEffect, phone::IPhoneFileUtility*)
{
    return answer(medium, preferredDropEffect);
}

com::HRESULT CAnswerDataReqPrefDropEff::AnswerWithFileSystem(const com::FORMATETC*, com::STGMEDIUM* medium,
    const CFileEntries&, com::DWORD preferredDropEffect, phone::IPhoneFileSystem*)
{
    return answer(medium, preferredDropEffect);
}

com::HRESULT CAnswerDataReqPrefDropEff::answer(com::STGMEDIUM* medium, com::DWORD preferredDropEffect)
{
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, sizeof preferredDropEffect);
    if (!block)
        return com::E_OUTOFMEMORY;
    {
        const com::LockedBlock locked(block);
        if (!locked.bytes()) {
            com::GlobalFree(block);
            return com::E_OUTOFMEMORY;
        }
        std::memcpy(locked.bytes(), &preferredDropEffect, sizeof preferredDropEffect);
    }
    // The medium is filled only once the block holds its value, so an answer that runs out of
    // memory leaves it untouched.
    medium->tymed = com::TYMED_HGLOBAL;
    medium->hGlobal = block;
    // With no release object named, ReleaseStgMedium frees the block itself, so ownership passes
    // to the receiver here.
    medium->pUnkForRelease = nullptr;
    return com::S_OK;
}

} // namespace dragdrop
