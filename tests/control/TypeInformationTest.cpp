/*
 * Reads the control's type information as a late-binding host would and checks that it agrees with
 * what the control's own dispatch answers. listMembers walks an ITypeInfo and turns its variables
 * and functions into printable lines with their ids. One test looks each name up again through the
 * control and through the type information; the other goes from the class information to the two
 * interfaces it names and lists those. Every descriptor taken from a type info has to go back
 * through its matching Release call, and returned strings are freed by text().
 */
#include "ControlFixture.h"

#include "platform/com/ITypeInfo.h"

namespace control::test {
namespace {

// Takes over the BSTR and frees it, so a string may be passed here once and not used afterwards.
// The length comes from SysStringLen, which keeps embedded nulls; a null BSTR gives an empty
// string, and SysFreeString accepts null.
std::u16string text(com::BSTR value)
{
    std::u16string result = value ? std::u16string(value, com::SysStringLen(value)) : std::u16string();
    com::SysFreeString(value);
    return result;
}

// One member as a late-binding host lists it: "Name(type, type) -> type" for a method ("-> void" for
// none), "Name: type" for a property.
std::u16string vtName(com::VARTYPE type)
{
    // A type outside this list becomes "?", which cannot match an expected line, while the walk
    // over the other members goes on.
    switch (type) {
    case com::VT_EMPTY: return u"void";
    case com::VT_I2: return u"short";
    case com::VT_I4: return u"long";
    case com::VT_BSTR: return u"BSTR";
    case com::VT_BOOL: return u"BOOL";
    case com::VT_UNKNOWN: return u"IUnknown*";
    default: return u"?";
    }
}

// The line is for comparing with expected text; the id and the bare name are kept for looking the
// member up again.
struct Listed {
    std::u16string line;
    com::MEMBERID id;
    std::u16string name;
};

// Properties come first and methods after them, each in index order, so the front of the result is
// a property wherever the interface has one. The checks are EXPECT because ASSERT can only be used
// in a function that returns void.
std::vector<Listed> listMembers(com::ITypeInfo& info)
{
    std::vector<Listed> members;
    com::TYPEATTR* attributes = nullptr;
    EXPECT_EQ(info.GetTypeAttr(&attributes), com::S_OK);
    for (com::UINT i = 0; i < attributes->cVars; ++i) {
        com::VARDESC* variable = nullptr;
        EXPECT_EQ(info.GetVarDesc(i, &variable), com::S_OK);
        com::BSTR name = nullptr;
        com::UINT count = 0;
        // Room for one name is enough, as a property has no parameters to name.
        EXPECT_EQ(info.GetNames(variable->memid, &name, 1, &count), com::S_OK);
        const std::u16string memberName = text(name);
        members.push_back({memberName + u": " + vtName(variable->elemdescVar.tdesc.vt), variable->memid, memberName});
        info.ReleaseVarDesc(variable);
    }
    for (com::UINT i = 0; i < attributes->cFuncs; ++i) {
        com::FUNCDESC* function = nullptr;
        EXPECT_EQ(info.GetFuncDesc(i, &function), com::S_OK);
        // Holds the member's name and up to seven parameter names; a longer method would need a
        // larger array. The count below is parameters plus one, so 2 for StartupEx.
        com::BSTR names[8] = {};
        com::UINT count = 0;
        EXPECT_EQ(info.GetNames(function->memid, names, 8, &count), com::S_OK);
        EXPECT_EQ(count, static_cast<com::UINT>(function->cParams) + 1);
        const std::u16string memberName = text(names[0]);
        std::u16string line = memberName + u"(";
        // names[0] is the member itself, so parameter p has its name at p + 1 but its type at p.
        // For StartupEx, p = 0 joins names[1], "spPhone", with the type at 0 to give "spPhone
        // IUnknown*".
        for (com::SHORT p = 0; p < function->cParams; ++p)
            line += (p ? u", " : u"") + text(names[p + 1]) + u" " + vtName(function->lprgelemdescParam[p].tdesc.vt);
        line += u") -> " + vtName(function->elemdescFunc.tdesc.vt);
        members.push_back({line, function->memid, memberName});
        // The parameter types live inside the descriptor, so it is released only after the line is
        // complete.
        info.ReleaseFuncDesc(function);
    }
    info.ReleaseTypeAttr(attributes);
    return members;
}

TEST_F(ControlTest, ALateBindingHostListsTheMembersAndTheirTypesAsGetIDsOfNamesKnowsThem)
{
    com::UINT count = 0;
    ASSERT_EQ(control->GetTypeInfoCount(&count), com::S_OK);
    EXPECT_EQ(count, 1u);
    com::ComPtr<com::ITypeInfo> info;
    // With a count of 1, index 0 is the sole valid one and 1 is the first out of range.
    EXPECT_EQ(control->GetTypeInfo(1, 0, info.put()), com::DISP_E_BADINDEX);
    ASSERT_EQ(control->GetTypeInfo(0, 0, info.put()), com::S_OK);

    com::TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), com::S_OK);
    EXPECT_EQ(attributes->guid, IID__DKIVExp);
    EXPECT_EQ(attributes->typekind, com::TKIND_DISPATCH);
    // Both counts have to be raised when a member is added to the interface; the type library test
    // holds the same 7 and 22.
    EXPECT_EQ(attributes->cVars, 7);
    EXPECT_EQ(attributes->cFuncs, 22);
    info->ReleaseTypeAttr(attributes);

    std::vector<std::u16string> lines;
    for (const Listed& member : listMembers(*info)) {
        lines.push_back(member.line);
        // What the type information says is what the control's dispatch answers.
        const char16_t* name = member.name.c_str();
        com::DISPID id = 0;
        EXPECT_EQ(control->GetIDsOfNames(com::IID_NULL, &name, 1, 0, &id), com::S_OK) << narrow(member.name);
        EXPECT_EQ(id, member.id) << narrow(member.name);
        com::MEMBERID fromInfo = 0;
        EXPECT_EQ(info->GetIDsOfNames(&name, 1, &fromInfo), com::S_OK);
        EXPECT_EQ(fromInfo, member.id);
    }
    // A sample, searched for without regard to order. Together the lines use each named type that
    // vtName can return.
    const std::vector<std::u16string> some = {
        u"SplitterPos: long",
        u"PhoneLocked: BOOL",
        u"FileSubsystemId: long",
        u"StartupEx(spPhone IUnknown*) -> BOOL",
        u"Shutdown(bPhoneReady long) -> void",
        u"Explore(strRootDir BSTR) -> void",
        u"GetListState() -> short",
        u"IsFileSystemSupported(fileSystemId long) -> BOOL",
        u"copyItemFileToPC() -> BOOL",
    };
    for (const std::u16string& line : some)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << narrow(line);

    // MEMBERID_NIL asks about the interface itself and not one of its members. Nulls are passed
    // for the outputs that aren't wanted.
    com::BSTR name = nullptr;
    com::BSTR doc = nullptr;
    ASSERT_EQ(info->GetDocumentation(com::MEMBERID_NIL, &name, &doc, nullptr, nullptr), com::S_OK);
    EXPECT_EQ(text(name), u"_DKIVExp");
    EXPECT_EQ(text(doc), u"Dispatch interface for KIVExp Control");
    const char16_t* unknown = u"NoSuchMember";
    com::MEMBERID none = 0;
    EXPECT_EQ(info->GetIDsOfNames(&unknown, 1, &none), com::DISP_E_UNKNOWNNAME);
}

TEST_F(ControlTest, TheClassInformationNamesTheDispatchAndTheEventInterfaces)
{
    com::ComPtr<com::IProvideClassInfo> provider;
    ASSERT_EQ(control->QueryInterface(com::IProvideClassInfo::iid, provider.putVoid()), com::S_OK);
    com::ComPtr<com::ITypeInfo> coclass;
    ASSERT_EQ(provider->GetClassInfo(coclass.put()), com::S_OK);
    com::TYPEATTR* attributes = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attributes), com::S_OK);
    EXPECT_EQ(attributes->guid, CLSID_KIVExp);
    EXPECT_EQ(attributes->typekind, com::TKIND_COCLASS);
    EXPECT_EQ(attributes->cImplTypes, 2);
    coclass->ReleaseTypeAttr(attributes);
    com::BSTR name = nullptr;
    ASSERT_EQ(coclass->GetDocumentation(com::MEMBERID_NIL, &name, nullptr, nullptr, nullptr), com::S_OK);
    EXPECT_EQ(text(name), u"KIVExp");

    struct Case {
        com::UINT index;
        int flags;
        com::IID iid;
        std::u16string firstMember;
    };
    // The first interface is the class's default for incoming calls, the second the default
    // source, meaning the one on which the control calls its host. The events have no properties,
    // so their first listed member is a method.
    const Case cases[] = {
        {0, com::IMPLTYPEFLAG_FDEFAULT, IID__DKIVExp, u"SplitterPos: long"},
        {1, com::IMPLTYPEFLAG_FDEFAULT | com::IMPLTYPEFLAG_FSOURCE, IID__DKIVExpEvents,
         u"AllowedOperations(lOperationMask long) -> void"},
    };
    for (const Case& c : cases) {
        int flags = 0;
        ASSERT_EQ(coclass->GetImplTypeFlags(c.index, &flags), com::S_OK);
        EXPECT_EQ(flags, c.flags);
        // An implemented interface is reached in two steps: its index gives a reference, and the
        // reference is then resolved by the same type info that issued it.
        com::HREFTYPE reference = 0;
        ASSERT_EQ(coclass->GetRefTypeOfImplType(c.index, &reference), com::S_OK);
        com::ComPtr<com::ITypeInfo> implemented;
        ASSERT_EQ(coclass->GetRefTypeInfo(reference, implemented.put()), com::S_OK);
        ASSERT_EQ(implemented->GetTypeAttr(&attributes), com::S_OK);
        EXPECT_EQ(attributes->guid, c.iid);
        implemented->ReleaseTypeAttr(attributes);
        const std::vector<Listed> members = listMembers(*implemented);
        // front() on an empty vector is undefined, so the test stops here if nothing was listed.
        ASSERT_FALSE(members.empty());
        EXPECT_EQ(members.front().line, c.firstMember);
    }
    com::HREFTYPE reference = 0;
    // Two interfaces take the indexes 0 and 1, which makes 2 the first that must be refused.
    EXPECT_EQ(coclass->GetRefTypeOfImplType(2, &reference), com::TYPE_E_ELEMENTNOTFOUND);
}

} // namespace
} // namespace control::test
