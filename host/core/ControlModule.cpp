/*
 * Finds the control's module through a registry file, loads it and creates objects from its class
 * factories. The constructor registers the module if the registry does not name that file yet,
 * then loads the path the registry gives and keeps the class id and the DllGetClassObject entry
 * point. Both create methods work from that entry point, and failures surface as
 * std::runtime_error with the reason in the text.
 */
#include "host/core/ControlModule.h"

#include "platform/com/GuidText.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/ProgId.h"
#include "platform/com/Registry.h"
#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace host {
namespace {

using NoArguments = com::HRESULT (*)();

// dlerror clears the error it reports, so this is to be called once per failure, before another dl
// call replaces the message.
std::string loadError()
{
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

ControlModule::ControlModule(std::filesystem::path registryFile, const std::filesystem::path& moduleFile)
    : registryFile_(std::move(registryFile))
{
    std::error_code error;
    const std::filesystem::path module = std::filesystem::canonical(moduleFile, error);
    if (error)
        throw std::runtime_error("the control's module " + moduleFile.string() + " is not there");
    // The module reads the registry file's name from the environment when it is loaded.
    ::setenv("KIV_REGISTRY_FILE", registryFile_.c_str(), 1);
    // The paths are compared as they stand, one of them canonical: a registered path that goes
    // through a symbolic link counts as another module and leads to a new registration.
    if (registeredModule() != module)
        registerModule(module);

    // Read from the file at this point, since the registration above may just have written it.
    const com::Registry registry = com::Registry::load(registryFile_);
    if (com::FAILED(com::CLSIDFromProgID(registry, kProgId, clsid_)))
        throw std::runtime_error("the registry " + registryFile_.string() + " does not name the control's class");
    const std::filesystem::path server = registeredModule();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from resolving those of libraries loaded later.
    handle_ = ::dlopen(server.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error("cannot load " + server.string() + ": " + loadError());
    getClassObject_ = reinterpret_cast<GetClassObject>(::dlsym(handle_, "DllGetClassObject"));
    if (!getClassObject_)
        throw std::runtime_error(server.string() + " has no DllGetClassObject");
}

ControlModule::~ControlModule()
{
    if (!handle_)
        return;
    const auto canUnloadNow = reinterpret_cast<NoArguments>(::dlsym(handle_, "DllCanUnloadNow"));
    // A module that lacks DllCanUnloadNow, or answers anything but S_OK, stays in the process,
    // because objects still alive would run code that is gone.
    if (canUnloadNow && canUnloadNow() == com::S_OK)
        ::dlclose(handle_);
}

std::filesystem::path ControlModule::registeredModule() const
{
    // A missing file, an unknown ProgID and a missing server entry all give an empty path. That
    // never equals the canonical module path, so the constructor registers in each of these cases.
    if (!std::filesystem::exists(registryFile_))
        return {};
    const com::Registry registry = com::Registry::load(registryFile_);
    com::CLSID clsid{};
    if (com::FAILED(com::CLSIDFromProgID(registry, kProgId, clsid)))
        return {};
    const auto server = registry.stringValue(u"CLSID\\" + com::guidText(clsid) + u"\\InprocServer32", u"");
    return server ? std::filesystem::path(Lang::Platform::toUtf8(*server)) : std::filesystem::path();
}

void ControlModule::registerModule(const std::filesystem::path& moduleFile)
{
    if (registryFile_.has_parent_path())
        std::filesystem::create_directories(registryFile_.parent_path());
    // This handle serves the registration alone and is closed again; the constructor opens the
    // module anew from the registered path.
    void* module = ::dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error("cannot load " + moduleFile.string() + ": " + loadError());
    const auto registerServer = reinterpret_cast<NoArguments>(::dlsym(module, "DllRegisterServer"));
    // A module without DllRegisterServer takes the same way out as one whose registration fails,
    // with E_FAIL as the reason.
    const com::HRESULT hr = registerServer ? registerServer() : com::E_FAIL;
    ::dlclose(module);
    if (com::FAILED(hr))
        throw std::runtime_error("registering " + moduleFile.string() + " into " + registryFile_.string() +
            " failed: " + hresultText(hr));
    registered_ = true;
}

com::ComPtr<com::IDispatch> ControlModule::createControl()
{
    com::ComPtr<com::IClassFactory> factory;
    com::HRESULT hr = getClassObject_(clsid_, com::IClassFactory::iid, factory.putVoid());
    if (com::FAILED(hr))
        throw std::runtime_error("the module offers no class factory for the control: " + hresultText(hr));
    com::ComPtr<com::IDispatch> control;
    // The null outer object means that the control is not aggregated.
    hr = factory->CreateInstance(nullptr, com::IDispatch::iid, control.putVoid());
    if (com::FAILED(hr))
        throw std::runtime_error("the class factory made no control: " + hresultText(hr));
    return control;
}

com::ComPtr<com::IUnknown> ControlModule::createObject(const com::CLSID& clsid, const com::IID& iid)
{
    com::ComPtr<com::IClassFactory> factory;
    com::HRESULT hr = getClassObject_(clsid, com::IClassFactory::iid, factory.putVoid());
    if (com::FAILED(hr))
        throw std::runtime_error("the module offers no class factory for " +
                                 Lang::Platform::toUtf8(com::guidText(clsid)) + ": " + hresultText(hr));
    com::ComPtr<com::IUnknown> object;
    hr = factory->CreateInstance(nullptr, iid, object.putVoid());
    if (com::FAILED(hr))
        throw std::runtime_error("the class factory made no object: " + hresultText(hr));
    return object;
}

} // namespace host
