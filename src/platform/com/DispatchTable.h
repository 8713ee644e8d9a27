#pragma once

#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace com {

// How a member is invoked; the values are the DISPATCH_ flags that select it.
enum class MemberKind : WORD {
    method = DISPATCH_METHOD,
    propertyGet = DISPATCH_PROPERTYGET,
    propertyPut = DISPATCH_PROPERTYPUT,
};

// Runs a member with its arguments in declaration order, each already of its declared type, and answers
// the result (VT_EMPTY when the member has none). A failure is thrown as _com_error.
using DispatchHandler = std::function<Variant(std::span<const Variant> arguments)>;

// One row of an automation interface. A property is a get row and a put row with the same name and
// dispid; a put row has exactly one parameter, the new value.
struct DispatchMember {
    std::u16string name{};
    DISPID dispid = DISPID_UNKNOWN;
    MemberKind kind = MemberKind::method;
    std::vector<VARTYPE> parameters{};
    // Empty, or one name per parameter (GetIDsOfNames answers a parameter's position as its dispid).
    std::vector<std::u16string> parameterNames{};
    VARTYPE result = VT_EMPTY;
    DispatchHandler handler{};
};

// IDispatch from a table of members: an object forwards GetIDsOfNames and Invoke here. A dispid with no row
// answers DISP_E_MEMBERNOTFOUND, so a member that is not bound yet is simply left out of the table.
class DispatchTable {
public:
    // Throws std::invalid_argument for a malformed table (see DispatchMember; no two rows of one dispid and
    // kind, one name per dispid).
    explicit DispatchTable(std::vector<DispatchMember> members);

    // Names compare without regard to ASCII case. An unknown member or parameter name answers
    // DISP_E_UNKNOWNNAME with DISPID_UNKNOWN in its place.
    [[nodiscard]] HRESULT getIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count,
                                        DISPID* ids) const;

    // Finds the row of `member` whose kind is among `flags`, checks the argument count
    // (DISP_E_BADPARAMCOUNT), places named arguments by their dispids (a put's value is the named argument
    // DISPID_PROPERTYPUT; DISP_E_PARAMNOTFOUND otherwise), converts each argument to its declared type
    // (a failure answers what VariantChangeType answered, such as DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW,
    // with the argument's index in rgvarg in `argumentError`), runs the handler and converts its answer to
    // the declared result. A handler that throws answers DISP_E_EXCEPTION with the failure in `exception`:
    // a _com_error's HRESULT and error information, E_OUTOFMEMORY for std::bad_alloc, E_UNEXPECTED for
    // anything else.
    [[nodiscard]] HRESULT invoke(DISPID member, const IID& reserved, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) const;

private:
    const DispatchMember* findByName(const char16_t* name) const;
    const DispatchMember* find(DISPID dispid, WORD flags) const;

    std::vector<DispatchMember> members_;
};

} // namespace com
