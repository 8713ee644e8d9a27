#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace desktop {
class Desktop;
}

namespace ui {

// The source side of one transfer: formats offered at once (cached global blocks, owned by the source)
// and formats rendered only when a receiver asks (delayed: OnRenderData answers them). Its data object
// answers receivers while the source lives; once the source is destroyed it answers OLE_E_NOTRUNNING.
// Belongs to the thread that makes it.
class COleDataSource {
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers `block` (the source owns it from now on) under `format`; with a request, under its aspect,
    // index and medium type (TYMED_HGLOBAL). A receiver gets its own copy of the block.
    void CacheGlobalData(com::CLIPFORMAT format, com::HGLOBAL block, const com::FORMATETC* request = nullptr);
    // Offers `format` rendered on demand; with a request, under its aspect, index and medium types
    // (TYMED_HGLOBAL without one).
    void DelayRenderData(com::CLIPFORMAT format, const com::FORMATETC* request = nullptr);

    // Renders a delayed format into `medium`; true when it did. The base renders nothing.
    virtual bool OnRenderData(const com::FORMATETC* request, com::STGMEDIUM* medium);

    // Runs the drag-and-drop loop through the desktop (which plays the drop target) and returns the effect
    // the drop chose, DROPEFFECT_NONE when there was no drop. The drag begins only once the pointer
    // leaves `startRect` (handed to the desktop as it is).
    com::DROPEFFECT DoDragDrop(desktop::Desktop& desktop,
        com::DROPEFFECT allowed = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE | com::DROPEFFECT_LINK,
        const RECT* startRect = nullptr);

    // The data object receivers talk to (counted: it may outlive the source).
    com::ComPtr<com::IDataObject> GetDataObject();

private:
    class DataObject;
    struct Entry {
        com::FORMATETC request;
        com::HGLOBAL cached; // null for a delayed format
    };

    [[nodiscard]] com::HRESULT getData(const com::FORMATETC* request, com::STGMEDIUM* medium);
    [[nodiscard]] com::HRESULT queryGetData(const com::FORMATETC* request) const;
    const Entry* find(const com::FORMATETC& request, com::HRESULT& failure) const;

    std::vector<Entry> entries_;
    com::ComPtr<DataObject> dataObject_;
};

} // namespace ui
