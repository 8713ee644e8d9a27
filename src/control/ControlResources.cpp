/*
 * Collects the toolbox picture and the two image strips under their ids in one module, which the
 * first call builds and later calls share.
 */
#include "control/ControlResources.h"

#include "control/ExplorerBitmaps.h"
#include "control/ToolboxBitmap.h"

namespace control {
namespace {

ui::ResourceModule makeControlResources()
{
    ui::ResourceModule module;
    module.addBitmap(IDB_TOOLBOX, toolboxBitmap());
    module.addBitmap(IDB_SMALL_IMAGES, smallExplorerBitmap()).addBitmap(IDB_LARGE_IMAGES, largeExplorerBitmap());
    return module;
}

} // namespace

const ui::ResourceModule& controlResources()
{
    static const ui::ResourceModule module = makeControlResources();
    return module;
}

} // namespace control
