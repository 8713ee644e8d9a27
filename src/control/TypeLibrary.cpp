/*
 * Holds the control's type library as data and writes its entries to the registry or removes them.
 * kivExpTypeLibrary joins the two interface descriptions into one shared instance, while the
 * register and unregister functions work on whatever library they are given. Both derive their
 * keys through the same helpers, so removal looks for the keys that registration wrote. A changed
 * GUID or version therefore leaves entries written under the old one out of reach.
 */
#include "control/TypeLibrary.h"

#include "control/KIVExpIds.h"
#include "platform/com/GuidText.h"

namespace control {
namespace {

using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_BYREF;
using com::VT_I2;
using com::VT_I4;
using com::VT_UNKNOWN;

// The ids come from the dispid constants, so a late-binding host calls by the numbers declared
// there. Each property gives name, id and type, and OptionMask alone adds a help string; each
// method gives name, id, parameters and result, with VT_EMPTY for no result.
TypeLibInterface dispatchInterface()
{
    return {
        .name = u"_DKIVExp",
        .iid = IID__DKIVExp,
        .helpString = u"Dispatch interface for KIVExp Control",
        .properties =
            {
                {u"SplitterPos", dispid::kSplitterPos, VT_I4},
                {u"OptionMask", dispid::kOptionMask, VT_I4,
                    u"0x001 backslashes separate, 0x002 lower-case paths, 0x004 offline before changes, 0x008 writes "
                    u"need PhoneLocked, 0x080 sync after drops and reloads, 0x100 wait for the sync; added: 0x8000 "
                    u"a command of many files (drop, copy from the phone, delete, item files to the phone) stops when the phone "
                    u"is gone and tells once what was done, 0x1000 copies keep the files' own dates, "
                    u"0x2000 the transfers' wait dialogs have a Cancel button, 0x4000 the overwrite question's "
                    u"answer holds for the rest of the command"},
                {u"PhoneLocked", dispid::kPhoneLocked, VT_BOOL},
                {u"PhoneReady", dispid::kPhoneReady, VT_BOOL},
                {u"ShowXferAnimation", dispid::kShowXferAnimation, VT_BOOL},
                {u"ShowXferProgBar", dispid::kShowXferProgBar, VT_BOOL},
                {u"FileSubsystemId", dispid::kFileSubsystemId, VT_I4},
            },
        .methods =
            {
                {u"StartupEx", dispid::kStartupEx, {{u"spPhone", VT_UNKNOWN}}, VT_BOOL},
                {u"Shutdown", dispid::kShutdown, {{u"bPhoneReady", VT_I4}}, com::VT_EMPTY},
                {u"Explore", dispid::kExplore, {{u"strRootDir", VT_BSTR}}, com::VT_EMPTY},
                {u"MoveToParent", dispid::kMoveToParent, {}, com::VT_EMPTY},
                {u"OpenSelectedFile", dispid::kOpenSelectedFile, {}, VT_BOOL},
                {u"ReadFile", dispid::kReadFile, {}, VT_BOOL},
                {u"Delete", dispid::kDelete, {}, VT_BOOL},
                {u"NewDir", dispid::kNewDir, {}, VT_BOOL},
                {u"NewFile", dispid::kNewFile, {}, VT_BOOL},
                {u"Properties", dispid::kProperties, {}, VT_BOOL},
                {u"ViewLargeIcons", dispid::kViewLargeIcons, {}, com::VT_EMPTY},
                {u"ViewSmallIcons", dispid::kViewSmallIcons, {}, com::VT_EMPTY},
                {u"ViewList", dispid::kViewList, {}, com::VT_EMPTY},
                {u"ViewDetails", dispid::kViewDetails, {}, com::VT_EMPTY},
                {u"ResetPhone", dispid::kResetPhone, {}, VT_BOOL},
                {u"ReloadUI", dispid::kReloadUI, {{u"strNewRootDir", VT_BSTR}}, com::VT_EMPTY},
                {u"GetListState", dispid::kGetListState, {}, VT_I2},
                {u"NewLink", dispid::kNewLink, {}, VT_BOOL},
                {u"IsFileSystemSupported", dispid::kIsFileSystemSupported, {{u"fileSystemId", VT_I4}}, VT_BOOL},
                {u"DragDirectory", dispid::kDragDirectory, {{u"directory", VT_BSTR}}, VT_BOOL},
                {u"copyItemFileToPhone", dispid::kCopyItemFileToPhone, {}, VT_BOOL},
                {u"copyItemFileToPC", dispid::kCopyItemFileToPC, {}, VT_BOOL},
            },
    };
}

// Here the control is the caller and the host implements the methods, so neither returns a value.
// DebugMessage passes its string by reference: VT_BSTR | VT_BYREF means that the handler receives
// a pointer to the BSTR.
TypeLibInterface eventInterface()
{
    return {
        .name = u"_DKIVExpEvents",
        .iid = IID__DKIVExpEvents,
        .helpString = u"Event interface for KIVExp Control",
        .properties = {},
        .methods =
            {
                {u"AllowedOperations", eventDispid::kAllowedOperations, {{u"lOperationMask", VT_I4}}, com::VT_EMPTY},
                {u"DebugMessage", eventDispid::kDebugMessage, {{u"dbgmsg", VT_BSTR | VT_BYREF}}, com::VT_EMPTY},
            },
    };
}

// Major and minor number in decimal with a dot between, so 1 and 0 give "1.0". The text serves
// both as a key name and as the "Version" value, which must agree for a host to get from an
// interface to its library.
std::u16string versionText(const TypeLibrary& library)
{
    const auto number = [](com::WORD value) {
        std::u16string text;
        // std::to_string yields narrow characters; they are plain digits here, so widening them
        // one by one keeps their values.
        for (const char c : std::to_string(value))
            text += static_cast<char16_t>(c);
        return text;
    };
    return number(library.majorVersion) + u'.' + number(library.minorVersion);
}

std::u16string libraryKey(const TypeLibrary& library) { return u"TypeLib\\" + com::guidText(library.libid); }

std::u16string interfaceKey(const TypeLibInterface& interface) { return u"Interface\\" + com::guidText(interface.iid); }

// Accepts either kind of slash and drops it: "/opt/kiv/module.so" gives "/opt/kiv". A bare file
// name has no folder and gives an empty string.
std::u16string folderOf(std::u16string_view file)
{
    const std::size_t separator = file.find_last_of(u"\\/");
    return std::u16string(separator == std::u16string_view::npos ? std::u16string_view() : file.substr(0, separator));
}

} // namespace

const TypeLibrary& kivExpTypeLibrary()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The designated initializers must stay in the order in which TypeLibrary declares its
    // members.
    static const TypeLibrary library{
        .name = u"KIVEXPCTRLLib",
        .libid = LIBID_KIVExpLib,
        .majorVersion = 1,
        .minorVersion = 0,
        .helpString = u"KIVExpCtrl ActiveX Control module",
        .helpFile = u"KIVExpCtrl.hlp",
        .dispatch = dispatchInterface(),
        .events = eventInterface(),
        .coclass = {.name = u"KIVExp", .clsid = CLSID_KIVExp, .helpString = u"KIVExp Control"},
    };
    return library;
}

com::HRESULT RegisterTypeLibrary(com::Registry& registry, const TypeLibrary& library, std::u16string_view moduleFile)
{
    // Checked before the first write, so a refused call leaves the registry as it was.
    if (moduleFile.empty())
        return com::E_INVALIDARG;
    const std::u16string version = libraryKey(library) + u'\\' + versionText(library);
    registry.setString(version, u"", library.helpString);
    registry.setString(version + u"\\FLAGS", u"", u"0");
    registry.setString(version + u"\\0\\linux", u"", moduleFile);
    registry.setString(version + u"\\HELPDIR", u"", folderOf(moduleFile));
    // The two interfaces get the same entries. Their TypeLib key carries the library's id and
    // version, from which a reader can form the TypeLib\{libid}\1.0 key written above.
    for (const TypeLibInterface* interface : {&library.dispatch, &library.events}) {
        const std::u16string key = interfaceKey(*interface);
        registry.setString(key, u"", interface->name);
        registry.setString(key + u"\\TypeLib", u"", com::guidText(library.libid));
        registry.setString(key + u"\\TypeLib", u"Version", versionText(library));
    }
    return com::S_OK;
}

com::HRESULT UnregisterTypeLibrary(com::Registry& registry, const TypeLibrary& library)
{
    const std::u16string key = libraryKey(library);
    // The version key goes first and decides the outcome: when it cannot be deleted, the call ends
    // here and the library's and interfaces' keys stay untouched.
    if (!registry.deleteKey(key + u'\\' + versionText(library)))
        return TYPE_E_REGISTRYACCESS;
    // Another version would show up as a subkey of the library's key, so that key goes only when
    // neither subkeys nor values are left in it.
    if (registry.subkeys(key).empty() && registry.valueNames(key).empty())
        registry.deleteKey(key);
    for (const TypeLibInterface* interface : {&library.dispatch, &library.events})
        registry.deleteKey(interfaceKey(*interface));
    return com::S_OK;
}

} // namespace control
