#pragma once

#include "dragdrop/CAnswerDataReq.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <functional>

namespace dragdrop {

// "FileContents": the whole of one dragged file (the request's index names it) in a memory stream, handed
// over at its start.
class CAnswerDataReqFileCnts : public CAnswerDataReq {
public:
    CAnswerDataReqFileCnts();

    // Copies the file's stream on a worker thread while this thread dispatches messages.
    [[nodiscard]] com::HRESULT AnswerWithUtility(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileUtility* utility) override;
    // Reads the file on this thread.
    [[nodiscard]] com::HRESULT AnswerWithFileSystem(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileSystem* fileSystem) override;

private:
    // Puts the whole file of the phone path into the memory stream, or raises _com_error.
    using Fill = std::function<void(const com::Bstr& path, const com::ComPtr<com::IStream>& memory)>;

    static com::HRESULT answer(const com::FORMATETC* request, com::STGMEDIUM* medium, const CFileEntries& files,
        const Fill& fill);
};

} // namespace dragdrop
