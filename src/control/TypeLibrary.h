#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Registry.h"
#include "platform/com/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace control {

// The control's type library, kept as data: what a host reads to learn the members of the control.
struct TypeLibParameter {
    std::u16string name;
    com::VARTYPE type = com::VT_EMPTY;
};

struct TypeLibProperty {
    std::u16string name;
    com::DISPID dispid = 0;
    com::VARTYPE type = com::VT_EMPTY;
    std::u16string helpString = {};
};

struct TypeLibMethod {
    std::u16string name;
    com::DISPID dispid = 0;
    std::vector<TypeLibParameter> parameters;
    com::VARTYPE result = com::VT_EMPTY; // VT_EMPTY: the method answers nothing
};

struct TypeLibInterface {
    std::u16string name;
    com::IID iid{};
    std::u16string helpString;
    std::vector<TypeLibProperty> properties;
    std::vector<TypeLibMethod> methods;
};

struct TypeLibCoClass {
    std::u16string name;
    com::CLSID clsid{};
    std::u16string helpString;
};

struct TypeLibrary {
    std::u16string name;
    com::GUID libid{};
    com::WORD majorVersion = 0;
    com::WORD minorVersion = 0;
    std::u16string helpString;
    std::u16string helpFile;
    TypeLibInterface dispatch; // the coclass's primary dispatch interface
    TypeLibInterface events;   // its primary (source) event interface
    TypeLibCoClass coclass;
};

const TypeLibrary& kivExpTypeLibrary();

// The type library's entries in the registry store:
//   TypeLib\{libid}\1.0                 (default) = help string
//   TypeLib\{libid}\1.0\FLAGS           (default) = "0"
//   TypeLib\{libid}\1.0\0\linux         (default) = the module file holding the library (language neutral)
//   TypeLib\{libid}\1.0\HELPDIR         (default) = the folder of that file
//   Interface\{iid}                     (default) = interface name
//   Interface\{iid}\TypeLib             (default) = {libid}, "Version" = "1.0"
// Registration fails with E_INVALIDARG for an empty module file.
[[nodiscard]] com::HRESULT RegisterTypeLibrary(com::Registry& registry, const TypeLibrary& library,
                                               std::u16string_view moduleFile);
// Removes this version and the interfaces' entries, and the library's key when no other version is left;
// TYPE_E_REGISTRYACCESS when this version is not registered.
[[nodiscard]] com::HRESULT UnregisterTypeLibrary(com::Registry& registry, const TypeLibrary& library);

inline constexpr com::HRESULT TYPE_E_REGISTRYACCESS = static_cast<com::HRESULT>(0x8002801Cu);

} // namespace control
