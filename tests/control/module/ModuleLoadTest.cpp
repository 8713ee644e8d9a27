/*
 * Loads the built control module with dlopen and uses it through its exported functions, as a host
 * process would. The module registers itself into the file named by KIV_REGISTRY_FILE; the test
 * reads that file back, follows the ProgID to the class id and the module's path, loads the module
 * from there and creates a control through its class factory. The variable has to be set before
 * registering, and every interface has to be released before the module is closed. At the end the
 * module unregisters itself and the file is checked and deleted.
 */
#include "control/KIVExpIds.h"
#include "platform/com/ComPtr.h"
#include "platform/com/GuidText.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IDispatch.h"
#include "platform/com/ProgId.h"
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using GetClassObject = com::HRESULT (*)(const com::CLSID&, const com::IID&, void**);
using NoArguments = com::HRESULT (*)();

// Each UTF-16 unit becomes one char, so the result is right only for ASCII text.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// What a host does: ProgID -> class -> InprocServer32 -> load -> DllGetClassObject -> the factory.
TEST(LoadedModule, RegistersIntoTheHostsFileAndCreatesTheControlByProgId)
{
    // The process id keeps test runs at the same time apart. A file left by an earlier process
    // with the same id is removed first, so that registration starts from nothing.
    const auto file = std::filesystem::temp_directory_path() / ("kiv-module-" + std::to_string(::getpid()) + ".reg");
    std::filesystem::remove(file);
    ASSERT_EQ(::setenv("KIV_REGISTRY_FILE", file.c_str(), 1), 0);

    // RTLD_NOW makes an unresolved symbol fail here and not at some later call; RTLD_LOCAL keeps
    // the module's symbols out of reach of libraries loaded later.
    void* module = ::dlopen(KIV_CONTROL_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    const auto registerServer = reinterpret_cast<NoArguments>(::dlsym(module, "DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<NoArguments>(::dlsym(module, "DllUnregisterServer"));
    const auto canUnloadNow = reinterpret_cast<NoArguments>(::dlsym(module, "DllCanUnloadNow"));
    ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow && ::dlsym(module, "DllGetClassObject"));
    ASSERT_EQ(registerServer(), com::S_OK);
    // Closing the module makes the later load depend on the registered path alone. The function
    // pointers taken from this handle must not be called any more.
    ASSERT_EQ(::dlclose(module), 0);

    const com::Registry registry = com::Registry::load(file);
    com::CLSID clsid{};
    ASSERT_EQ(com::CLSIDFromProgID(registry, u"KIVEXPCTRL.KIVExpCtrl.1", clsid), com::S_OK);
    EXPECT_EQ(clsid, control::CLSID_KIVExp);
    const auto server = registry.stringValue(u"CLSID\\" + com::guidText(clsid) + u"\\InprocServer32", u"");
    // The value is dereferenced below, so a missing server entry has to end the test here.
    ASSERT_TRUE(server);
    EXPECT_EQ(std::filesystem::path(narrow(*server)).filename(), "KIVExpCtrl.ocx");

    module = ::dlopen(narrow(*server).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    const auto getClassObject = reinterpret_cast<GetClassObject>(::dlsym(module, "DllGetClassObject"));
    const auto canUnload = reinterpret_cast<NoArguments>(::dlsym(module, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnload);
    {
        com::ComPtr<com::IClassFactory> factory;
        ASSERT_EQ(getClassObject(clsid, com::IClassFactory::iid, factory.putVoid()), com::S_OK);
        com::ComPtr<com::IDispatch> control;
        ASSERT_EQ(factory->CreateInstance(nullptr, com::IDispatch::iid, control.putVoid()), com::S_OK);
        const char16_t* names[] = {u"SplitterPos"};
        com::DISPID id = 0;
        EXPECT_EQ(control->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id), com::S_OK);
        EXPECT_EQ(id, control::dispid::kSplitterPos);
        EXPECT_EQ(canUnload(), com::S_FALSE);
    }
    EXPECT_EQ(canUnload(), com::S_OK);
    // The function is looked up again because the earlier pointer belongs to the handle that was
    // closed.
    EXPECT_EQ(reinterpret_cast<NoArguments>(::dlsym(module, "DllUnregisterServer"))(), com::S_OK);
    ASSERT_EQ(::dlclose(module), 0);

    // Unregistering left only the top-level keys.
    const com::Registry after = com::Registry::load(file);
    EXPECT_EQ(after.subkeys(u""), (std::vector<std::u16string>{u"CLSID", u"Interface", u"TypeLib"}));
    EXPECT_TRUE(after.subkeys(u"CLSID").empty());
    EXPECT_TRUE(after.subkeys(u"TypeLib").empty());
    std::filesystem::remove(file);
    ::unsetenv("KIV_REGISTRY_FILE");
}

} // namespace
