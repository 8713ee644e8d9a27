// The window's tests run on the virtual X server that on-virtual-screen starts: the toolkit is set up
// once for the process, and each test drives its own window in it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("NO_AT_BRIDGE", "1", 0); // no accessibility bus on the virtual server
    // The dates the tests type and expect are read as this machine's local time: make that UTC everywhere.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // wx takes the application object and deletes it at wxEntryCleanup.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "gui_tests: the toolkit cannot start (is DISPLAY an X server?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxPNGHandler); // the screenshots; wx owns its handlers
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
