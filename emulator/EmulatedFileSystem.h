/*
 * Declares the COM object that answers file-system calls for one slot of an emulated phone. It
 * holds no file data itself: the shared core supplies options, model, progress and connection, and
 * the slot selects which file system they belong to. Public methods are meant to reach the model
 * through the private templates run() and runTransfer(), which apply admit() first. Those
 * templates are defined in the .cpp file, so only code there can instantiate them.
 */
#pragma once

#include "PhoneCore.h"

#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileSystem3.h"
#include "PhoneObject.h"

#include <memory>
#include <string>

namespace emulator {

// File-system object 14 or 20. It answers IPhoneFileSystem2 and IPhoneFileSystem3 only when the
// phone's options offer them, and every call only when the phone has this file system.
class EmulatedFileSystem : public PhoneObject<phone::IPhoneFileSystem2, phone::IPhoneFileSystem3> {
public:
    // Shares ownership of the core, which therefore lives at least as long as this object. The
    // pointer must not be null.
    EmulatedFileSystem(std::shared_ptr<PhoneCore> core, FileSystemSlot slot);

    // Can refuse an interface that the class implements, depending on the slot's current options.
    com::HRESULT QueryInterface(const com::IID& iid, void** object) override;

    com::HRESULT MakeDirectory(com::BSTR path) override;
    com::HRESULT RemoveDirectory(com::BSTR path) override;
    com::HRESULT DeleteFile(com::BSTR path) override;
    // On success the caller receives a reference to the enumerator and must release it. The count
    // may be null; names may not.
    com::HRESULT EnumDirectories(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count) override;
    com::HRESULT EnumFiles(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count) override;
    com::HRESULT GetFileInfo(com::BSTR path, com::ULONG* attributes, com::ULONG* phoneTime, com::ULONG* size) override;
    com::HRESULT SetFileInfo(com::BSTR path, com::ULONG attributes, com::ULONG phoneTime) override;
    // The overwrite argument is a flag in which any nonzero value allows replacing a file. The
    // stream is the source of the data.
    com::HRESULT WriteFile(com::BSTR path, com::LONG overwriteAllowed, com::ULONG attributes,
                           com::IStream* stream) override;
    // The stream is the destination and is rewound to its start on success. The count receives the
    // number of bytes moved.
    com::HRESULT ReadFile(com::BSTR path, com::LONG* count, com::IStream* stream) override;
    com::HRESULT IsDirectoryEmpty(com::BSTR path, com::LONG* empty) override;
    com::HRESULT Probe(com::LONG* result) override;
    // The exception to the presence rule above: it succeeds with 0 when the phone lacks this file
    // system.
    com::HRESULT GetAvailable(com::LONG* available) override;

    com::HRESULT CreateLink(com::BSTR existingPath, com::BSTR linkPath) override;
    com::HRESULT DeleteLink(com::BSTR path) override;
    com::HRESULT EnumLinks(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count) override;
    // Every output pointer is required; a single null one fails the call with E_POINTER.
    com::HRESULT GetExtendedFileInfo(com::BSTR path, com::ULONG* mode, com::ULONG* size, com::ULONG* linkCount,
                                     com::ULONG* accessTime, com::ULONG* modificationTime,
                                     com::ULONG* statusChangeTime) override;
    com::HRESULT SetProgress(com::LONG value) override;
    com::HRESULT GetProgress(com::LONG* value) override;
    com::HRESULT IsExtendedFileSystem(com::LONG* extended) override;

    com::HRESULT PrepareProbe(com::LONG* result) override;

    // The server's own slots, never called by the control; one definition serves both interfaces.
    com::HRESULT Reserved3() override { return com::E_NOTIMPL; }
    // These stubs return directly without run(), so they do not reach the core and answer alike
    // whether or not the file system is present.
    com::HRESULT Reserved4() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved5() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved6() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved7() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved8() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved9() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved10() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved12() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved13() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved14() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved16() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved17() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved18() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved19() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved20() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved21() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved22() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved23() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved24() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved25() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved26() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved27() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved28() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved29() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved30() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved31() override { return com::E_NOTIMPL; }
    com::HRESULT Reserved32() override { return com::E_NOTIMPL; }

private:
    // Tells admit() whether the offline rule applies. A new method that alters the model has to
    // pass Changes, otherwise it would run while the phone is online even if the core forbids
    // that.
    enum class Effect { Reads, Changes };

    // Runs a call that needs the file system present (and, for changes, the phone offline when the
    // options ask for it).
    template <class Body>
    com::HRESULT run(std::string_view method, CallArguments arguments,
                     std::optional<std::u16string_view> path, Effect effect, Body body);
    // run() for a call that moves a file through a stream: the body also takes the call's fault rule.
    template <class Body>
    com::HRESULT runTransfer(std::string_view method, CallArguments arguments,
                             std::u16string_view path, Effect effect, Body body);
    // Returns S_OK when the call may proceed and fills options in either case.
    com::HRESULT admit(Effect effect, FileSystemOptions& options) const;
    // Shared by the Enum methods; the kind decides which entries are collected.
    com::HRESULT listing(std::string_view method, com::BSTR directory, ListKind kind,
                         phone::IPhoneNameEnum** names, com::LONG* count);

    // Declared before the slot and the name, matching the order of the constructor's initialisers.
    std::shared_ptr<PhoneCore> core_;
    FileSystemSlot slot_;
    // The object's name as given to the core with each call; it is derived from the slot once, at
    // construction.
    std::string name_;
};

} // namespace emulator
