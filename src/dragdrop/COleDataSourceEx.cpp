/*
 * Forwards delayed requests to the drag source, and reports false when there is none.
 */
#include "dragdrop/COleDataSourceEx.h"

#include "dragdrop/CDragEx.h"

namespace dragdrop {

bool COleDataSourceEx::OnRenderData(const com::FORMATETC* request, com::STGMEDIUM* medium)
{
    return dragSource_ != nullptr && dragSource_->Answer(request, medium);
}

} // namespace dragdrop
