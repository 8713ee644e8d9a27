/*
 * Fills in the format description that an answer class offers.
 */
#include "dragdrop/CAnswerDataReq.h"

#include "platform/win/ClipboardFormat.h"

namespace dragdrop {

CAnswerDataReq::CAnswerDataReq(const char16_t* formatName, com::DWORD tymed)
{
    // Registering one name yields one id for all programs, so drag source and target agree by the
    // name alone.
    format_.cfFormat = static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(formatName));
    format_.ptd = nullptr;
    format_.dwAspect = com::DVASPECT_CONTENT;
    format_.lindex = -1;
    format_.tymed = tymed;
}

com::HRESULT CAnswerDataReq::AnswerWithUtility(const com::FORMATETC*, com::STGMEDIUM*, const CFileEntries&, com::DWORD,
    phone::IPhoneFileUtility*)
{
    return com::E_NOTIMPL;
}

} // namespace dragdrop
