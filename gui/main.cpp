// kivexp-gui: the KIV Explorer control in a window on the desktop, on an emulated phone.
#include "gui/GuiApp.h"
#include "host/core/HeapTuning.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    host::mergeFreedBlocksAtOnce();
    int status = 0;
    // wx takes the application object and deletes it when it ends.
    wxApp::SetInstance(new gui::GuiApp(KIVEXP_DEFAULT_MODULE, status));
    const int loop = wxEntry(argc, argv);
    // wxEntry answers -1 when the application ends before its loop (--help, or an error that set status).
    return status != 0 ? status : loop < 0 ? 0 : loop;
}
