/*
 * Checks the COM interfaces through which a container stores the control, lists its property pages
 * and runs its verbs. State goes out through Save to a stream or a property bag, and the bytes or
 * values are compared; hand-made input goes in through Load on new controls, whose version shows
 * whether it was accepted. The verbs run against the scripted desktop of the control's site, so
 * the tests with a property sheet depend on a site being set. Memory and references handed out by
 * the interfaces are released by the tests.
 */
#include "ControlFixture.h"

#include "control/IKIVExpClipboard.h"
#include "control/IKIVExpOverwriteQuestion.h"
#include "platform/com/IPersist.h"
#include "platform/com/TaskMemory.h"
#include "platform/desktop/SheetAction.h"
#include "platform/ui/IOleObject.h"

#include <algorithm>
#include <map>

namespace control::test {
namespace {

// The reference that QueryInterface adds goes straight into the result, which releases it, so a
// temporary such as query<...>(*control)->Save(...) leaks nothing. A refused interface is reported
// here and gives a null pointer.
template <class Interface>
com::ComPtr<Interface> query(CKIVExpCtl& control)
{
    com::ComPtr<Interface> result;
    EXPECT_EQ(control.QueryInterface(Interface::iid, result.putVoid()), com::S_OK);
    return result;
}

// Gives a stream positioned at its first byte, ready for Load. With no bytes it is a valid empty
// stream, used both as a target for Save and as the "empty" input.
com::ComPtr<com::IStream> streamOf(std::vector<std::uint8_t> bytes)
{
    com::ComPtr<com::IStream> stream;
    // The null handle makes the stream allocate its own memory, and the 1 makes it free that
    // memory on its last release.
    EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
    if (!bytes.empty()) {
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<com::ULONG>(bytes.size()), nullptr), com::S_OK);
    }
    // Writing leaves the position at the end; without this a Load would find nothing to read.
    EXPECT_EQ(stream->Seek({}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    return stream;
}

// Rewinds first, because Save leaves the position behind what it wrote. The buffer of 64 bytes is
// cut down to the count actually read, so surplus data after the 4 expected bytes would show up in
// the comparison.
std::vector<std::uint8_t> bytesOf(com::IStream& stream)
{
    EXPECT_EQ(stream.Seek({}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    std::vector<std::uint8_t> bytes(64);
    com::ULONG read = 0;
    EXPECT_EQ(stream.Read(bytes.data(), static_cast<com::ULONG>(bytes.size()), &read), com::S_OK);
    bytes.resize(read);
    return bytes;
}

// A container's bag of named values, as it keeps a control's text form.
class PropertyBag final : public com::Implements<com::IPropertyBag> {
public:
    std::map<std::u16string, com::Variant> values;

    // A name the bag does not hold is a failure, not an empty value; the "missing" case below
    // relies on it. The caller gets its own copy, so the bag's value stays as it was.
    com::HRESULT Read(const char16_t* name, com::VARIANT* value, com::IUnknown*) override
    {
        const auto found = values.find(name);
        if (found == values.end())
            return com::E_INVALIDARG;
        return com::VariantCopy(value, found->second.get());
    }
    // The value is copied before the map is touched, so a failed copy leaves an earlier value in
    // place.
    com::HRESULT Write(const char16_t* name, com::VARIANT* value) override
    {
        com::Variant copy;
        if (const com::HRESULT hr = com::VariantCopy(copy.put(), value); com::FAILED(hr))
            return hr;
        values[name] = std::move(copy);
        return com::S_OK;
    }
};

// COM asks that a query for IUnknown gives the same pointer from whichever interface it starts.
// The way back therefore goes through the interface just obtained, not through the control, which
// would prove nothing about it.
TEST_F(ControlTest, EveryContainerInterfaceIsTheControlItself)
{
    com::ComPtr<com::IUnknown> identity;
    ASSERT_EQ(control->QueryInterface(com::IUnknown::iid, identity.putVoid()), com::S_OK);
    const com::IID interfaces[] = {com::IPersist::iid, com::IPersistStreamInit::iid, com::IPersistPropertyBag::iid,
                                   ui::ISpecifyPropertyPages::iid, ui::IOleObject::iid, IKIVExpClipboard::iid,
                                   IKIVExpOverwriteQuestion::iid};
    for (const com::IID& iid : interfaces) {
        com::ComPtr<com::IUnknown> asked;
        ASSERT_EQ(control->QueryInterface(iid, asked.putVoid()), com::S_OK);
        com::ComPtr<com::IUnknown> back;
        ASSERT_EQ(asked->QueryInterface(com::IUnknown::iid, back.putVoid()), com::S_OK);
        EXPECT_EQ(back, identity);
    }
    com::CLSID clsid{};
    EXPECT_EQ(query<com::IPersistStreamInit>(*control)->GetClassID(&clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_KIVExp);
    EXPECT_EQ(query<com::IPersistPropertyBag>(*control)->GetClassID(&clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_KIVExp);
    EXPECT_EQ(query<ui::IOleObject>(*control)->GetUserClassID(&clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_KIVExp);
}

TEST_F(ControlTest, AControlSavedToAStreamLoadsIntoANewOneAndBadDataChangesNothing)
{
    const auto persistence = query<com::IPersistStreamInit>(*control);
    const com::ComPtr<com::IStream> saved = streamOf({});
    EXPECT_EQ(persistence->Save(saved.get(), 1), com::S_OK);
    // The version is one 32-bit number, low byte first, with the major part in the upper half: 00
    // 00 01 00 reads as 0x00010000. In the cases below 05 00 01 00 gives 0x00010005, which is 1.5.
    EXPECT_EQ(bytesOf(*saved), (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x00})); // 1.0, nothing else
    com::ULARGE_INTEGER size{};
    EXPECT_EQ(persistence->GetSizeMax(&size), com::S_OK);
    EXPECT_EQ(size.QuadPart, 4u);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        com::HRESULT result;
        com::DWORD version; // what the new control holds afterwards
    };
    // A different minor version is accepted and kept, while a higher major version is refused. In
    // the refused rows the last column is 0x00010000, the version a new control already has, so a
    // failed load must leave it alone.
    const Case cases[] = {
        {"saved 1.0", {0x00, 0x00, 0x01, 0x00}, com::S_OK, 0x00010000},
        {"older 0.2", {0x02, 0x00, 0x00, 0x00}, com::S_OK, 0x00000002},
        {"newer minor 1.5", {0x05, 0x00, 0x01, 0x00}, com::S_OK, 0x00010005},
        {"newer major 2.0", {0x00, 0x00, 0x02, 0x00}, com::STG_E_OLDDLL, 0x00010000},
        {"short", {0x00, 0x00, 0x01}, com::STG_E_READFAULT, 0x00010000},
        {"empty", {}, com::STG_E_READFAULT, 0x00010000},
    };
    for (const Case& c : cases) {
        // Each case gets its own control, so that a version loaded by one case cannot hide a
        // failure in the next.
        const com::ComPtr<CKIVExpCtl> fresh = com::make<CKIVExpCtl>();
        const auto loader = query<com::IPersistStreamInit>(*fresh);
        ASSERT_EQ(loader->InitNew(), com::S_OK) << c.name;
        EXPECT_EQ(loader->Load(streamOf(c.bytes).get()), c.result) << c.name;
        EXPECT_EQ(fresh->loadedVersion(), c.version) << c.name;
    }
    EXPECT_EQ(persistence->Load(nullptr), com::E_POINTER);
}

TEST_F(ControlTest, SavingWithClearDirtyMakesTheControlClean)
{
    const auto persistence = query<com::IPersistStreamInit>(*control);
    put(u"SplitterPos", com::Variant(com::LONG{200})); // marks the control modified
    // S_OK means modified and S_FALSE means clean. Both are success codes, so they have to be
    // compared exactly.
    EXPECT_EQ(persistence->IsDirty(), com::S_OK);
    // The second argument of Save says whether to clear the modified mark. With 0 the control
    // writes its state but stays dirty, as when a container saves a copy.
    EXPECT_EQ(persistence->Save(streamOf({}).get(), 0), com::S_OK);
    EXPECT_EQ(persistence->IsDirty(), com::S_OK);
    EXPECT_EQ(persistence->Save(streamOf({}).get(), 1), com::S_OK);
    EXPECT_EQ(persistence->IsDirty(), com::S_FALSE);
}

TEST_F(ControlTest, APropertyBagHoldsTheVersionAloneAndBadValuesChangeNothing)
{
    const auto bag = com::make<PropertyBag>();
    ASSERT_EQ(query<com::IPersistPropertyBag>(*control)->Save(bag.get(), 1, 1), com::S_OK);
    // A count of 1 proves that no other property is written, such as the splitter position.
    ASSERT_EQ(bag->values.size(), 1u);
    ASSERT_EQ(bag->values.count(u"_Version"), 1u);
    EXPECT_EQ(bag->values[u"_Version"].vt(), com::VT_I4);
    // The number is the same as in the stream form, so both forms follow one version rule.
    EXPECT_EQ(bag->values[u"_Version"].asLong(), 0x00010000);

    struct Case {
        const char* name;
        std::optional<com::Variant> version; // none: the bag does not hold it
        com::HRESULT result;
        com::DWORD loaded;
    };
    // The text "65538" is 65536 + 2, or 0x00010002, so it must load as version 1.2. Text that is
    // no number fails like a missing value, and both leave the new control at 1.0.
    const Case cases[] = {
        {"saved", com::Variant(com::LONG{0x00010000}), com::S_OK, 0x00010000},
        {"as text, as a text bag keeps it", com::Variant(u"65538"), com::S_OK, 0x00010002},
        {"older", com::Variant(com::LONG{3}), com::S_OK, 3},
        {"newer major", com::Variant(com::LONG{0x00020000}), com::STG_E_OLDDLL, 0x00010000},
        {"not a number", com::Variant(u"one point oh"), com::STG_E_READFAULT, 0x00010000},
        {"missing", std::nullopt, com::STG_E_READFAULT, 0x00010000},
    };
    for (const Case& c : cases) {
        const auto source = com::make<PropertyBag>();
        if (c.version)
            source->values[u"_Version"] = *c.version;
        const com::ComPtr<CKIVExpCtl> fresh = com::make<CKIVExpCtl>();
        EXPECT_EQ(query<com::IPersistPropertyBag>(*fresh)->Load(source.get(), nullptr), c.result) << c.name;
        EXPECT_EQ(fresh->loadedVersion(), c.loaded) << c.name;
    }
}

TEST_F(ControlTest, TheContainerFindsOnePropertyPageAndTwoVerbs)
{
    ui::CAUUID pages;
    ASSERT_EQ(query<ui::ISpecifyPropertyPages>(*control)->GetPages(&pages), com::S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    EXPECT_EQ(pages.pElems[0], CLSID_KIVExpPropPage);
    // The array was allocated for the caller, who has to free it.
    com::CoTaskMemFree(pages.pElems);

    com::ComPtr<ui::IEnumOLEVERB> verbs;
    ASSERT_EQ(query<ui::IOleObject>(*control)->EnumVerbs(verbs.put()), com::S_OK);
    ui::OLEVERB got[3];
    com::ULONG fetched = 0;
    // Three are asked for and two exist, so the answer is S_FALSE with `fetched` at 2. Only those
    // two entries are filled in, which is why the loop below stops at `fetched`.
    EXPECT_EQ(verbs->Next(3, got, &fetched), com::S_FALSE);
    ASSERT_EQ(fetched, 2u);
    const std::pair<com::LONG, std::u16string> expected[] = {{ui::OLEIVERB_PRIMARY, u"&Edit"},
                                                              {ui::OLEIVERB_PROPERTIES, u"&Properties..."}};
    for (com::ULONG i = 0; i < fetched; ++i) {
        EXPECT_EQ(got[i].lVerb, expected[i].first);
        EXPECT_EQ(std::u16string(got[i].lpszVerbName), expected[i].second);
        EXPECT_EQ(got[i].grfAttribs, ui::OLEVERBATTRIB_ONCONTAINERMENU);
        // Each verb's name is a separate allocation that passes to the caller, so it is freed verb
        // by verb.
        com::CoTaskMemFree(got[i].lpszVerbName);
    }
    // Start again, one at a time.
    EXPECT_EQ(verbs->Reset(), com::S_OK);
    // Skipping one verb passes over Edit, so the next one must be Properties. A null count is
    // allowed when a single element is asked for, and a further Skip finds nothing left and gives
    // S_FALSE.
    EXPECT_EQ(verbs->Skip(1), com::S_OK);
    EXPECT_EQ(verbs->Next(1, got, nullptr), com::S_OK);
    EXPECT_EQ(got[0].lVerb, ui::OLEIVERB_PROPERTIES);
    com::CoTaskMemFree(got[0].lpszVerbName);
    EXPECT_EQ(verbs->Skip(1), com::S_FALSE);
}

TEST_F(ControlTest, TheObjectInterfaceRunsTheVerbsOnItsSitesDesktopAndNothingElse)
{
    const auto object = query<ui::IOleObject>(*control);
    desktop.answerPropertySheet(u"KIVExp Control Properties",
                                {desktop::SheetAction::selectPage(u"General"), desktop::DialogAction::ok()});
    EXPECT_EQ(object->DoVerb(ui::OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr), com::S_OK);
    // Looks at the desktop's record anew on every call, so it can be asked again at the end of the
    // test.
    const auto sheets = [&] {
        return std::count_if(desktop.shown().begin(), desktop.shown().end(), [](const desktop::Shown& shown) {
            return shown.kind == desktop::Shown::Kind::propertySheet;
        });
    };
    EXPECT_EQ(sheets(), 1);
    // The primary verb succeeds without a scripted answer: it opens no property sheet, and the
    // last count confirms that.
    EXPECT_EQ(object->DoVerb(ui::OLEIVERB_PRIMARY, nullptr, nullptr, 0, nullptr, nullptr), com::S_OK);
    // -1 is not among the verbs the control enumerates, and it must be refused rather than treated
    // as the primary verb.
    EXPECT_EQ(object->DoVerb(-1, nullptr, nullptr, 0, nullptr, nullptr), com::E_NOTIMPL);
    EXPECT_EQ(object->Close(), com::E_NOTIMPL);
    EXPECT_EQ(object->GetMiscStatus(), com::E_NOTIMPL);

    // The site is the one the embedding interface takes.
    ui::ClientSite* seen = nullptr;
    // The getter adds a reference for the caller, which the Release below gives back.
    ASSERT_EQ(object->GetClientSite(&seen), com::S_OK);
    EXPECT_EQ(seen, site.get());
    seen->Release();
    ASSERT_EQ(object->SetClientSite(nullptr), com::S_OK);
    EXPECT_EQ(control->GetClientSite(), nullptr);
    // Without a site there is no desktop to show the page on.
    EXPECT_EQ(object->DoVerb(ui::OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr), com::E_UNEXPECTED);
    ASSERT_EQ(object->SetClientSite(site.get()), com::S_OK);
    EXPECT_EQ(control->GetClientSite(), site.get());
    // Still 1: the attempt without a site failed before it showed a sheet.
    EXPECT_EQ(sheets(), 1);
}

} // namespace
} // namespace control::test
