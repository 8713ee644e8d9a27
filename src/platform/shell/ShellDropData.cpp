#include "platform/shell/DragDropPlayers.h"

#include "platform/com/Implements.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/DropFiles.h"
#include "platform/win/ClipboardFormat.h"

#include <cstring>

namespace shell {
namespace {

// The data of a drag that starts in the PC's file manager: the dropped-file list in a block, under any
// index, as a copy for each receiver. Nothing changes after it is made, so any thread may ask.
class ShellDropData : public com::Implements<com::IDataObject> {
public:
    explicit ShellDropData(HDROP drop) : drop_(drop) {}
    ~ShellDropData() override { com::GlobalFree(drop_); }

    com::HRESULT GetData(const com::FORMATETC* request, com::STGMEDIUM* medium) override
    {
        if (!medium)
            return com::E_INVALIDARG;
        if (const com::HRESULT offered = QueryGetData(request); offered != com::S_OK)
            return offered;
        const com::LockedBlock source(drop_);
        com::HGLOBAL copy = com::GlobalAlloc(com::GMEM_MOVEABLE, source.size());
        if (!copy)
            return com::E_OUTOFMEMORY;
        const com::LockedBlock target(copy);
        std::memcpy(target.bytes(), source.bytes(), source.size());
        *medium = com::STGMEDIUM{};
        medium->tymed = com::TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return com::S_OK;
    }

    com::HRESULT QueryGetData(const com::FORMATETC* request) override
    {
        if (!request)
            return com::E_INVALIDARG;
        if (request->cfFormat != win::CF_HDROP || request->dwAspect != com::DVASPECT_CONTENT)
            return com::DV_E_FORMATETC;
        return request->tymed & com::TYMED_HGLOBAL ? com::S_OK : com::DV_E_TYMED;
    }

private:
    HDROP drop_;
};

} // namespace

com::ComPtr<com::IDataObject> makeShellDropData(const std::vector<std::u16string>& paths)
{
    HDROP drop = makeDropFiles(paths);
    if (!drop)
        return nullptr;
    return com::make<ShellDropData>(drop);
}

} // namespace shell
