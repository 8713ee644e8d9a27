/*
 * Exercises the module's entry points: registering and unregistering the type library and the two
 * classes, handing out class factories, and telling whether the module may be unloaded. They all
 * work with one shared CKIVExpCtrlApp, which the fixture points at its own registry object before
 * each test and resets afterwards. Registration runs through a fixed order of steps, and the tests
 * make one step fail to see what the others have left behind.
 */
#include "control/CKIVExpCtrlApp.h"
#include "control/CKIVExpPropPage.h"
#include "control/KIVExpIds.h"
#include "control/KIVExpModule.h"
#include "platform/com/ComPtr.h"
#include "platform/com/GuidText.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IDispatch.h"
#include "platform/com/ProgId.h"

#include <gtest/gtest.h>

#include <optional>

namespace control {
namespace {

using Step = CKIVExpCtrlApp::RegistrationStep;

const std::u16string kModule = u"/opt/kiv/KIVExpCtrl.ocx";
const std::u16string kControlKey = u"CLSID\\" + com::guidText(CLSID_KIVExp);
const std::u16string kPageKey = u"CLSID\\" + com::guidText(CLSID_KIVExpPropPage);
const std::u16string kLibraryKey = u"TypeLib\\" + com::guidText(LIBID_KIVExpLib);

class ModuleTest : public ::testing::Test {
protected:
    // The seeded keys belong to the state that the round-trip test compares, so unregistering has
    // to leave the TypeLib and Interface keys and the other class as they were.
    ModuleTest()
    {
        // A registry that already holds the top-level keys and someone else's class, as a real one does.
        registry.createKey(u"TypeLib");
        registry.createKey(u"Interface");
        registry.setString(u"CLSID\\{00000000-1111-2222-3333-444444444444}", u"", u"Other");
        registry.setString(u"Other.Class.1\\CLSID", u"", u"{00000000-1111-2222-3333-444444444444}");
        app().setRegistry(&registry);
        app().setModuleFile(kModule);
    }
    // The app is a singleton that outlives the fixture. It must let go of the registry member
    // before that is destroyed, and a failing step left set would upset the registration in the
    // next test.
    ~ModuleTest() override
    {
        app().setRegistry(nullptr);
        app().setModuleFile({});
        app().failRegistrationStep(std::nullopt);
    }

    static CKIVExpCtrlApp& app() { return CKIVExpCtrlApp::theApp(); }

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    static com::ComPtr<com::IClassFactory> factoryOf(const com::CLSID& clsid)
    {
        com::ComPtr<com::IClassFactory> factory;
        EXPECT_EQ(DllGetClassObject(clsid, com::IClassFactory::iid, factory.putVoid()), com::S_OK);
        return factory;
    }

    com::Registry registry;
};

TEST_F(ModuleTest, RegistersBothClassesAndUnregisteringRestoresTheRegistry)
{
    // A full copy taken before registration. Comparing with it at the end catches a key left over
    // as well as one removed too many.
    const com::Registry before = registry;
    ASSERT_EQ(DllRegisterServer(), com::S_OK);

    EXPECT_EQ(registry.stringValue(kLibraryKey + u"\\1.0\\0\\linux", u""), kModule);
    EXPECT_EQ(registry.stringValue(kControlKey, u""), u"KIVExp Control");
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\ProgID", u""), u"KIVEXPCTRL.KIVExpCtrl.1");
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\InprocServer32", u""), kModule);
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\ToolboxBitmap32", u""), kModule + u", 1");
    EXPECT_TRUE(registry.keyExists(kControlKey + u"\\Control"));
    EXPECT_TRUE(registry.keyExists(kControlKey + u"\\Insertable"));
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\MiscStatus\\1", u""), u"131473"); // 0x20191
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\TypeLib", u""), com::guidText(LIBID_KIVExpLib));
    EXPECT_EQ(registry.stringValue(kControlKey + u"\\Version", u""), u"1.0");
    EXPECT_EQ(registry.stringValue(u"KIVEXPCTRL.KIVExpCtrl.1", u""), u"KIVExp Control");
    EXPECT_EQ(registry.stringValue(u"KIVEXPCTRL.KIVExpCtrl.1\\CLSID", u""), com::guidText(CLSID_KIVExp));
    EXPECT_TRUE(registry.keyExists(u"KIVEXPCTRL.KIVExpCtrl.1\\Insertable"));
    EXPECT_EQ(registry.stringValue(kPageKey, u""), u"KIVExp Property Page");
    EXPECT_EQ(registry.stringValue(kPageKey + u"\\InprocServer32", u""), kModule);
    EXPECT_EQ(registry.stringValue(u"KIVEXPCTRL.KIVExpPropPage.1\\CLSID", u""), com::guidText(CLSID_KIVExpPropPage));

    ASSERT_EQ(DllUnregisterServer(), com::S_OK);
    EXPECT_EQ(registry, before) << registry.text();
}

// Each step that fails gives its result and leaves the later steps undone.
TEST_F(ModuleTest, RegistrationStopsAtTheFirstFailingStep)
{
    struct Case {
        Step failing;
        com::HRESULT result;
        bool library, control, page;
    };
    // The steps run in the order type library, control class, page class. Nothing is rolled back:
    // when the page class fails, the library and the control with its ProgID key stay registered
    // although the call returns an error.
    for (const Case& c : {Case{Step::typeLibrary, com::SELFREG_E_TYPELIB, false, false, false},
                          Case{Step::controlClass, com::SELFREG_E_CLASS, true, false, false},
                          Case{Step::pageClass, com::SELFREG_E_CLASS, true, true, false}}) {
        com::Registry fresh;
        // The app works through this address, and the registry ends with the pass. The next pass
        // or the fixture's destructor has to replace the pointer before the app uses it again.
        app().setRegistry(&fresh);
        app().failRegistrationStep(c.failing);
        EXPECT_EQ(DllRegisterServer(), c.result);
        EXPECT_EQ(fresh.keyExists(kLibraryKey), c.library);
        EXPECT_EQ(fresh.keyExists(kControlKey), c.control);
        EXPECT_EQ(fresh.keyExists(u"KIVEXPCTRL.KIVExpCtrl.1"), c.control);
        EXPECT_EQ(fresh.keyExists(kPageKey), c.page);
    }
}

// Removal takes the steps in the same order as registration, not in reverse. A failure at the
// control class therefore finds the library already gone and leaves both classes in place.
TEST_F(ModuleTest, UnregistrationStopsAtTheFirstFailingStep)
{
    struct Case {
        std::optional<Step> failing;
        com::HRESULT result;
        bool library, control, page; // still registered afterwards
    };
    for (const Case& c : {Case{Step::typeLibrary, com::SELFREG_E_TYPELIB, true, true, true},
                          Case{Step::controlClass, com::SELFREG_E_CLASS, false, true, true},
                          Case{Step::pageClass, com::SELFREG_E_CLASS, false, false, true}}) {
        com::Registry fresh;
        app().setRegistry(&fresh);
        // The step chosen in the previous pass is still set to fail and would stop the
        // registration that prepares this one.
        app().failRegistrationStep(std::nullopt);
        ASSERT_EQ(DllRegisterServer(), com::S_OK);
        app().failRegistrationStep(c.failing);
        EXPECT_EQ(DllUnregisterServer(), c.result);
        EXPECT_EQ(fresh.keyExists(kLibraryKey), c.library);
        EXPECT_EQ(fresh.keyExists(kControlKey), c.control);
        EXPECT_EQ(fresh.keyExists(kPageKey), c.page);
    }
    // A library that is not registered cannot be unregistered.
    com::Registry empty;
    app().setRegistry(&empty);
    app().failRegistrationStep(std::nullopt);
    EXPECT_EQ(DllUnregisterServer(), com::SELFREG_E_TYPELIB);
}

// The type library comes first in both directions, so its error code is the one returned by both
// calls.
TEST_F(ModuleTest, WithoutARegistryNothingRegisters)
{
    app().setRegistry(nullptr);
    EXPECT_EQ(DllRegisterServer(), com::SELFREG_E_TYPELIB);
    EXPECT_EQ(DllUnregisterServer(), com::SELFREG_E_TYPELIB);
}

TEST_F(ModuleTest, CreatesTheControlAndThePageByProgIdThroughTheirFactories)
{
    ASSERT_EQ(DllRegisterServer(), com::S_OK);

    com::CLSID clsid{};
    // The registry serves only to turn the ProgID into a class id. The factory then comes straight
    // from the module's entry point, without a look at the registered module path.
    ASSERT_EQ(com::CLSIDFromProgID(registry, u"KIVEXPCTRL.KIVExpCtrl.1", clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_KIVExp);
    com::ComPtr<com::IDispatch> control;
    ASSERT_EQ(factoryOf(clsid)->CreateInstance(nullptr, com::IDispatch::iid, control.putVoid()), com::S_OK);
    // Resolving this name to its dispatch id shows that the object behind the factory really is
    // the control.
    const char16_t* names[] = {u"Explore"};
    com::DISPID id = 0;
    EXPECT_EQ(control->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id), com::S_OK);
    EXPECT_EQ(id, dispid::kExplore);

    ASSERT_EQ(com::CLSIDFromProgID(registry, u"KIVEXPCTRL.KIVExpPropPage.1", clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_KIVExpPropPage);
    com::ComPtr<com::IUnknown> page;
    EXPECT_EQ(factoryOf(clsid)->CreateInstance(nullptr, com::IUnknown::iid, page.putVoid()), com::S_OK);
    EXPECT_TRUE(page);

    EXPECT_EQ(com::CLSIDFromProgID(registry, u"KIVEXPCTRL.Missing.1", clsid), com::CO_E_CLASSSTRING);
}

TEST_F(ModuleTest, FactoriesRefuseAggregationAndUnknownClasses)
{
    com::ComPtr<com::IUnknown> object;
    com::ComPtr<com::IUnknown> outer;
    // A property page serves as the outer object, since any COM object will do. The pointer from
    // attach takes over the reference that detach gives up, so the count stays balanced.
    outer.attach(static_cast<com::IUnknown*>(com::make<CKIVExpPropPage>(app().usage()).detach()));
    // IUnknown is the interface COM requires when aggregating, so the refusal is about the outer
    // object and not about the interface asked for.
    EXPECT_EQ(factoryOf(CLSID_KIVExp)->CreateInstance(outer.get(), com::IUnknown::iid, object.putVoid()),
              com::CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(object);
    // Starts out non-null so that the last check can tell that a failing call clears the pointer.
    // The library id is a well-formed GUID that names no class.
    void* none = &object;
    EXPECT_EQ(DllGetClassObject(LIBID_KIVExpLib, com::IClassFactory::iid, &none), com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ModuleTest, CanUnloadOnlyWithoutObjectsAndLocks)
{
    EXPECT_EQ(DllCanUnloadNow(), com::S_OK);
    for (const com::CLSID& clsid : {CLSID_KIVExp, CLSID_KIVExpPropPage}) {
        com::ComPtr<com::IUnknown> object;
        // The factory is a temporary that is released at the end of this statement, which leaves
        // the object as the only thing that can hold the module.
        ASSERT_EQ(factoryOf(clsid)->CreateInstance(nullptr, com::IUnknown::iid, object.putVoid()), com::S_OK);
        EXPECT_EQ(DllCanUnloadNow(), com::S_FALSE);
        object = nullptr;
        EXPECT_EQ(DllCanUnloadNow(), com::S_OK);
    }

    // This factory is held to the end of the test, yet S_OK comes back as soon as the locks are
    // gone, so a factory alone does not keep the module loaded. Locks are counted: two locks and
    // one unlock leave 1 and still give S_FALSE.
    const com::ComPtr<com::IClassFactory> factory = factoryOf(CLSID_KIVExp);
    ASSERT_EQ(factory->LockServer(1), com::S_OK);
    ASSERT_EQ(factory->LockServer(1), com::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), com::S_FALSE);
    ASSERT_EQ(factory->LockServer(0), com::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), com::S_FALSE);
    ASSERT_EQ(factory->LockServer(0), com::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), com::S_OK);
    // The count stays at 0. If it went down to -1, the next lock would only bring it back to 0 and
    // the module would report S_OK.
    ASSERT_EQ(factory->LockServer(0), com::S_OK); // an unlock too many counts for nothing
    ASSERT_EQ(factory->LockServer(1), com::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), com::S_FALSE);
    // Gives back the last lock, so that tests running later in the same process find the module
    // without locks.
    ASSERT_EQ(factory->LockServer(0), com::S_OK);
}

} // namespace
} // namespace control
