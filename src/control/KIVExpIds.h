/*
 * Fixes the numbers by which hosts and the registry know the control: five GUIDs that differ only
 * in the last digit of their first field, and two separate sets of dispatch ids. Compiled hosts
 * and registry entries carry these values, so changing one cuts them off from the control.
 */
#pragma once

#include "platform/com/Guid.h"
#include "platform/com/IDispatch.h"

namespace control {

// The control's fixed identifiers: its type library, automation and event interfaces, its class and its property page.
inline constexpr com::GUID LIBID_KIVExpLib{0x4B1E5D20, 0x7C3A, 0x4E61, {0x9A, 0x5D, 0x2F, 0x61, 0x0B, 0x8E, 0x33, 0x10}};
inline constexpr com::IID IID__DKIVExp{0x4B1E5D21, 0x7C3A, 0x4E61, {0x9A, 0x5D, 0x2F, 0x61, 0x0B, 0x8E, 0x33, 0x10}};
inline constexpr com::IID IID__DKIVExpEvents{0x4B1E5D22, 0x7C3A, 0x4E61, {0x9A, 0x5D, 0x2F, 0x61, 0x0B, 0x8E, 0x33, 0x10}};
inline constexpr com::GUID CLSID_KIVExp{0x4B1E5D23, 0x7C3A, 0x4E61, {0x9A, 0x5D, 0x2F, 0x61, 0x0B, 0x8E, 0x33, 0x10}};
inline constexpr com::GUID CLSID_KIVExpPropPage{0x4B1E5D24, 0x7C3A, 0x4E61, {0x9A, 0x5D, 0x2F, 0x61, 0x0B, 0x8E, 0x33, 0x10}};

// The event interface: a dispatch interface the host's sink implements.
struct _DKIVExpEvents : com::IDispatch {
    // Lets template code that reads I::iid ask for this interface by its type alone.
    static constexpr com::IID iid = IID__DKIVExpEvents;

protected:
    // Protected and not virtual: a sink ends through its reference count, and deleting one through
    // this interface does not compile.
    ~_DKIVExpEvents() = default;
};

// Dispatch ids of _DKIVExp.
namespace dispid {
// The ids run from 1 to 29 without a gap. A host may call by number without asking for the name,
// so a member keeps its id and a new one takes the next free number.
inline constexpr com::DISPID kSplitterPos = 1;
inline constexpr com::DISPID kOptionMask = 2;
inline constexpr com::DISPID kPhoneLocked = 3;
inline constexpr com::DISPID kPhoneReady = 4;
inline constexpr com::DISPID kShowXferAnimation = 5;
inline constexpr com::DISPID kShowXferProgBar = 6;
inline constexpr com::DISPID kStartupEx = 7;
inline constexpr com::DISPID kShutdown = 8;
inline constexpr com::DISPID kExplore = 9;
inline constexpr com::DISPID kMoveToParent = 10;
inline constexpr com::DISPID kOpenSelectedFile = 11;
inline constexpr com::DISPID kReadFile = 12;
inline constexpr com::DISPID kDelete = 13;
inline constexpr com::DISPID kNewDir = 14;
inline constexpr com::DISPID kNewFile = 15;
inline constexpr com::DISPID kProperties = 16;
inline constexpr com::DISPID kViewLargeIcons = 17;
inline constexpr com::DISPID kViewSmallIcons = 18;
inline constexpr com::DISPID kViewList = 19;
inline constexpr com::DISPID kViewDetails = 20;
inline constexpr com::DISPID kResetPhone = 21;
inline constexpr com::DISPID kReloadUI = 22;
inline constexpr com::DISPID kGetListState = 23;
inline constexpr com::DISPID kNewLink = 24;
inline constexpr com::DISPID kFileSubsystemId = 25;
inline constexpr com::DISPID kIsFileSystemSupported = 26;
inline constexpr com::DISPID kDragDirectory = 27;
inline constexpr com::DISPID kCopyItemFileToPhone = 28;
inline constexpr com::DISPID kCopyItemFileToPC = 29;
} // namespace dispid

// Dispatch ids of _DKIVExpEvents.
namespace eventDispid {
// These may repeat the values of dispid, since events are invoked on the host's sink and not on
// the control.
inline constexpr com::DISPID kAllowedOperations = 1;
inline constexpr com::DISPID kDebugMessage = 2;
} // namespace eventDispid

} // namespace control
