#pragma once

#include "dragdrop/CAnswerDataReq.h"
#include "platform/shell/FileDescriptor.h"

#include <functional>

namespace dragdrop {

// "FileGroupDescriptorW": one descriptor per dragged file with its name, and its size and creation time
// when the phone tells them.
class CAnswerDataReqFileDesc : public CAnswerDataReq {
public:
    CAnswerDataReqFileDesc();

    // Sizes from the file's stream; a stream that cannot report its size fails the whole descriptor.
    [[nodiscard]] com::HRESULT AnswerWithUtility(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileUtility* utility) override;
    // Sizes and dates from the file's information; a file the phone cannot describe keeps only its name.
    [[nodiscard]] com::HRESULT AnswerWithFileSystem(const com::FORMATETC* request, com::STGMEDIUM* medium,
        const CFileEntries& files, com::DWORD preferredDropEffect, phone::IPhoneFileSystem* fileSystem) override;

private:
    // Adds what is known of one file to its descriptor; a failure ends the whole answer with it.
    using Describe = std::function<com::HRESULT(const CFileEntry& file, shell::FILEDESCRIPTORW& descriptor)>;

    static com::HRESULT answer(com::STGMEDIUM* medium, const CFileEntries& files, const Describe& describe);
};

} // namespace dragdrop
