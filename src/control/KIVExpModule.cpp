#include "control/KIVExpModule.h"

#include "control/CKIVExpCtrlApp.h"
#include "control/ObjectFactory.h"
#include "control/TypeLibrary.h"
#include "platform/com/IClassFactory.h"

namespace {

using control::CKIVExpCtrlApp;
using Step = CKIVExpCtrlApp::RegistrationStep;

// The factories register in the order of the steps after the type library's.
Step stepOf(std::size_t factory) { return factory == 0 ? Step::controlClass : Step::pageClass; }

} // namespace

extern "C" com::HRESULT DllRegisterServer()
{
    CKIVExpCtrlApp& app = CKIVExpCtrlApp::theApp();
    com::Registry* registry = app.registry();
    if (!registry || app.stepFails(Step::typeLibrary) ||
        com::FAILED(control::RegisterTypeLibrary(*registry, control::kivExpTypeLibrary(), app.moduleFile())))
        return com::SELFREG_E_TYPELIB;
    const auto& factories = app.factories();
    for (std::size_t i = 0; i < factories.size(); ++i) {
        if (app.stepFails(stepOf(i)) || app.moduleFile().empty())
            return com::SELFREG_E_CLASS;
        factories[i]->registerClass(*registry, app.moduleFile());
    }
    return com::S_OK;
}

extern "C" com::HRESULT DllUnregisterServer()
{
    CKIVExpCtrlApp& app = CKIVExpCtrlApp::theApp();
    com::Registry* registry = app.registry();
    if (!registry || app.stepFails(Step::typeLibrary) ||
        com::FAILED(control::UnregisterTypeLibrary(*registry, control::kivExpTypeLibrary())))
        return com::SELFREG_E_TYPELIB;
    const auto& factories = app.factories();
    for (std::size_t i = 0; i < factories.size(); ++i) {
        if (app.stepFails(stepOf(i)))
            return com::SELFREG_E_CLASS;
        factories[i]->unregisterClass(*registry);
    }
    return com::S_OK;
}

extern "C" com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object)
{
    if (!object)
        return com::E_POINTER;
    *object = nullptr;
    for (const auto& factory : CKIVExpCtrlApp::theApp().factories())
        if (factory->clsid() == clsid)
            return factory->QueryInterface(iid, object);
    return com::CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" com::HRESULT DllCanUnloadNow()
{
    return CKIVExpCtrlApp::theApp().usage().inUse() ? com::S_FALSE : com::S_OK;
}
