// The loadable module's start-up: what a host cannot hand the entry points, the module finds itself.
#include "control/CKIVExpCtrlApp.h"
#include "control/KIVExpModule.h"
#include "text/Utf8.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// Runs when the host loads the module and when it unloads it. The module file is what InprocServer32
// names; the registry file is the host's setting, KIV_REGISTRY_FILE in its environment.
struct ModuleStartup {
    ModuleStartup()
    {
        control::CKIVExpCtrlApp& app = control::CKIVExpCtrlApp::theApp();
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) != 0 && info.dli_fname)
            app.setModuleFile(Lang::Platform::fromUtf8(info.dli_fname));
        if (const char* file = std::getenv("KIV_REGISTRY_FILE"))
            app.setRegistryFile(file);
        app.InitInstance();
    }
    ~ModuleStartup() { control::CKIVExpCtrlApp::theApp().ExitInstance(); }
    ModuleStartup(const ModuleStartup&) = delete;
    ModuleStartup& operator=(const ModuleStartup&) = delete;
};

const ModuleStartup startup;

} // namespace
