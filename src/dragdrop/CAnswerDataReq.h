#pragma once

#include "dragdrop/CFileEntry.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileUtility.h"
#include "platform/com/DataObject.h"

namespace dragdrop {

// Answers the delayed requests for one clipboard format, through whichever phone interface the drag
// source has.
class CAnswerDataReq {
public:
    // Registers the format under `formatName`; the format answers for the content aspect, index -1 and
    // the medium types `tymed`.
    CAnswerDataReq(const char16_t* formatName, com::DWORD tymed);
    virtual ~CAnswerDataReq() = default;
    CAnswerDataReq(const CAnswerDataReq&) = delete;
    CAnswerDataReq& operator=(const CAnswerDataReq&) = delete;

    // The base has no answer through the utility: E_NOTIMPL.
    [[nodiscard]] virtual com::HRESULT AnswerWithUtility(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileUtility* utility);
    [[nodiscard]] virtual com::HRESULT AnswerWithFileSystem(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileSystem* fileSystem) = 0;

    const com::FORMATETC& format() const noexcept { return format_; }

private:
    com::FORMATETC format_;
};

} // namespace dragdrop
