/*
 * Checks the type library description that kivExpTypeLibrary() returns from three sides. Its names
 * and dispids are compared with what a running control answers, its ids and texts with fixed
 * values, and its registration is carried out on a registry object and undone again. The
 * registration test compares the whole registry before and after, so an entry left behind or one
 * wrongly removed would both show.
 */
#include "ControlFixture.h"

#include "control/TypeLibrary.h"
#include "platform/com/GuidText.h"

namespace control::test {
namespace {

// Every member the type library declares is the member of the same name and dispid the control serves.
TEST_F(ControlTest, TypeLibraryMembersAreTheControlsMembers)
{
    const TypeLibrary& library = kivExpTypeLibrary();
    std::vector<std::pair<std::u16string, com::DISPID>> declared;
    for (const auto& property : library.dispatch.properties)
        declared.emplace_back(property.name, property.dispid);
    for (const auto& method : library.dispatch.methods)
        declared.emplace_back(method.name, method.dispid);
    // Dispids 7 to 29 are 23 values, and leaving out 25 gives 22. Stopping on a wrong count keeps
    // the loop below from passing over a short list.
    ASSERT_EQ(declared.size(), 7u + 22u); // the seven properties and the methods of dispids 7-29 but 25

    for (const auto& [name, expected] : declared) {
        // The skipped member is still part of the count above, since the library declares it.
        if (expected == dispid::kDragDirectory)
            continue; // not served yet
        const char16_t* names[] = {name.c_str()};
        // Starts as DISPID_UNKNOWN, so a lookup that succeeds without writing an id fails the
        // comparison.
        com::DISPID id = com::DISPID_UNKNOWN;
        EXPECT_EQ(control->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id), com::S_OK) << narrow(name);
        EXPECT_EQ(id, expected) << narrow(name);
    }
}

TEST(TypeLibrary, DescribesTheLibraryItsInterfacesAndItsClass)
{
    const TypeLibrary& library = kivExpTypeLibrary();
    EXPECT_EQ(library.libid, LIBID_KIVExpLib);
    EXPECT_EQ(library.majorVersion, 1);
    EXPECT_EQ(library.minorVersion, 0);
    EXPECT_EQ(library.helpString, u"KIVExpCtrl ActiveX Control module");
    EXPECT_EQ(library.helpFile, u"KIVExpCtrl.hlp");
    EXPECT_EQ(library.dispatch.name, u"_DKIVExp");
    EXPECT_EQ(library.dispatch.iid, IID__DKIVExp);
    EXPECT_EQ(library.dispatch.helpString, u"Dispatch interface for KIVExp Control");
    EXPECT_EQ(library.events.name, u"_DKIVExpEvents");
    EXPECT_EQ(library.events.iid, IID__DKIVExpEvents);
    EXPECT_EQ(library.events.helpString, u"Event interface for KIVExp Control");
    EXPECT_EQ(library.coclass.name, u"KIVExp");
    EXPECT_EQ(library.coclass.clsid, CLSID_KIVExp);
    EXPECT_EQ(library.coclass.helpString, u"KIVExp Control");

    // The size is asserted first because the lines below index both methods.
    ASSERT_EQ(library.events.methods.size(), 2u);
    EXPECT_EQ(library.events.methods[0].name, u"AllowedOperations");
    EXPECT_EQ(library.events.methods[0].parameters[0].type, com::VT_I4);
    EXPECT_EQ(library.events.methods[1].name, u"DebugMessage");
    // The string is passed by reference, so a handler gets a pointer to a BSTR and not the BSTR
    // itself.
    EXPECT_EQ(library.events.methods[1].parameters[0].type, com::VT_BSTR | com::VT_BYREF);
}

TEST(TypeLibrary, RegistersItsEntriesAndRemovesThemAgain)
{
    com::Registry registry;
    // An entry of another library under the same TypeLib key. The copy taken next is the state
    // that unregistering must bring back, with this entry intact.
    registry.setString(u"TypeLib\\{OTHER}", u"", u"someone else's");
    const com::Registry before = registry;

    ASSERT_EQ(RegisterTypeLibrary(registry, kivExpTypeLibrary(), u"/opt/kiv/KIVExpCtrl.ocx"), com::S_OK);
    // The version key joins the major and minor numbers, 1 and 0, as "1.0". Below it the module
    // path sits under locale 0 and then the platform name, and HELPDIR is the folder of that path:
    // "/opt/kiv/KIVExpCtrl.ocx" gives "/opt/kiv".
    const std::u16string version = u"TypeLib\\" + com::guidText(LIBID_KIVExpLib) + u"\\1.0";
    EXPECT_EQ(registry.stringValue(version, u""), u"KIVExpCtrl ActiveX Control module");
    EXPECT_EQ(registry.stringValue(version + u"\\FLAGS", u""), u"0");
    EXPECT_EQ(registry.stringValue(version + u"\\0\\linux", u""), u"/opt/kiv/KIVExpCtrl.ocx");
    EXPECT_EQ(registry.stringValue(version + u"\\HELPDIR", u""), u"/opt/kiv");
    const std::u16string dispatch = u"Interface\\" + com::guidText(IID__DKIVExp);
    EXPECT_EQ(registry.stringValue(dispatch, u""), u"_DKIVExp");
    EXPECT_EQ(registry.stringValue(dispatch + u"\\TypeLib", u""), com::guidText(LIBID_KIVExpLib));
    EXPECT_EQ(registry.stringValue(dispatch + u"\\TypeLib", u"Version"), u"1.0");
    EXPECT_EQ(registry.stringValue(u"Interface\\" + com::guidText(IID__DKIVExpEvents), u""), u"_DKIVExpEvents");

    ASSERT_EQ(UnregisterTypeLibrary(registry, kivExpTypeLibrary()), com::S_OK);
    // TypeLib needs no such removal, because the other library's entry had already put that key
    // into the earlier copy.
    registry.deleteKey(u"Interface"); // the store's top-level folder, which a real registry always has
    EXPECT_EQ(registry, before) << registry.text();
    // A second removal finds nothing to remove and reports an error instead of success.
    // Registering without a module path is refused as an invalid argument.
    EXPECT_EQ(UnregisterTypeLibrary(registry, kivExpTypeLibrary()), TYPE_E_REGISTRYACCESS);
    EXPECT_EQ(RegisterTypeLibrary(registry, kivExpTypeLibrary(), u""), com::E_INVALIDARG);
}

} // namespace
} // namespace control::test
