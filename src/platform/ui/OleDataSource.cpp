#include "platform/ui/OleDataSource.h"

#include "platform/com/Implements.h"
#include "platform/com/LockedBlock.h"
#include "platform/desktop/Desktop.h"

#include <algorithm>
#include <cstring>

namespace ui {

using com::DV_E_FORMATETC;
using com::DV_E_LINDEX;
using com::DV_E_TYMED;
using com::FORMATETC;
using com::HRESULT;
using com::STGMEDIUM;

// What receivers hold. It answers through its source while the source lives; the source lets go of it
// when destroyed, and a receiver that kept it hears that the source has gone.
class COleDataSource::DataObject : public com::Implements<com::IDataObject> {
public:
    explicit DataObject(COleDataSource& source) : source_(&source) {}

    void sourceGone() noexcept { source_ = nullptr; }

    HRESULT GetData(const FORMATETC* request, STGMEDIUM* medium) override
    {
        return source_ ? source_->getData(request, medium) : com::OLE_E_NOTRUNNING;
    }

    HRESULT QueryGetData(const FORMATETC* request) override
    {
        return source_ ? source_->queryGetData(request) : com::OLE_E_NOTRUNNING;
    }

private:
    COleDataSource* source_;
};

namespace {

FORMATETC offered(com::CLIPFORMAT format, const FORMATETC* request, com::DWORD tymed)
{
    FORMATETC result;
    result.cfFormat = format;
    if (request) {
        result.dwAspect = request->dwAspect;
        result.lindex = request->lindex;
    }
    result.tymed = tymed;
    return result;
}

bool sameOffer(const FORMATETC& a, const FORMATETC& b)
{
    return a.cfFormat == b.cfFormat && a.dwAspect == b.dwAspect && a.lindex == b.lindex;
}

// A receiver gets its own copy of a cached block, so that what it frees or changes is its own.
com::HGLOBAL copyOf(com::HGLOBAL block)
{
    const com::LockedBlock source(block);
    if (!source.bytes())
        return nullptr;
    com::HGLOBAL copy = com::GlobalAlloc(com::GMEM_MOVEABLE, source.size());
    if (!copy)
        return nullptr;
    const com::LockedBlock target(copy);
    std::memcpy(target.bytes(), source.bytes(), source.size());
    return copy;
}

} // namespace

COleDataSource::COleDataSource() : dataObject_(com::make<DataObject>(*this)) {}

COleDataSource::~COleDataSource()
{
    dataObject_->sourceGone();
    for (const Entry& entry : entries_)
        com::GlobalFree(entry.cached);
}

void COleDataSource::CacheGlobalData(com::CLIPFORMAT format, com::HGLOBAL block, const FORMATETC* request)
{
    // A null block would read as a delayed format that nobody renders.
    if (!block)
        return;
    const FORMATETC offer = offered(format, request, com::TYMED_HGLOBAL);
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return sameOffer(entry.request, offer); });
    if (same == entries_.end()) {
        entries_.push_back({offer, block});
        return;
    }
    if (same->cached != block)
        com::GlobalFree(same->cached);
    *same = {offer, block};
}

void COleDataSource::DelayRenderData(com::CLIPFORMAT format, const FORMATETC* request)
{
    const FORMATETC offer = offered(format, request, request ? request->tymed : com::TYMED_HGLOBAL);
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return sameOffer(entry.request, offer); });
    if (same == entries_.end()) {
        entries_.push_back({offer, nullptr});
        return;
    }
    com::GlobalFree(same->cached);
    *same = {offer, nullptr};
}

bool COleDataSource::OnRenderData(const FORMATETC*, STGMEDIUM*)
{
    return false;
}

com::DROPEFFECT COleDataSource::DoDragDrop(desktop::Desktop& desktop, com::DROPEFFECT allowed, const RECT* startRect)
{
    // Keeps the data object alive through the loop, whatever the desktop does with its references.
    const com::ComPtr<DataObject> data = dataObject_;
    return desktop.doDragDrop(*data, allowed, startRect) & allowed;
}

com::ComPtr<com::IDataObject> COleDataSource::GetDataObject()
{
    return dataObject_;
}

// The offer that answers the request, one under the request's own index before one under any index;
// otherwise `failure` says how near the nearest offer came: the format or aspect is unknown, the index
// differs, or no medium type is shared.
const COleDataSource::Entry* COleDataSource::find(const FORMATETC& request, HRESULT& failure) const
{
    failure = DV_E_FORMATETC;
    const Entry* anyIndex = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.request.cfFormat != request.cfFormat || entry.request.dwAspect != request.dwAspect)
            continue;
        // An offer under index -1 takes any index: the receiver names the item there (a file's contents).
        const bool exact = entry.request.lindex == request.lindex;
        if (!exact && entry.request.lindex != -1) {
            if (failure == DV_E_FORMATETC)
                failure = DV_E_LINDEX;
            continue;
        }
        if (!(entry.request.tymed & request.tymed)) {
            failure = DV_E_TYMED;
            continue;
        }
        if (exact)
            return &entry;
        if (!anyIndex)
            anyIndex = &entry;
    }
    return anyIndex;
}

HRESULT COleDataSource::queryGetData(const FORMATETC* request) const
{
    if (!request)
        return com::E_INVALIDARG;
    HRESULT failure = com::S_OK;
    return find(*request, failure) ? com::S_OK : failure;
}

HRESULT COleDataSource::getData(const FORMATETC* request, STGMEDIUM* medium)
{
    if (!request || !medium)
        return com::E_INVALIDARG;
    HRESULT failure = com::S_OK;
    const Entry* entry = find(*request, failure);
    if (!entry)
        return failure;

    if (entry->cached) {
        com::HGLOBAL copy = copyOf(entry->cached);
        if (!copy)
            return com::E_OUTOFMEMORY;
        *medium = STGMEDIUM{};
        medium->tymed = com::TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return com::S_OK;
    }

    // The renderer sees only the media both sides accept, and renders into a medium of its own, so that
    // the caller's is filled only by a success and nothing a failing renderer left behind leaks.
    FORMATETC asked = *request;
    asked.tymed = request->tymed & entry->request.tymed;
    STGMEDIUM rendered;
    if (!OnRenderData(&asked, &rendered)) {
        com::ReleaseStgMedium(&rendered);
        return DV_E_FORMATETC;
    }
    *medium = rendered;
    return com::S_OK;
}

} // namespace ui
