#include "control/KIVExpModule.h"

#include "control/CKIVExpCtrlApp.h"
#include "control/ObjectFactory.h"
#include "control/TypeLibrary.h"
#include "platform/com/IClassFactory.h"

#include <exception>
#include <filesystem>

namespace {

using control::CKIVExpCtrlApp;
using Step = CKIVExpCtrlApp::RegistrationStep;

// The factories register in the order of the steps after the type library's.
Step stepOf(std::size_t factory) { return factory == 0 ? Step::controlClass : Step::pageClass; }

// With a registry file, the steps run on its contents, which are written back whatever the result: the
// steps that were done stay done, as they would in a live registry. A file that cannot be read or
// written fails the type library's step, the first.
com::HRESULT onRegistry(com::HRESULT (*steps)(com::Registry*))
{
    CKIVExpCtrlApp& app = CKIVExpCtrlApp::theApp();
    const std::filesystem::path& file = app.registryFile();
    if (file.empty())
        return steps(app.registry());
    try {
        com::Registry registry = std::filesystem::exists(file) ? com::Registry::load(file) : com::Registry();
        const com::HRESULT result = steps(&registry);
        registry.save(file);
        return result;
    } catch (const std::exception&) {
        return com::SELFREG_E_TYPELIB;
    }
}

com::HRESULT registerServer(com::Registry* registry)
{
    CKIVExpCtrlApp& app = CKIVExpCtrlApp::theApp();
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

com::HRESULT unregisterServer(com::Registry* registry)
{
    CKIVExpCtrlApp& app = CKIVExpCtrlApp::theApp();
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

} // namespace

extern "C" com::HRESULT DllRegisterServer()
{
    return onRegistry(registerServer);
}

extern "C" com::HRESULT DllUnregisterServer()
{
    return onRegistry(unregisterServer);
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
