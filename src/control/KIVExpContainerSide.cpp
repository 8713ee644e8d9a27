/*
 * Answers a container's requests for the control's further COM interfaces. find() maps an
 * interface id to one of the member objects, whose methods check the caller's pointers, call the
 * control and turn its answer into an HRESULT and out-parameters. The objects keep no state of
 * their own, so what one interface changes, such as the version or the modified flag, shows
 * through the others at once. Memory handed to the container (verb names, page ids) comes from the
 * COM task allocator, because the container frees it. VerbEnumerator is the exception to the
 * member objects: a separate object is made for each request.
 */
#include "control/KIVExpContainerSide.h"

#include "control/KIVExpCtl.h"
#include "control/KIVExpTypeInfo.h"
#include "platform/com/Implements.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/MessageBox.h"
#include "views/ConfirmDlg.h"

#include <cstring>
#include <new>
#include <vector>

namespace control {

namespace {

constexpr const char16_t* kVersionName = u"_Version";

// The cast names the IDispatch base explicitly, so that each part is given the same IUnknown of
// the control.
com::IUnknown& identityOf(CKIVExpCtl& control) { return *static_cast<com::IDispatch*>(&control); }

// Null when the allocation fails. The extra character is the terminator: a name of 4 characters
// takes 5 * 2 = 10 bytes.
char16_t* taskCopy(const std::u16string& text)
{
    auto* copy = static_cast<char16_t*>(com::CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (copy)
        std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return copy;
}

// The control's verbs, as a container lists them for its menu.
class VerbEnumerator final : public com::Implements<ui::IEnumOLEVERB> {
public:
    // Holds its own copy of the verbs, so a container may go on enumerating without touching the
    // control. next_ never passes verbs_.size(); Skip() relies on that for its subtraction.
    VerbEnumerator(std::vector<CKIVExpCtl::Verb> verbs, std::size_t next) : verbs_(std::move(verbs)), next_(next) {}

    com::HRESULT Next(com::ULONG count, ui::OLEVERB* verbs, com::ULONG* fetched) override
    {
        // COM lets the caller leave out the fetched count only when it asks for a single element,
        // since the return code then tells whether it came.
        if (!verbs || (count > 1 && !fetched))
            return com::E_POINTER;
        com::ULONG delivered = 0;
        for (; delivered < count && next_ < verbs_.size(); ++delivered, ++next_) {
            char16_t* name = taskCopy(verbs_[next_].name);
            if (!name) {
                // The caller frees nothing after a failure, so the names already written to its
                // array are released here.
                for (com::ULONG i = 0; i < delivered; ++i)
                    com::CoTaskMemFree(verbs[i].lpszVerbName);
                return com::E_OUTOFMEMORY;
            }
            verbs[delivered] = {verbs_[next_].id, name, ui::MF_STRING, ui::OLEVERBATTRIB_ONCONTAINERMENU};
        }
        if (fetched)
            *fetched = delivered;
        // With 2 verbs left, a request for 3 delivers 2, sets the fetched count to 2 and answers
        // S_FALSE, which tells the caller that the end is reached.
        return delivered == count ? com::S_OK : com::S_FALSE;
    }
    com::HRESULT Skip(com::ULONG count) override
    {
        // Skipping 5 with 2 left moves to the end and answers S_FALSE; skipping exactly 2 answers
        // S_OK.
        const std::size_t left = verbs_.size() - next_;
        next_ += std::min<std::size_t>(count, left);
        return count <= left ? com::S_OK : com::S_FALSE;
    }
    com::HRESULT Reset() override
    {
        next_ = 0;
        return com::S_OK;
    }
    com::HRESULT Clone(ui::IEnumOLEVERB** clone) override
    {
        if (!clone)
            return com::E_POINTER;
        // The clone starts at the current position, not at the beginning. A C++ exception must not
        // cross the COM boundary, so lack of memory becomes a result code and a null pointer.
        try {
            *clone = com::make<VerbEnumerator>(verbs_, next_).detach();
        } catch (const std::bad_alloc&) {
            *clone = nullptr;
            return com::E_OUTOFMEMORY;
        }
        return com::S_OK;
    }

private:
    std::vector<CKIVExpCtl::Verb> verbs_;
    std::size_t next_;
};

} // namespace

KIVExpContainerSide::KIVExpContainerSide(CKIVExpCtl& control)
    : stream_(control), classInfo_(control), bag_(control), pages_(control), object_(control), clipboard_(control),
      overwrite_(control)
{
}

com::IUnknown* KIVExpContainerSide::find(const com::IID& iid)
{
    // The property bag object is an IPersist as well, but a plain IPersist request goes to the
    // stream object, so the answer stays the same each time. Both give the same class id.
    if (iid == com::IPersistStreamInit::iid || iid == com::IPersist::iid)
        return &stream_;
    if (iid == com::IPersistPropertyBag::iid)
        return &bag_;
    if (iid == ui::ISpecifyPropertyPages::iid)
        return &pages_;
    if (iid == ui::IOleObject::iid)
        return &object_;
    if (iid == com::IProvideClassInfo::iid)
        return &classInfo_;
    if (iid == IKIVExpClipboard::iid)
        return &clipboard_;
    if (iid == IKIVExpOverwriteQuestion::iid)
        return &overwrite_;
    return nullptr;
}

KIVExpContainerSide::Clipboard::Clipboard(CKIVExpCtl& control)
    : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::Clipboard::CopySelectedRows(com::IDataObject** data)
{
    // The null check, the refusal while a command runs and the result codes are all the control's.
    return control_.CopySelectedRows(data);
}

KIVExpContainerSide::OverwriteQuestion::OverwriteQuestion(CKIVExpCtl& control)
    : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::OverwriteQuestion::AskOverwrite(com::BSTR fileName, com::BOOL* alwaysOverwrite)
{
    // The pointer is checked first and the answer set to FALSE next, so that each later return
    // leaves a defined value behind.
    if (!alwaysOverwrite)
        return com::E_POINTER;
    *alwaysOverwrite = win::FALSE;
    // A null BSTR counts as an empty string by convention, so both are turned down alike.
    if (!fileName || !*fileName)
        return com::E_INVALIDARG;
    // The question does not go through runCommand(): it can be asked while a command is running,
    // and it does not itself count the control as busy.
    views::CConfirmDlg question(control_.desktop());
    question.SetFile(fileName);
    if (question.DoModal() != ui::IDOK)
        return com::S_FALSE;
    *alwaysOverwrite = question.alwaysOverwrite();
    return com::S_OK;
}

KIVExpContainerSide::StreamPersistence::StreamPersistence(CKIVExpCtl& control)
    : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::StreamPersistence::GetClassID(com::CLSID* clsid)
{
    if (!clsid)
        return com::E_POINTER;
    *clsid = control_.GetClassID();
    return com::S_OK;
}

com::HRESULT KIVExpContainerSide::StreamPersistence::IsDirty()
{
    // S_OK means there are changes to save and S_FALSE means none. Both are success codes, so a
    // caller has to compare the value.
    return control_.IsModified() ? com::S_OK : com::S_FALSE;
}

com::HRESULT KIVExpContainerSide::StreamPersistence::Load(com::IStream* stream)
{
    if (!stream)
        return com::E_POINTER;
    return control_.Load(*stream);
}

com::HRESULT KIVExpContainerSide::StreamPersistence::Save(com::IStream* stream, com::BOOL clearDirty)
{
    if (!stream)
        return com::E_POINTER;
    const com::HRESULT hr = control_.Save(*stream);
    // The flag is cleared only after a successful write and at the container's wish; otherwise the
    // control still counts as modified, and the container can save again.
    if (com::SUCCEEDED(hr) && clearDirty)
        control_.SetModifiedFlag(false);
    return hr;
}

com::HRESULT KIVExpContainerSide::StreamPersistence::GetSizeMax(com::ULARGE_INTEGER* size)
{
    if (!size)
        return com::E_POINTER;
    size->QuadPart = CKIVExpCtl::kSavedSize;
    return com::S_OK;
}

com::HRESULT KIVExpContainerSide::StreamPersistence::InitNew()
{
    control_.InitNew();
    return com::S_OK;
}

KIVExpContainerSide::ClassInfo::ClassInfo(CKIVExpCtl& control) : DelegatingInterface(identityOf(control)) {}

com::HRESULT KIVExpContainerSide::ClassInfo::GetClassInfo(com::ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return com::E_POINTER;
    *typeInfo = coclassTypeInfo(kivExpTypeLibrary()).detach();
    // The reference passes to the caller. Type information that could not be had is reported as
    // E_OUTOFMEMORY, whatever the cause.
    return *typeInfo ? com::S_OK : com::E_OUTOFMEMORY;
}

KIVExpContainerSide::BagPersistence::BagPersistence(CKIVExpCtl& control)
    : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::BagPersistence::GetClassID(com::CLSID* clsid)
{
    if (!clsid)
        return com::E_POINTER;
    *clsid = control_.GetClassID();
    return com::S_OK;
}

com::HRESULT KIVExpContainerSide::BagPersistence::InitNew()
{
    control_.InitNew();
    return com::S_OK;
}

// A bag without the version, or with one that is no number, is damaged data.
com::HRESULT KIVExpContainerSide::BagPersistence::Load(com::IPropertyBag* bag, com::IUnknown* errorLog)
{
    if (!bag)
        return com::E_POINTER;
    com::Variant value;
    com::VARIANT* slot = value.put();
    // The type set beforehand tells the bag what is wanted. A bag may still deliver another type,
    // hence the conversion after the read: the text "65536" becomes the long 65536, which is
    // 0x00010000, version 1.0.
    slot->vt = com::VT_I4;
    if (com::FAILED(bag->Read(kVersionName, slot, errorLog)) || com::FAILED(value.changeType(com::VT_I4)))
        return com::STG_E_READFAULT;
    return control_.acceptVersion(static_cast<com::DWORD>(value.asLong()));
}

// The last parameter, whether to save properties at their default too, makes no difference: the
// version is the one property and is written each time.
com::HRESULT KIVExpContainerSide::BagPersistence::Save(com::IPropertyBag* bag, com::BOOL clearDirty, com::BOOL)
{
    if (!bag)
        return com::E_POINTER;
    com::Variant version(static_cast<com::LONG>(CKIVExpCtl::kVersion));
    // Write() takes a plain VARIANT, so the value leaves its wrapper here and has to be cleared by
    // hand afterwards, whether or not the write succeeded.
    com::VARIANT value = version.detach();
    const com::HRESULT hr = bag->Write(kVersionName, &value);
    (void)com::VariantClear(&value);
    if (com::SUCCEEDED(hr) && clearDirty)
        control_.SetModifiedFlag(false);
    return hr;
}

KIVExpContainerSide::Pages::Pages(CKIVExpCtl& control) : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::Pages::GetPages(ui::CAUUID* pages)
{
    if (!pages)
        return com::E_POINTER;
    const std::vector<com::CLSID> ids = control_.propertyPages();
    // The container frees this block with CoTaskMemFree. On failure it gets a count of zero and a
    // null pointer, so it finds nothing to walk or free.
    auto* block = static_cast<com::GUID*>(com::CoTaskMemAlloc(ids.size() * sizeof(com::GUID)));
    if (!block) {
        *pages = {};
        return com::E_OUTOFMEMORY;
    }
    std::copy(ids.begin(), ids.end(), block);
    *pages = {static_cast<com::ULONG>(ids.size()), block};
    return com::S_OK;
}

KIVExpContainerSide::OleObject::OleObject(CKIVExpCtl& control)
    : DelegatingInterface(identityOf(control)), control_(control)
{
}

com::HRESULT KIVExpContainerSide::OleObject::SetClientSite(ui::ClientSite* site)
{
    control_.SetClientSite(site);
    return com::S_OK;
}

com::HRESULT KIVExpContainerSide::OleObject::GetClientSite(ui::ClientSite** site)
{
    if (!site)
        return com::E_POINTER;
    *site = control_.GetClientSite();
    // The control returns its pointer without a reference, and COM requires one on what is handed
    // out. Without a site the answer is S_OK with null.
    if (*site)
        (*site)->AddRef();
    return com::S_OK;
}

// The verb alone decides; the message, active site, window and position the container passes are
// ignored.
com::HRESULT KIVExpContainerSide::OleObject::DoVerb(com::LONG verb, const void*, ui::ClientSite*, com::LONG,
                                                    win::HWND, const ui::RECT*)
{
    // The properties verb needs the site's desktop to show its frame.
    if (verb == ui::OLEIVERB_PROPERTIES && !control_.GetClientSite())
        return com::E_UNEXPECTED;
    return control_.DoVerb(verb);
}

com::HRESULT KIVExpContainerSide::OleObject::EnumVerbs(ui::IEnumOLEVERB** verbs)
{
    if (!verbs)
        return com::E_POINTER;
    // The enumerator gets the list of verbs as it is now and starts at the first one.
    try {
        *verbs = com::make<VerbEnumerator>(control_.verbs(), 0).detach();
    } catch (const std::bad_alloc&) {
        *verbs = nullptr;
        return com::E_OUTOFMEMORY;
    }
    return com::S_OK;
}

com::HRESULT KIVExpContainerSide::OleObject::GetUserClassID(com::CLSID* clsid)
{
    if (!clsid)
        return com::E_POINTER;
    *clsid = control_.GetClassID();
    return com::S_OK;
}

} // namespace control
