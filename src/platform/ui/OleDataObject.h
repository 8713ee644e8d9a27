#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"

namespace ui {

// A receiver's view of a data object (holds a counted reference while attached).
class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(com::IDataObject* data) { Attach(data); }

    void Attach(com::IDataObject* data);
    void Release();
    com::IDataObject* data() const { return data_.get(); }

    // Whether the data offers `format` in a global block (or, with `tymed`, in one of those media).
    bool IsDataAvailable(com::CLIPFORMAT format, com::DWORD tymed = com::TYMED_HGLOBAL) const;
    // The data under `format` in a global block the caller owns (GlobalFree), or null.
    [[nodiscard]] com::HGLOBAL GetGlobalData(com::CLIPFORMAT format) const;

private:
    com::ComPtr<com::IDataObject> data_;
};

} // namespace ui
