/*
 * Gives automation callers their way into the control. The commands at the top wrap an operation,
 * or a call on copyFromPhone_, in a lambda and pass it to runCommand, whose bool becomes the
 * answer. automationMembers then builds the rows that describe the callable members: a name, a
 * dispatch id, the kind, the argument and result types, and a handler that unpacks the arguments,
 * calls the control and packs the result in a Variant. Handlers hold a plain this pointer, so a
 * row may be called only while the control lives.
 */
#include "control/KIVExpCtl.h"

#include "operations/CopyItemFileToPC.h"
#include "operations/CopyItemFilesFromPC.h"
#include "operations/Delete.h"
#include "operations/NewDir.h"
#include "operations/NewFile.h"
#include "operations/NewLink.h"
#include "operations/Properties.h"
#include "operations/OfflineMode.h"

#include <functional>

namespace control {
namespace {

using com::DispatchMember;
using com::MemberKind;
using com::Variant;
using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_EMPTY;
using com::VT_I2;
using com::VT_I4;
using com::VT_UNKNOWN;

// Copies a string argument into a Bstr of its own. A null BSTR gives a default Bstr and not one
// built from empty text, because ReloadUI treats null and empty differently.
com::Bstr textOf(const Variant& argument)
{
    const com::BSTR text = argument.asBstr();
    // SysStringLen reads the stored length, so text with an embedded zero character is copied
    // whole and not cut at the zero.
    return text ? com::Bstr(std::u16string_view(text, com::SysStringLen(text))) : com::Bstr();
}

} // namespace

bool CKIVExpCtl::ResetPhone()
{
    // The operations:: qualifier is needed here and in the commands below: inside the class the
    // bare name would find the member itself, which takes no argument.
    return runCommand([this] { return operations::ResetPhone(*this); });
}

bool CKIVExpCtl::NewFile()
{
    return runCommand([this] { return operations::NewFile(*this); });
}

bool CKIVExpCtl::NewDir()
{
    return runCommand([this] { return operations::NewDir(*this); });
}

bool CKIVExpCtl::NewLink()
{
    return runCommand([this] { return operations::NewLink(*this); });
}

bool CKIVExpCtl::Delete()
{
    return runCommand([this] { return operations::Delete(*this); });
}

bool CKIVExpCtl::Properties()
{
    return runCommand([this] { return operations::Properties(*this); });
}

bool CKIVExpCtl::CopyItemFilesFromPC()
{
    return runCommand([this] { return operations::CopyItemFilesFromPC(*this); });
}

bool CKIVExpCtl::CopyItemFileToPC()
{
    return runCommand([this] { return operations::CopyItemFileToPC(*this); });
}

bool CKIVExpCtl::ReadFile()
{
    // The comparison turns the numeric result into the bool that the other command lambdas return,
    // so any nonzero value counts as success.
    return runCommand([this] { return copyFromPhone_.ReadFile() != 0; });
}

bool CKIVExpCtl::OpenSelectedFile()
{
    return runCommand([this] { return copyFromPhone_.OpenSelectedFile() != 0; });
}

const com::DispatchTable& CKIVExpCtl::dispatchTable() const
{
    // Hands out a reference to the member, so it is valid only as long as the control is.
    return dispatch_;
}

// The members of _DKIVExp that are served. A member whose operation is not built is absent, so calling
// it answers DISP_E_MEMBERNOTFOUND.
std::vector<DispatchMember> CKIVExpCtl::automationMembers()
{
    // Builds the two rows of a readable and writable LONG property. Both carry the same name and
    // id, so only the kind tells a read from a write. The get and put functions are copied into
    // the handlers, which outlive this call.
    const auto longProperty = [](const char16_t* name, com::DISPID id, std::function<com::LONG()> get,
                                  std::function<void(com::LONG)> put) {
        return std::vector<DispatchMember>{
            {.name = name, .dispid = id, .kind = MemberKind::propertyGet, .result = VT_I4,
                .handler = [get](auto) { return Variant(get()); }},
            {.name = name, .dispid = id, .kind = MemberKind::propertyPut, .parameters = {VT_I4},
                .handler = [put](auto arguments) {
                    // A handler may index arguments only as far as its row's parameters go; this
                    // row declares one VT_I4, so index 0 is the only one it can use.
                    put(arguments[0].asLong());
                    return Variant();
                }},
        };
    };
    // Same pair of rows for a VT_BOOL property. The accessors must deal in bool, so a property
    // stored as a number is converted by the lambdas passed in.
    const auto boolProperty = [](const char16_t* name, com::DISPID id, std::function<bool()> get,
                                  std::function<void(bool)> put) {
        return std::vector<DispatchMember>{
            {.name = name, .dispid = id, .kind = MemberKind::propertyGet, .result = VT_BOOL,
                .handler = [get](auto) { return Variant(get()); }},
            {.name = name, .dispid = id, .kind = MemberKind::propertyPut, .parameters = {VT_BOOL},
                .handler = [put](auto arguments) {
                    put(arguments[0].asBool());
                    return Variant();
                }},
        };
    };
    // Builds a single method row. The result type given here has to agree with the Variant the
    // handler returns: a method declared VT_EMPTY returns a default Variant, and one declared
    // VT_BOOL wraps a bool.
    const auto method = [](const char16_t* name, com::DISPID id, std::vector<com::VARTYPE> parameters,
                            com::VARTYPE result, com::DispatchHandler handler) {
        return DispatchMember{.name = name, .dispid = id, .kind = MemberKind::method,
            .parameters = std::move(parameters), .result = result, .handler = std::move(handler)};
    };

    std::vector<DispatchMember> members;
    // Takes the rows by value so that their handlers and parameter lists can be moved into members
    // without copying.
    const auto add = [&](std::vector<DispatchMember> rows) {
        for (DispatchMember& row : rows)
            members.push_back(std::move(row));
    };
    add(longProperty(u"SplitterPos", dispid::kSplitterPos, [this] { return splitterPos(); },
        [this](com::LONG value) { setSplitterPos(value); }));
    add(longProperty(u"OptionMask", dispid::kOptionMask, [this] { return optionMaskValue(); },
        [this](com::LONG value) { setOptionMask(value); }));
    // A BOOL arrives as true or false; the control keeps it as 1 or 0.
    add(boolProperty(u"PhoneLocked", dispid::kPhoneLocked, [this] { return phoneLocked() != 0; },
        [this](bool value) { setPhoneLocked(value ? 1 : 0); }));
    // Reading gives true for any nonzero state, while writing stores just 1 or 0: a state of 2
    // would read as true, and writing that true back would leave 1.
    add(boolProperty(u"PhoneReady", dispid::kPhoneReady, [this] { return phoneReady() != 0; },
        [this](bool value) { setPhoneReady(value ? 1 : 0); }));
    add(boolProperty(u"ShowXferAnimation", dispid::kShowXferAnimation, [this] { return showXferAnimation(); },
        [this](bool value) { setShowXferAnimation(value); }));
    add(boolProperty(u"ShowXferProgBar", dispid::kShowXferProgBar, [this] { return showXferProgBar(); },
        [this](bool value) { setShowXferProgBar(value); }));
    add(longProperty(u"FileSubsystemId", dispid::kFileSubsystemId, [this] { return fileSubsystemId(); },
        [this](com::LONG value) { setFileSubsystemId(value); }));

    members.push_back(method(u"StartupEx", dispid::kStartupEx, {VT_UNKNOWN}, VT_BOOL,
        [this](auto arguments) { return Variant(StartupEx(arguments[0].asUnknown())); }));
    members.push_back(method(u"Shutdown", dispid::kShutdown, {VT_I4}, VT_EMPTY, [this](auto arguments) {
        Shutdown(arguments[0].asLong());
        return Variant();
    }));
    // Explore takes a plain string, so a null argument can't be told from an empty one here,
    // unlike in ReloadUI.
    members.push_back(method(u"Explore", dispid::kExplore, {VT_BSTR}, VT_EMPTY, [this](auto arguments) {
        Explore(textOf(arguments[0]).str());
        return Variant();
    }));
    members.push_back(method(u"MoveToParent", dispid::kMoveToParent, {}, VT_EMPTY, [this](auto) {
        MoveToParent();
        return Variant();
    }));
    // Adds a method without arguments that switches the list to one fixed view style. The handler
    // captures mode by value because it runs long after this lambda and its parameters are gone; a
    // reference would dangle.
    const auto view = [&](const char16_t* name, com::DISPID id, ui::UINT mode) {
        members.push_back(method(name, id, {}, VT_EMPTY, [this, mode](auto) {
            setListView(mode);
            return Variant();
        }));
    };
    // The four styles differ only in the list-view constant bound to the id, so calling
    // ViewDetails ends in setListView(LVS_REPORT).
    view(u"ViewLargeIcons", dispid::kViewLargeIcons, ui::LVS_ICON);
    view(u"ViewSmallIcons", dispid::kViewSmallIcons, ui::LVS_SMALLICON);
    view(u"ViewList", dispid::kViewList, ui::LVS_LIST);
    view(u"ViewDetails", dispid::kViewDetails, ui::LVS_REPORT);
    members.push_back(method(u"OpenSelectedFile", dispid::kOpenSelectedFile, {}, VT_BOOL,
        [this](auto) { return Variant(OpenSelectedFile()); }));
    members.push_back(method(u"ReadFile", dispid::kReadFile, {}, VT_BOOL, [this](auto) { return Variant(ReadFile()); }));
    members.push_back(method(u"Delete", dispid::kDelete, {}, VT_BOOL, [this](auto) { return Variant(Delete()); }));
    members.push_back(method(u"NewDir", dispid::kNewDir, {}, VT_BOOL, [this](auto) { return Variant(NewDir()); }));
    members.push_back(method(u"Properties", dispid::kProperties, {}, VT_BOOL,
        [this](auto) { return Variant(Properties()); }));
    members.push_back(method(u"NewLink", dispid::kNewLink, {}, VT_BOOL, [this](auto) { return Variant(NewLink()); }));
    members.push_back(method(u"NewFile", dispid::kNewFile, {}, VT_BOOL, [this](auto) { return Variant(NewFile()); }));
    members.push_back(method(u"ResetPhone", dispid::kResetPhone, {}, VT_BOOL,
        [this](auto) { return Variant(ResetPhone()); }));
    // Passes the Bstr itself and not its text, so that a null argument reaches ReloadUI as null
    // and keeps the current root directory.
    members.push_back(method(u"ReloadUI", dispid::kReloadUI, {VT_BSTR}, VT_EMPTY, [this](auto arguments) {
        ReloadUI(textOf(arguments[0]));
        return Variant();
    }));
    // The one row with a 16-bit result: if the return type of GetListState changes, VT_I2 has to
    // change with it.
    members.push_back(method(u"GetListState", dispid::kGetListState, {}, VT_I2,
        [this](auto) { return Variant(GetListState()); }));
    // Declared by the type library, so a host that reads it expects them to work: they run the item-file
    // transfers that the list's menu runs.
    members.push_back(method(u"copyItemFileToPhone", dispid::kCopyItemFileToPhone, {}, VT_BOOL,
        [this](auto) { return Variant(CopyItemFilesFromPC()); }));
    members.push_back(method(u"copyItemFileToPC", dispid::kCopyItemFileToPC, {}, VT_BOOL,
        [this](auto) { return Variant(CopyItemFileToPC()); }));
    // No runCommand is needed in the handler, since DragDirectory goes through it itself.
    members.push_back(method(u"DragDirectory", dispid::kDragDirectory, {VT_BSTR}, VT_BOOL,
        [this](auto arguments) { return Variant(DragDirectory(textOf(arguments[0]).str())); }));
    members.push_back(method(u"IsFileSystemSupported", dispid::kIsFileSystemSupported, {VT_I4}, VT_BOOL,
        [this](auto arguments) { return Variant(IsFileSystemSupported(arguments[0].asLong())); }));
    return members;
}

} // namespace control
