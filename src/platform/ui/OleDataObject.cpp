/*
 * Wraps a data object for a receiver, asking it for one format at a time. Both queries build their
 * request in the same way and treat an unattached wrapper as having no data. What GetGlobalData
 * returns stays valid apart from the data object.
 */
#include "platform/ui/OleDataObject.h"

#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"

#include <cstring>

namespace ui {
namespace {

com::FORMATETC requestFor(com::CLIPFORMAT format, com::DWORD tymed)
{
    com::FORMATETC request;
    request.cfFormat = format;
    request.tymed = tymed;
    return request;
}

} // namespace

void COleDataObject::Attach(com::IDataObject* data)
{
    data_ = com::ComPtr<com::IDataObject>(data);
}

void COleDataObject::Release()
{
    data_.reset();
}

bool COleDataObject::IsDataAvailable(com::CLIPFORMAT format, com::DWORD tymed) const
{
    const com::FORMATETC request = requestFor(format, tymed);
    // Compares with S_OK itself, so another success code such as S_FALSE counts as no.
    return data_ && data_->QueryGetData(&request) == com::S_OK;
}

com::HGLOBAL COleDataObject::GetGlobalData(com::CLIPFORMAT format) const
{
    if (!data_)
        return nullptr;
    const com::FORMATETC request = requestFor(format, com::TYMED_HGLOBAL);
    com::UniqueStgMedium medium;
    if (com::FAILED(data_->GetData(&request, medium.put())) || medium->tymed != com::TYMED_HGLOBAL)
        return nullptr;
    // With no object named for the release, the block passes to the caller without a copy.
    if (!medium->pUnkForRelease)
        return medium.release().hGlobal;
    // The block belongs to the object named for its release: the caller gets a copy of its own.
    const com::LockedBlock source(medium->hGlobal);
    // Null when the source has no bytes to read or the allocation fails.
    com::HGLOBAL copy = source.bytes() ? com::GlobalAlloc(com::GMEM_MOVEABLE, source.size()) : nullptr;
    if (copy) {
        const com::LockedBlock target(copy);
        std::memcpy(target.bytes(), source.bytes(), source.size());
    }
    return copy;
}

} // namespace ui
