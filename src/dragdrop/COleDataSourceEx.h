#pragma once

#include "platform/ui/OleDataSource.h"

namespace dragdrop {

class CDragEx;

// The data source of one drag out: its delayed requests go to the control's drag source.
class COleDataSourceEx : public ui::COleDataSource {
public:
    // `dragSource` may be null: then nothing delayed is answered.
    explicit COleDataSourceEx(CDragEx* dragSource) noexcept : dragSource_(dragSource) {}

    bool OnRenderData(const com::FORMATETC* request, com::STGMEDIUM* medium) override;

private:
    CDragEx* dragSource_;
};

} // namespace dragdrop
