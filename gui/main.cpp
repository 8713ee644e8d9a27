// kivexp-gui: the KIV Explorer control in a window on the desktop, on an emulated phone.
#include "gui/GuiApp.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    // wx takes the application object and deletes it when it ends.
    wxApp::SetInstance(new gui::GuiApp(KIVEXP_DEFAULT_MODULE));
    return wxEntry(argc, argv);
}
