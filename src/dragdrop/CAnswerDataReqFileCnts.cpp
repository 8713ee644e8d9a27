#include "dragdrop/CAnswerDataReqFileCnts.h"

#include "phone/HarlProxyWorkerThread.h"
#include "phone/PhoneCall.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "platform/com/ComError.h"
#include "platform/com/Stream.h"

namespace dragdrop {

namespace {

constexpr com::UINT GMEM_NODISCARD = 0x0020;

// An empty stream on a block of its own, which goes with the stream's last reference.
com::ComPtr<com::IStream> emptyMemoryStream()
{
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE | GMEM_NODISCARD, 0);
    if (!block)
        com::_com_raise_error(com::E_OUTOFMEMORY);
    com::ComPtr<com::IStream> stream;
    if (const com::HRESULT hr = com::CreateStreamOnHGlobal(block, 1, stream.put()); com::FAILED(hr)) {
        com::GlobalFree(block);
        com::_com_raise_error(hr);
    }
    return stream;
}

} // namespace

CAnswerDataReqFileCnts::CAnswerDataReqFileCnts() : CAnswerDataReq(u"FileContents", com::TYMED_ISTREAM) {}

com::HRESULT CAnswerDataReqFileCnts::AnswerWithUtility(const com::FORMATETC* request, com::STGMEDIUM* medium,
    const CFileEntries& files, com::DWORD, phone::IPhoneFileUtility* utility)
{
    return answer(request, medium, files, [utility](const com::Bstr& path, const com::ComPtr<com::IStream>& memory) {
        const auto phoneStream = phone::openFileStream(utility, path.view()).as<com::IStream>();
        com::STATSTG stat;
        phone::checked(phone::required(phoneStream.get()).Stat(&stat, com::STATFLAG_NONAME));
        if (!phone::HarlProxyWorkerThread().CopyStreamOnWorker(phoneStream, memory, stat.cbSize.QuadPart)) {
            // No worker could take the copy (nothing was copied): it is done here, without the pump.
            phone::checked(phoneStream->CopyTo(memory.get(), stat.cbSize, nullptr, nullptr));
        }
    });
}

com::HRESULT CAnswerDataReqFileCnts::AnswerWithFileSystem(const com::FORMATETC* request, com::STGMEDIUM* medium,
    const CFileEntries& files, com::DWORD, phone::IPhoneFileSystem* fileSystem)
{
    return answer(request, medium, files, [fileSystem](const com::Bstr& path, const com::ComPtr<com::IStream>& memory) {
        (void)phone::readFile(fileSystem, path.view(), memory.get());
    });
}

com::HRESULT CAnswerDataReqFileCnts::answer(const com::FORMATETC* request, com::STGMEDIUM* medium,
    const CFileEntries& files, const Fill& fill)
{
    if (!request || !medium)
        return com::E_POINTER;
    if (request->lindex < 0 || static_cast<std::size_t>(request->lindex) >= files.size())
        return com::DV_E_LINDEX;
    try {
        // A copy: the messages pumped during the copy may start another drag, which replaces the files.
        const com::Bstr path = files[static_cast<std::size_t>(request->lindex)].path();
        com::ComPtr<com::IStream> memory = emptyMemoryStream();
        fill(path, memory);
        // Receivers read from the position they are handed, so they get it at the start.
        phone::checked(memory->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr));
        medium->tymed = com::TYMED_ISTREAM;
        medium->pstm = memory.detach();
        medium->pUnkForRelease = nullptr;
        return com::S_OK;
    } catch (const com::_com_error& error) {
        return error.Error();
    } catch (...) {
        return com::E_FAIL;
    }
}

} // namespace dragdrop
