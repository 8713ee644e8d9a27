/*
 * Presents the constant description of the type library as the ITypeInfo objects from which a host
 * learns the control's members. InterfaceTypeInfo builds its function and variable records once,
 * in its constructor, and then answers by index, id or name. CoClassTypeInfo describes the class
 * and leads to its two interfaces through the reference types 0 and 1. Both refer to the
 * TypeLibrary without owning it, so it must outlive them. Records are lent to the caller, whereas
 * texts are new strings that the caller frees.
 */
#include "control/KIVExpTypeInfo.h"

#include "platform/com/DispatchErrors.h"
#include "platform/com/Implements.h"

#include <algorithm>
#include <cwctype>
#include <new>
#include <vector>

namespace control {

namespace {

// Compares without regard to case, as Automation names require: "newdir" matches "NewDir". The
// sizes must be compared first, because std::equal reads as many characters from the right as the
// left has.
bool sameName(std::u16string_view left, std::u16string_view right)
{
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char16_t a, char16_t b) {
               return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
           });
}

// A null out means that the caller does not want this text, which counts as success. An empty text
// still yields an allocated empty string, so a null result can only mean that memory ran out.
[[nodiscard]] com::HRESULT giveText(com::BSTR* out, std::u16string_view text)
{
    if (!out)
        return com::S_OK;
    *out = com::SysAllocStringLen(text.data(), static_cast<com::UINT>(text.size()));
    return *out ? com::S_OK : com::E_OUTOFMEMORY;
}

// What every type information here shares: the slots no host of ours uses.
template <class Derived>
class TypeInfoBase : public com::Implements<com::ITypeInfo> {
public:
    // Lends the object's own record, which is valid only as long as the caller holds a reference
    // to this object.
    com::HRESULT GetTypeAttr(com::TYPEATTR** attributes) override
    {
        if (!attributes)
            return com::E_POINTER;
        *attributes = &attributes_;
        return com::S_OK;
    }
    com::HRESULT GetTypeComp() override { return com::E_NOTIMPL; }
    com::HRESULT Invoke() override { return com::E_NOTIMPL; }
    com::HRESULT GetDllEntry() override { return com::E_NOTIMPL; }
    com::HRESULT AddressOfMember() override { return com::E_NOTIMPL; }
    com::HRESULT CreateInstance() override { return com::E_NOTIMPL; }
    com::HRESULT GetMops() override { return com::E_NOTIMPL; }
    com::HRESULT GetContainingTypeLib() override { return com::E_NOTIMPL; }
    // The descriptions belong to this object: nothing to free.
    void ReleaseTypeAttr(com::TYPEATTR*) override {}
    void ReleaseFuncDesc(com::FUNCDESC*) override {}
    void ReleaseVarDesc(com::VARDESC*) override {}

protected:
    // Filled in by the constructor of each derived class.
    com::TYPEATTR attributes_;
};

class InterfaceTypeInfo final : public TypeInfoBase<InterfaceTypeInfo> {
public:
    // Both lists keep the library's order, so index i in GetVarDesc or GetFuncDesc is the i-th
    // property or method, and cVars and cFuncs give the limits.
    InterfaceTypeInfo(const TypeLibrary& library, const TypeLibInterface& interface) : interface_(interface)
    {
        attributes_.guid = interface.iid;
        attributes_.typekind = com::TKIND_DISPATCH;
        attributes_.cVars = static_cast<com::WORD>(interface.properties.size());
        attributes_.cFuncs = static_cast<com::WORD>(interface.methods.size());
        attributes_.wMajorVerNum = library.majorVersion;
        attributes_.wMinorVerNum = library.minorVersion;
        for (const TypeLibProperty& property : interface.properties)
            variables_.push_back({property.dispid, com::VAR_DISPATCH, {{property.type}}});
        // One list for each method, also for those without parameters, so that i stands for the
        // same method in both loops.
        parameters_.resize(interface.methods.size());
        for (std::size_t i = 0; i < interface.methods.size(); ++i) {
            const TypeLibMethod& method = interface.methods[i];
            for (const TypeLibParameter& parameter : method.parameters)
                parameters_[i].push_back({{parameter.type}});
        }
        // A second pass, because the records keep pointers into the parameter lists and a later
        // push_back could move their elements. A method with two parameters gets the count 2 and a
        // pointer to the first; one without gets 0 and null.
        for (std::size_t i = 0; i < interface.methods.size(); ++i) {
            const TypeLibMethod& method = interface.methods[i];
            functions_.push_back({method.dispid, com::FUNC_DISPATCH, com::INVOKE_FUNC,
                                  static_cast<com::SHORT>(parameters_[i].size()),
                                  parameters_[i].empty() ? nullptr : parameters_[i].data(), {{method.result}}});
        }
    }

    com::HRESULT GetFuncDesc(com::UINT index, com::FUNCDESC** function) override
    {
        if (!function)
            return com::E_POINTER;
        // The index is unsigned, so one test is enough: with three functions, 0 to 2 are valid.
        if (index >= functions_.size())
            return com::TYPE_E_ELEMENTNOTFOUND;
        *function = &functions_[index];
        return com::S_OK;
    }
    com::HRESULT GetVarDesc(com::UINT index, com::VARDESC** variable) override
    {
        if (!variable)
            return com::E_POINTER;
        if (index >= variables_.size())
            return com::TYPE_E_ELEMENTNOTFOUND;
        *variable = &variables_[index];
        return com::S_OK;
    }
    // Gives the member's name and, for a method, its parameters' names after it. For a method with
    // two parameters, maxNames 3 yields all three names; maxNames 2 yields the method and its
    // first parameter, still with S_OK.
    com::HRESULT GetNames(com::MEMBERID member, com::BSTR* names, com::UINT maxNames, com::UINT* count) override
    {
        if (!names || !count)
            return com::E_POINTER;
        *count = 0;
        std::vector<std::u16string_view> found;
        if (const TypeLibProperty* property = findProperty(member)) {
            found.push_back(property->name);
        } else if (const TypeLibMethod* method = findMethod(member)) {
            found.push_back(method->name);
            for (const TypeLibParameter& parameter : method->parameters)
                found.push_back(parameter.name);
        } else {
            return com::TYPE_E_ELEMENTNOTFOUND;
        }
        for (const std::u16string_view name : found) {
            if (*count == maxNames)
                break;
            // The count rises only after a string has been made, so on failure it tells how many
            // entries of names are filled.
            if (const com::HRESULT hr = giveText(&names[*count], name); com::FAILED(hr))
                return hr;
            ++*count;
        }
        return com::S_OK;
    }
    com::HRESULT GetRefTypeOfImplType(com::UINT, com::HREFTYPE*) override { return com::TYPE_E_ELEMENTNOTFOUND; }
    com::HRESULT GetImplTypeFlags(com::UINT, int*) override { return com::TYPE_E_ELEMENTNOTFOUND; }
    // The member's dispid first, then its parameters' positions, as IDispatch::GetIDsOfNames answers.
    com::HRESULT GetIDsOfNames(const char16_t* const* names, com::UINT count, com::MEMBERID* ids) override
    {
        if (!names || !ids || count == 0)
            return com::E_INVALIDARG;
        // A name that is not found keeps this value, which is how the tests below recognise it.
        std::fill(ids, ids + count, com::DISPID_UNKNOWN);
        const TypeLibMethod* method = nullptr;
        // A match here leaves method null, so any further names stay unknown: a property has no
        // named parameters.
        for (const TypeLibProperty& property : interface_.properties)
            if (sameName(property.name, names[0]))
                ids[0] = property.dispid;
        for (const TypeLibMethod& candidate : interface_.methods)
            if (sameName(candidate.name, names[0])) {
                ids[0] = candidate.dispid;
                method = &candidate;
            }
        if (ids[0] == com::DISPID_UNKNOWN)
            return com::DISP_E_UNKNOWNNAME;
        bool allFound = true;
        // The loop goes on after a miss, so the caller gets each id that could be found. For a
        // method with the parameters a and b, asking for the method, b and c gives its dispid, 1
        // and DISPID_UNKNOWN, and the result is DISP_E_UNKNOWNNAME.
        for (com::UINT i = 1; i < count; ++i) {
            if (method)
                for (std::size_t p = 0; p < method->parameters.size(); ++p)
                    if (sameName(method->parameters[p].name, names[i]))
                        ids[i] = static_cast<com::MEMBERID>(p);
            allFound = allFound && ids[i] != com::DISPID_UNKNOWN;
        }
        return allFound ? com::S_OK : com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT GetDocumentation(com::MEMBERID member, com::BSTR* name, com::BSTR* docString, com::DWORD* helpContext,
                                  com::BSTR* helpFile) override
    {
        std::u16string_view memberName;
        std::u16string_view help;
        // MEMBERID_NIL asks about the interface itself and not about one of its members.
        if (member == com::MEMBERID_NIL) {
            memberName = interface_.name;
            help = interface_.helpString;
        } else if (const TypeLibProperty* property = findProperty(member)) {
            memberName = property->name;
            help = property->helpString;
        } else if (const TypeLibMethod* method = findMethod(member)) {
            // help stays empty for a method, so docString receives an empty string.
            memberName = method->name;
        } else {
            return com::TYPE_E_ELEMENTNOTFOUND;
        }
        // The caller may pass null for any output it does not need.
        if (helpContext)
            *helpContext = 0;
        if (helpFile)
            *helpFile = nullptr;
        if (const com::HRESULT hr = giveText(name, memberName); com::FAILED(hr))
            return hr;
        return giveText(docString, help);
    }
    com::HRESULT GetRefTypeInfo(com::HREFTYPE, com::ITypeInfo**) override { return com::TYPE_E_ELEMENTNOTFOUND; }

private:
    // The result points into the library's description; null means that no property has this id,
    // and callers then try the methods.
    const TypeLibProperty* findProperty(com::MEMBERID member) const
    {
        for (const TypeLibProperty& property : interface_.properties)
            if (property.dispid == member)
                return &property;
        return nullptr;
    }
    const TypeLibMethod* findMethod(com::MEMBERID member) const
    {
        for (const TypeLibMethod& method : interface_.methods)
            if (method.dispid == member)
                return &method;
        return nullptr;
    }

    // Read on each lookup by id or name, so a temporary description must not be passed to the
    // constructor.
    const TypeLibInterface& interface_;
    std::vector<com::VARDESC> variables_;
    // Owns the storage to which the records in functions_ point; it must not change once the
    // constructor is done.
    std::vector<std::vector<com::ELEMDESC>> parameters_;
    std::vector<com::FUNCDESC> functions_;
};

class CoClassTypeInfo final : public TypeInfoBase<CoClassTypeInfo> {
public:
    explicit CoClassTypeInfo(const TypeLibrary& library) : library_(library)
    {
        attributes_.guid = library.coclass.clsid;
        attributes_.typekind = com::TKIND_COCLASS;
        // Has to agree with the indexes 0 and 1 that the methods below accept.
        attributes_.cImplTypes = 2;
        attributes_.wMajorVerNum = library.majorVersion;
        attributes_.wMinorVerNum = library.minorVersion;
    }

    // The class has no members of its own; a host reaches them through the interfaces it refers
    // to.
    com::HRESULT GetFuncDesc(com::UINT, com::FUNCDESC**) override { return com::TYPE_E_ELEMENTNOTFOUND; }
    com::HRESULT GetVarDesc(com::UINT, com::VARDESC**) override { return com::TYPE_E_ELEMENTNOTFOUND; }
    com::HRESULT GetNames(com::MEMBERID, com::BSTR*, com::UINT, com::UINT* count) override
    {
        // Zeroed despite the failure, so a caller that loops over the count reads no names.
        if (count)
            *count = 0;
        return com::TYPE_E_ELEMENTNOTFOUND;
    }
    // 0: the dispatch interface, 1: the event interface.
    com::HRESULT GetRefTypeOfImplType(com::UINT index, com::HREFTYPE* type) override
    {
        if (!type)
            return com::E_POINTER;
        // The reference type handed out is the index itself. It has meaning only for this object's
        // GetRefTypeInfo, which turns 0 and 1 back into the two interfaces.
        if (index > 1)
            return com::TYPE_E_ELEMENTNOTFOUND;
        *type = index;
        return com::S_OK;
    }
    com::HRESULT GetImplTypeFlags(com::UINT index, int* flags) override
    {
        if (!flags)
            return com::E_POINTER;
        // Both interfaces are defaults, one for each direction: index 0 is what the control
        // offers, and index 1 also carries the source flag because the host implements it and the
        // control calls it.
        if (index > 1)
            return com::TYPE_E_ELEMENTNOTFOUND;
        *flags = index == 0 ? com::IMPLTYPEFLAG_FDEFAULT : com::IMPLTYPEFLAG_FDEFAULT | com::IMPLTYPEFLAG_FSOURCE;
        return com::S_OK;
    }
    com::HRESULT GetIDsOfNames(const char16_t* const*, com::UINT, com::MEMBERID*) override
    {
        return com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT GetDocumentation(com::MEMBERID member, com::BSTR* name, com::BSTR* docString, com::DWORD* helpContext,
                                  com::BSTR* helpFile) override
    {
        if (member != com::MEMBERID_NIL)
            return com::TYPE_E_ELEMENTNOTFOUND;
        if (helpContext)
            *helpContext = 0;
        // The class names the library's help file, whereas an interface answers with null.
        if (const com::HRESULT hr = giveText(helpFile, library_.helpFile); com::FAILED(hr))
            return hr;
        if (const com::HRESULT hr = giveText(name, library_.coclass.name); com::FAILED(hr))
            return hr;
        return giveText(docString, library_.coclass.helpString);
    }
    com::HRESULT GetRefTypeInfo(com::HREFTYPE type, com::ITypeInfo** typeInfo) override
    {
        if (!typeInfo)
            return com::E_POINTER;
        *typeInfo = nullptr;
        // To find the events, a host asks GetRefTypeOfImplType for index 1, passes the resulting 1
        // here and receives the description of library_.events. The reference becomes the
        // caller's.
        if (type > 1)
            return com::TYPE_E_ELEMENTNOTFOUND;
        *typeInfo = interfaceTypeInfo(library_, type == 0 ? library_.dispatch : library_.events).detach();
        return *typeInfo ? com::S_OK : com::E_OUTOFMEMORY;
    }

private:
    // Also passed on to the interface descriptions made above, which may live longer than this
    // object; the library has to outlive those too.
    const TypeLibrary& library_;
};

} // namespace

// Turns a failed allocation into an empty pointer, which callers report as E_OUTOFMEMORY, since
// COM methods answer with result codes and not with exceptions.
com::ComPtr<com::ITypeInfo> interfaceTypeInfo(const TypeLibrary& library, const TypeLibInterface& interface)
{
    try {
        return com::make<InterfaceTypeInfo>(library, interface);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Keeps the same rule as interfaceTypeInfo: an empty result means that memory ran out.
com::ComPtr<com::ITypeInfo> coclassTypeInfo(const TypeLibrary& library)
{
    try {
        return com::make<CoClassTypeInfo>(library);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace control
