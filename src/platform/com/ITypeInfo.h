#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

namespace com {

using MEMBERID = DISPID;
using HREFTYPE = DWORD;
inline constexpr MEMBERID MEMBERID_NIL = -1;

enum TYPEKIND : int { TKIND_ENUM, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS };
enum INVOKEKIND : int { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4 };
enum FUNCKIND : int { FUNC_DISPATCH = 4 };
enum VARKIND : int { VAR_DISPATCH = 3 };

// Flags of a coclass's implemented interfaces.
inline constexpr int IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr int IMPLTYPEFLAG_FSOURCE = 0x2;

struct TYPEDESC {
    VARTYPE vt = VT_EMPTY;
};

struct ELEMDESC {
    TYPEDESC tdesc;
};

// What a type is: its identifier, kind and how many members it has. Only the fields our type
// information fills are here.
struct TYPEATTR {
    GUID guid{};
    LCID lcid = 0;
    TYPEKIND typekind = TKIND_DISPATCH;
    WORD cFuncs = 0;
    WORD cVars = 0;
    WORD cImplTypes = 0;
    WORD wMajorVerNum = 0;
    WORD wMinorVerNum = 0;
};

// A method of a dispatch interface: its dispid, its parameters' types and its result's (VT_EMPTY: none).
struct FUNCDESC {
    MEMBERID memid = 0;
    FUNCKIND funckind = FUNC_DISPATCH;
    INVOKEKIND invkind = INVOKE_FUNC;
    SHORT cParams = 0;
    const ELEMDESC* lprgelemdescParam = nullptr;
    ELEMDESC elemdescFunc;
};

// A property of a dispatch interface.
struct VARDESC {
    MEMBERID memid = 0;
    VARKIND varkind = VAR_DISPATCH;
    ELEMDESC elemdescVar;
};

// The description of one type, as a late-binding host reads it, in the PC's slot order. The slots our
// hosts do not use keep their places and answer E_NOTIMPL. The descriptions handed out belong to the type
// information and stay valid until released (ReleaseTypeAttr and the like) or until it goes.
struct ITypeInfo : IUnknown {
    static constexpr IID iid{0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    [[nodiscard]] virtual HRESULT GetTypeAttr(TYPEATTR** attributes) = 0;
    [[nodiscard]] virtual HRESULT GetTypeComp() = 0;
    [[nodiscard]] virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** function) = 0;
    [[nodiscard]] virtual HRESULT GetVarDesc(UINT index, VARDESC** variable) = 0;
    // The member's name, then its parameters' names, at most `maxNames` of them.
    [[nodiscard]] virtual HRESULT GetNames(MEMBERID member, BSTR* names, UINT maxNames, UINT* count) = 0;
    [[nodiscard]] virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* type) = 0;
    [[nodiscard]] virtual HRESULT GetImplTypeFlags(UINT index, int* flags) = 0;
    [[nodiscard]] virtual HRESULT GetIDsOfNames(const char16_t* const* names, UINT count, MEMBERID* ids) = 0;
    [[nodiscard]] virtual HRESULT Invoke() = 0;
    // Any of the out-parameters may be null. MEMBERID_NIL describes the type itself.
    [[nodiscard]] virtual HRESULT GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                                                   BSTR* helpFile) = 0;
    [[nodiscard]] virtual HRESULT GetDllEntry() = 0;
    [[nodiscard]] virtual HRESULT GetRefTypeInfo(HREFTYPE type, ITypeInfo** typeInfo) = 0;
    [[nodiscard]] virtual HRESULT AddressOfMember() = 0;
    [[nodiscard]] virtual HRESULT CreateInstance() = 0;
    [[nodiscard]] virtual HRESULT GetMops() = 0;
    [[nodiscard]] virtual HRESULT GetContainingTypeLib() = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* attributes) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* function) = 0;
    virtual void ReleaseVarDesc(VARDESC* variable) = 0;

protected:
    ~ITypeInfo() = default;
};

// The type information of a coclass: what its objects implement.
struct IProvideClassInfo : IUnknown {
    static constexpr IID iid{0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    [[nodiscard]] virtual HRESULT GetClassInfo(ITypeInfo** typeInfo) = 0;

protected:
    ~IProvideClassInfo() = default;
};

} // namespace com
