/*
 * Declares the objects behind the control's container interfaces, each a private nested class that
 * implements one interface through DelegatingInterface. They are held by value, so they live
 * exactly as long as this side, which CKIVExpCtl owns through a unique_ptr. A container's query
 * reaches find(), which returns the address of the matching member; calls on it then go to the
 * control through the reference the member holds. To add an interface, add a nested class, a
 * member, its initializer and a branch in find().
 */
#pragma once

#include "control/IKIVExpClipboard.h"
#include "control/IKIVExpOverwriteQuestion.h"
#include "platform/com/DelegatingInterface.h"
#include "platform/com/IPersist.h"
#include "platform/com/ITypeInfo.h"
#include "platform/ui/IOleObject.h"

namespace control {

// A declaration is enough, since only references are kept here; the control's header in turn only
// declares KIVExpContainerSide, so neither header includes the other.
class CKIVExpCtl;

// The interfaces a container asks the control for, besides automation, events and embedding: its
// persistence (the version alone, in a stream or a property bag), its one property page, the object
// interface with its class, verbs and client site, its class's type information, the selected rows as
// data for the clipboard, and its overwrite question. They share the control's identity and count.
class KIVExpContainerSide {
public:
    explicit KIVExpContainerSide(CKIVExpCtl& control);
    // Interface pointers handed to containers point into the members, so the object must stay the
    // one it is and where it is.
    KIVExpContainerSide(const KIVExpContainerSide&) = delete;
    KIVExpContainerSide& operator=(const KIVExpContainerSide&) = delete;

    // The interface `iid` when it is one of these, without a reference added; null otherwise.
    com::IUnknown* find(const com::IID& iid);

private:
    // Saves and loads the version as four bytes and answers for the modified flag.
    class StreamPersistence final : public com::DelegatingInterface<com::IPersistStreamInit> {
    public:
        explicit StreamPersistence(CKIVExpCtl& control);
        com::HRESULT GetClassID(com::CLSID* clsid) override;
        com::HRESULT IsDirty() override;
        com::HRESULT Load(com::IStream* stream) override;
        com::HRESULT Save(com::IStream* stream, com::BOOL clearDirty) override;
        // Gives kSavedSize, which is the exact size and not just an upper bound; it has to follow
        // any change to what the control saves.
        com::HRESULT GetSizeMax(com::ULARGE_INTEGER* size) override;
        com::HRESULT InitNew() override;

    private:
        // A plain reference without a count: the control owns this object, so it outlives it. A
        // counted one would keep the control alive for ever.
        CKIVExpCtl& control_;
    };

    // Keeps the same version as a named long, "_Version", so version 1.0 appears in the bag as
    // 65536. It shares the control's modified flag with the stream object: a save through either
    // can clear it.
    class BagPersistence final : public com::DelegatingInterface<com::IPersistPropertyBag> {
    public:
        explicit BagPersistence(CKIVExpCtl& control);
        com::HRESULT GetClassID(com::CLSID* clsid) override;
        com::HRESULT InitNew() override;
        com::HRESULT Load(com::IPropertyBag* bag, com::IUnknown* errorLog) override;
        com::HRESULT Save(com::IPropertyBag* bag, com::BOOL clearDirty, com::BOOL saveAllProperties) override;

    private:
        CKIVExpCtl& control_;
    };

    // Hands out a copy of the list from propertyPages(), so a further page needs no change here.
    class Pages final : public com::DelegatingInterface<ui::ISpecifyPropertyPages> {
    public:
        explicit Pages(CKIVExpCtl& control);
        com::HRESULT GetPages(ui::CAUUID* pages) override;

    private:
        CKIVExpCtl& control_;
    };

    // Serves the client site, the verbs and the class id. The remaining methods answer E_NOTIMPL,
    // and a container must manage without them.
    class OleObject final : public com::DelegatingInterface<ui::IOleObject> {
    public:
        explicit OleObject(CKIVExpCtl& control);
        com::HRESULT SetClientSite(ui::ClientSite* site) override;
        com::HRESULT GetClientSite(ui::ClientSite** site) override;
        com::HRESULT SetHostNames() override { return com::E_NOTIMPL; }
        com::HRESULT Close() override { return com::E_NOTIMPL; }
        com::HRESULT SetMoniker() override { return com::E_NOTIMPL; }
        com::HRESULT GetMoniker() override { return com::E_NOTIMPL; }
        com::HRESULT InitFromData() override { return com::E_NOTIMPL; }
        com::HRESULT GetClipboardData() override { return com::E_NOTIMPL; }
        com::HRESULT DoVerb(com::LONG verb, const void* message, ui::ClientSite* activeSite, com::LONG index,
                            win::HWND parent, const ui::RECT* position) override;
        com::HRESULT EnumVerbs(ui::IEnumOLEVERB** verbs) override;
        com::HRESULT Update() override { return com::E_NOTIMPL; }
        com::HRESULT IsUpToDate() override { return com::E_NOTIMPL; }
        com::HRESULT GetUserClassID(com::CLSID* clsid) override;
        com::HRESULT GetUserType() override { return com::E_NOTIMPL; }
        com::HRESULT SetExtent() override { return com::E_NOTIMPL; }
        com::HRESULT GetExtent() override { return com::E_NOTIMPL; }
        com::HRESULT Advise() override { return com::E_NOTIMPL; }
        com::HRESULT Unadvise() override { return com::E_NOTIMPL; }
        com::HRESULT EnumAdvise() override { return com::E_NOTIMPL; }
        com::HRESULT GetMiscStatus() override { return com::E_NOTIMPL; }
        com::HRESULT SetColorScheme() override { return com::E_NOTIMPL; }

    private:
        CKIVExpCtl& control_;
    };

    // Has no reference to the control, unlike its neighbours: the answer describes the class and
    // comes from the type library, not from the instance.
    class ClassInfo final : public com::DelegatingInterface<com::IProvideClassInfo> {
    public:
        explicit ClassInfo(CKIVExpCtl& control);
        com::HRESULT GetClassInfo(com::ITypeInfo** typeInfo) override;
    };

    // Only forwards, because the copy has to follow the control's rules for calls that arrive
    // during a command.
    class Clipboard final : public com::DelegatingInterface<IKIVExpClipboard> {
    public:
        explicit Clipboard(CKIVExpCtl& control);
        com::HRESULT CopySelectedRows(com::IDataObject** data) override;

    private:
        CKIVExpCtl& control_;
    };

    // Shows the dialog itself and uses the control only for its desktop.
    class OverwriteQuestion final : public com::DelegatingInterface<IKIVExpOverwriteQuestion> {
    public:
        explicit OverwriteQuestion(CKIVExpCtl& control);
        com::HRESULT AskOverwrite(com::BSTR fileName, com::BOOL* alwaysOverwrite) override;

    private:
        CKIVExpCtl& control_;
    };

    // Initialized in this order, which the constructor's list follows.
    StreamPersistence stream_;
    ClassInfo classInfo_;
    BagPersistence bag_;
    Pages pages_;
    OleObject object_;
    Clipboard clipboard_;
    OverwriteQuestion overwrite_;
};

} // namespace control
