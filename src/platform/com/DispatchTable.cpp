/*
 * Implements name lookup and invocation for automation objects from a fixed list of member rows.
 * The constructor rejects malformed tables, and the later methods rely on that, for instance when
 * a property put writes its single argument slot. A caller usually resolves names to dispids with
 * getIDsOfNames and then passes a dispid to invoke, which picks a row, maps the caller's reversed
 * arguments to declaration order, converts them and runs the handler. Exceptions thrown by the
 * handler become DISP_E_EXCEPTION.
 */
#include "platform/com/DispatchTable.h"

#include "platform/com/ComError.h"

#include <new>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace com {

namespace {

// Folds only A to Z, so 'Q' becomes 'q' while an accented capital stays as it is and matches only
// itself.
char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool sameName(std::u16string_view left, std::u16string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (foldCase(left[i]) != foldCase(right[i]))
            return false;
    return true;
}

void validate(const std::vector<DispatchMember>& members)
{
    std::set<std::pair<DISPID, MemberKind>> rows;
    for (const DispatchMember& member : members) {
        if (member.name.empty() || !member.handler)
            throw std::invalid_argument("dispatch member without a name or a handler");
        if (!member.parameterNames.empty() && member.parameterNames.size() != member.parameters.size())
            throw std::invalid_argument("dispatch member with parameter names that do not match its parameters");
        // invoke writes places[0] for a put without checking the size, so a put row must have
        // exactly one parameter.
        if (member.kind == MemberKind::propertyPut && (member.parameters.size() != 1 || member.result != VT_EMPTY))
            throw std::invalid_argument("property put that does not take exactly one value");
        // VT_EMPTY is refused as a parameter type but allowed as a result, where it means that the
        // member answers nothing.
        for (const VARTYPE type : member.parameters)
            if (!isKnownVarType(type) || type == VT_EMPTY)
                throw std::invalid_argument("dispatch member with a parameter of an unknown type");
        if (!isKnownVarType(member.result))
            throw std::invalid_argument("dispatch member with a result of an unknown type");
        if (!rows.emplace(member.dispid, member.kind).second)
            throw std::invalid_argument("two dispatch members of the same dispid and kind");
    }
    // Two rows must share both name and dispid or neither. "Value" with 1 as a get and "value"
    // with 1 as a put pass; "Value" with 1 and "Value" with 2 throw, as do two different names
    // with 1. A row compared with itself passes.
    for (const DispatchMember& member : members)
        for (const DispatchMember& other : members)
            if ((member.dispid == other.dispid) != sameName(member.name, other.name))
                throw std::invalid_argument("dispatch members whose names and dispids do not pair up");
}

// Fills `exception` from a failure thrown by a handler. Text that cannot be copied is left out rather than
// turning the report itself into a failure.
void report(EXCEPINFO* exception, HRESULT hr, const _com_error* error) noexcept
{
    if (!exception)
        return;
    *exception = EXCEPINFO{};
    // Set before the strings are copied, so the code survives when a copy runs out of memory.
    exception->scode = hr;
    if (!error)
        return;
    try {
        // detach passes ownership of the strings to whoever receives the EXCEPINFO.
        exception->bstrSource = error->Source().detach();
        exception->bstrDescription = error->Description().detach();
        exception->bstrHelpFile = error->HelpFile().detach();
        exception->dwHelpContext = error->HelpContext();
    } catch (const std::bad_alloc&) {
    }
}

void setArgumentError(UINT* argumentError, UINT index)
{
    if (argumentError)
        *argumentError = index;
}

} // namespace

DispatchTable::DispatchTable(std::vector<DispatchMember> members) : members_(std::move(members))
{
    validate(members_);
}

const DispatchMember* DispatchTable::findByName(const char16_t* name) const
{
    if (!name)
        return nullptr;
    // The first match is enough: validate guarantees that rows of the same name share one dispid.
    for (const DispatchMember& member : members_)
        if (sameName(member.name, name))
            return &member;
    return nullptr;
}

// flags may combine several kinds. With DISPATCH_METHOD | DISPATCH_PROPERTYGET, the first row in
// table order that has this dispid and either kind is chosen.
const DispatchMember* DispatchTable::find(DISPID dispid, WORD flags) const
{
    for (const DispatchMember& member : members_)
        if (member.dispid == dispid && (flags & static_cast<WORD>(member.kind)))
            return &member;
    return nullptr;
}

HRESULT DispatchTable::getIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count,
                                     DISPID* ids) const
{
    if (reserved != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids)
        return E_POINTER;
    if (count == 0)
        return E_INVALIDARG;
    // Filled in advance so that names which are not resolved, including those after an early
    // return, read as DISPID_UNKNOWN.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    const DispatchMember* named = findByName(names[0]);
    if (!named)
        return DISP_E_UNKNOWNNAME;
    ids[0] = named->dispid;
    HRESULT hr = S_OK;
    for (UINT i = 1; i < count; ++i) {
        // names[0] is the member and the rest are its parameters. Rows sharing the dispid, such as
        // a get and a put, may name different parameters, so all of them are searched. For a
        // member with parameters x and y, asking for "y" answers 1.
        for (const DispatchMember& member : members_) {
            if (member.dispid != named->dispid || !names[i])
                continue;
            for (std::size_t position = 0; position < member.parameterNames.size(); ++position)
                if (sameName(member.parameterNames[position], names[i]))
                    ids[i] = static_cast<DISPID>(position);
        }
        // An unknown parameter does not end the loop; the remaining names are still resolved.
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT DispatchTable::invoke(DISPID dispid, const IID& reserved, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* exception, UINT* argumentError) const
{
    if (reserved != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const DispatchMember* member = find(dispid, flags);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    // Requiring cNamedArgs to be no more than cArgs also keeps the unsigned subtraction for
    // positional from wrapping.
    if (!params || (params->cArgs && !params->rgvarg) || params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    // Initialized without being cleared, so whatever the caller left in it is not released. It
    // stays empty on the failures below.
    if (result)
        VariantInit(result);

    const std::size_t count = member->parameters.size();
    if (params->cArgs != count)
        return DISP_E_BADPARAMCOUNT;

    // Index in rgvarg of each parameter, in declaration order.
    constexpr UINT unplaced = ~UINT{0};
    std::vector<UINT> places(count, unplaced);
    const UINT positional = params->cArgs - params->cNamedArgs;
    // Positional arguments sit after the named ones in rgvarg, last first. With three arguments of
    // which two are named, the one positional argument is at index 2, so places[0] = 2.
    for (UINT i = 0; i < positional; ++i)
        places[i] = params->cArgs - 1 - i;
    if (member->kind == MemberKind::propertyPut) {
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
            setArgumentError(argumentError, 0);
            return DISP_E_PARAMNOTFOUND;
        }
        places[0] = 0;
    } else {
        // Named arguments may only fill slots the positional ones left free, each once. Since the
        // total equals the parameter count, passing these checks leaves no slot unplaced. The
        // signed comparison also rejects negative dispids.
        for (UINT named = 0; named < params->cNamedArgs; ++named) {
            const DISPID position = params->rgdispidNamedArgs[named];
            if (position < static_cast<DISPID>(positional) || position >= static_cast<DISPID>(count) ||
                places[position] != unplaced) {
                setArgumentError(argumentError, named);
                return DISP_E_PARAMNOTFOUND;
            }
            places[position] = named;
        }
    }

    // Conversion writes into separate variants, so the handler gets the declared types while the
    // caller's arguments are left unconverted.
    std::vector<Variant> arguments(count);
    for (std::size_t i = 0; i < count; ++i) {
        const HRESULT hr = VariantChangeType(arguments[i].put(), &params->rgvarg[places[i]], 0, member->parameters[i]);
        if (FAILED(hr)) {
            // Reports the index in rgvarg, not the parameter position: for two positional
            // arguments, a bad first one is reported as 1.
            setArgumentError(argumentError, places[i]);
            return hr;
        }
    }

    try {
        Variant answer = member->handler(arguments);
        // The answer is converted before it is handed over, so a failed conversion leaves the
        // caller's result empty. It is dropped when the caller wants no result or the row declares
        // none.
        if (result && member->result != VT_EMPTY) {
            if (FAILED(answer.changeType(member->result)))
                return E_UNEXPECTED; // the handler answered something its row does not declare
            *result = answer.detach();
        }
    } catch (const _com_error& error) {
        report(exception, error.Error(), &error);
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        // Passes no error object, so reporting exhausted memory does not itself copy any strings.
        report(exception, E_OUTOFMEMORY, nullptr);
        return DISP_E_EXCEPTION;
    } catch (...) {
        // Nothing may cross the interface; a failure of another kind says only that it happened.
        report(exception, E_UNEXPECTED, nullptr);
        return DISP_E_EXCEPTION;
    }
    return S_OK;
}

} // namespace com
