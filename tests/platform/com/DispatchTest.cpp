/*
 * Checks that a DispatchTable turns IDispatch calls into calls of typed handlers, and reports each
 * kind of mistake with its own HRESULT. Gauge forwards GetIDsOfNames and Invoke to its table; the
 * tests reach it through the helpers call, get and put, which build the argument block in
 * invokeRaw and collect what came back in an Outcome. Results are compared as text through
 * describe, and the gauge's calls list shows whether a handler ran at all. The last test feeds the
 * table definitions it must refuse.
 */
#include "com/AutomationTestSupport.h"

#include "platform/com/ComError.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using automation_test::CountedObject;
using automation_test::describe;
using namespace com;

// An automation object driven only through IDispatch. Dispid 7 is left out of its table, as a member of a
// feature that is not bound yet would be.
class Gauge : public Implements<IDispatch> {
public:
    // The handlers capture this, so the table is usable only while the gauge stays where it was
    // built.
    Gauge() : table_(members()) {}

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        // Callers are told there is no type description, so they have to work through names and
        // dispids alone.
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count, LCID, DISPID* ids) override
    {
        return table_.getIDsOfNames(reserved, names, count, ids);
    }
    HRESULT Invoke(DISPID member, const IID& reserved, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return table_.invoke(member, reserved, flags, params, result, exception, argumentError);
    }

    std::vector<std::u16string> calls; // the text each handler received, in order
    ComPtr<IUnknown> attached;

private:
    // Level stands in the list twice under one dispid, once to be read and once to be written; the
    // flags given to Invoke choose between the two. Mode has only the reading entry, which makes
    // it read-only.
    std::vector<DispatchMember> members()
    {
        return {
            {.name = u"Level",
             .dispid = 1,
             .kind = MemberKind::propertyGet,
             .result = VT_I4,
             .handler = [this](auto) { return Variant(level_); }},
            {.name = u"Level",
             .dispid = 1,
             .kind = MemberKind::propertyPut,
             .parameters = {VT_I4},
             .handler =
                 [this](auto arguments) {
                     // The argument already has the declared type here: a put of the text "17"
                     // arrives as the long 17.
                     level_ = arguments[0].asLong();
                     return Variant();
                 }},
            {.name = u"Accepts",
             .dispid = 2,
             .parameters = {VT_BSTR},
             .parameterNames = {u"text"},
             .result = VT_BOOL,
             .handler =
                 [this](auto arguments) {
                     calls.emplace_back(Bstr(arguments[0].asBstr()).str());
                     // True when the text received is not empty. As a VT_BOOL that is -1, and 0
                     // for an empty text.
                     return Variant(!calls.back().empty());
                 }},
            {.name = u"Attach",
             .dispid = 3,
             .parameters = {VT_UNKNOWN},
             .result = VT_BOOL,
             .handler =
                 [this](auto arguments) {
                     // The new ComPtr takes a reference of its own, and the assignment releases
                     // the object attached before. Attaching the same object twice therefore
                     // leaves the count unchanged.
                     attached = ComPtr<IUnknown>(arguments[0].asUnknown());
                     return Variant(attached != nullptr);
                 }},
            {.name = u"Mode",
             .dispid = 4,
             .kind = MemberKind::propertyGet,
             .result = VT_I2,
             .handler = [](auto) { return Variant(SHORT{3}); }},
            {.name = u"Repeat",
             .dispid = 5,
             .parameters = {VT_BSTR, VT_I2},
             .parameterNames = {u"text", u"count"},
             .result = VT_BSTR,
             .handler =
                 [this](auto arguments) {
                     // Copied into a string of its own, so the text stays valid whatever becomes
                     // of the argument.
                     const std::u16string text = Bstr(arguments[0].asBstr()).str();
                     calls.push_back(text);
                     std::u16string repeated;
                     for (SHORT i = 0; i < arguments[1].asShort(); ++i)
                         repeated += text;
                     // A count of zero or less skips the loop and returns an empty string.
                     return Variant(std::u16string_view(repeated));
                 }},
            {.name = u"Fail",
             .dispid = 6,
             .handler = [](auto) -> Variant {
                 // The lambda names its return type because it has no return statement to deduce
                 // one from: it always leaves by the raise at its end.
                 ComPtr<ICreateErrorInfo> created;
                 EXPECT_EQ(CreateErrorInfo(created.put()), S_OK);
                 EXPECT_EQ(created->SetSource(u"Gauge"), S_OK);
                 EXPECT_EQ(created->SetDescription(u"The gauge is locked."), S_OK);
                 _com_raise_error(E_ACCESSDENIED, created.as<IErrorInfo>());
             }},
        };
    }

    // The starting 0 lets a test see that a refused put changed nothing.
    LONG level_ = 0;
    DispatchTable table_;
};

// The outcome of one Invoke, with the exception's strings taken over.
struct Outcome {
    HRESULT hr = S_OK;
    Variant result;
    // Starts at a value that none of the tests expects, so an index of 0 must have been written by
    // Invoke.
    UINT argumentError = 0xFFFF;
    SCODE scode = 0;
    Bstr source;
    Bstr description;
};

// `arguments` in DISPPARAMS order (last first, the named ones at the front).
Outcome invokeRaw(IDispatch& target, DISPID member, WORD flags, std::vector<Variant> arguments,
                  std::vector<DISPID> named = {})
{
    // Plain copies of the variant structures, sharing their strings and interface pointers with
    // arguments. Ownership stays there, so these must not be cleared, and arguments must live
    // until Invoke has returned.
    std::vector<VARIANTARG> raw;
    for (const Variant& argument : arguments)
        raw.push_back(*argument.get());
    // The ids in named belong to the first entries of raw, one to one; the entries after them are
    // the arguments given by position.
    DISPPARAMS params{raw.data(), named.data(), static_cast<UINT>(raw.size()), static_cast<UINT>(named.size())};
    Outcome outcome;
    EXCEPINFO exception;
    outcome.hr = target.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, outcome.result.put(),
                               &exception, &outcome.argumentError);
    // Invoke fills in the exception only with this result, and its strings then belong to the
    // caller. Two are adopted by the outcome, and the help file is freed because no test looks at
    // it.
    if (outcome.hr == DISP_E_EXCEPTION) {
        outcome.scode = exception.scode;
        outcome.source.attach(exception.bstrSource);
        outcome.description.attach(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
    return outcome;
}

// `arguments` in declaration order.
Outcome call(IDispatch& target, DISPID member, std::vector<Variant> arguments = {}, WORD flags = DISPATCH_METHOD)
{
    // Reversed because DISPPARAMS holds the last argument first: Repeat("ab", 3) is passed as 3,
    // "ab".
    return invokeRaw(target, member, flags, {arguments.rbegin(), arguments.rend()});
}

Outcome get(IDispatch& target, DISPID member) { return call(target, member, {}, DISPATCH_PROPERTYGET); }

Outcome put(IDispatch& target, DISPID member, Variant value)
{
    // Automation marks the new value of a property by naming it DISPID_PROPERTYPUT, even when it
    // is the only argument.
    return invokeRaw(target, member, DISPATCH_PROPERTYPUT, {value}, {DISPID_PROPERTYPUT});
}

struct NameLookup {
    // The member's name comes first, followed by names of its parameters; ids holds the expected
    // answers in the same order.
    std::vector<const char16_t*> names;
    HRESULT hr;
    std::vector<DISPID> ids;
};

TEST(DispatchTest, NamesMapToDispidsWithoutRegardToCase)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    // A parameter's id is its position in the declaration, so for Repeat "Count" gives 1 and
    // "text" gives 0, in whatever order they are asked for. One unknown name fails the call, yet
    // the names that were found still get their ids.
    const std::vector<NameLookup> lookups = {
        {{u"Level"}, S_OK, {1}},
        {{u"lEVEL"}, S_OK, {1}},
        {{u"REPEAT", u"Count", u"text"}, S_OK, {5, 1, 0}},
        {{u"Nope"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}},
        {{u"Repeat", u"times"}, DISP_E_UNKNOWNNAME, {5, DISPID_UNKNOWN}},
        {{u"Mode", u"text"}, DISP_E_UNKNOWNNAME, {4, DISPID_UNKNOWN}}, // "text" belongs to other members
    };
    for (const NameLookup& lookup : lookups) {
        SCOPED_TRACE(automation_test::narrow(lookup.names[0]));
        // Filled with a value that no lookup expects, so that an entry left unwritten shows up in
        // the comparison.
        std::vector<DISPID> ids(lookup.names.size(), 1234);
        EXPECT_EQ(gauge->GetIDsOfNames(IID_NULL, lookup.names.data(), static_cast<UINT>(ids.size()),
                                       LOCALE_USER_DEFAULT, ids.data()),
                  lookup.hr);
        EXPECT_EQ(ids, lookup.ids);
    }
    const char16_t* level = u"Level";
    DISPID id = 0;
    // The first argument is reserved and must be IID_NULL; any other id is refused before the
    // names matter.
    EXPECT_EQ(gauge->GetIDsOfNames(IDispatch::iid, &level, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNINTERFACE);
}

TEST(DispatchTest, EachKindOfMemberIsInvoked)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    EXPECT_EQ(put(*gauge, 1, Variant(LONG{42})).hr, S_OK);
    EXPECT_EQ(describe(get(*gauge, 1).result), "I4 42");
    EXPECT_EQ(describe(call(*gauge, 2, {Variant(u"yes")}).result), "BOOL -1");
    EXPECT_EQ(describe(call(*gauge, 2, {Variant(u"")}).result), "BOOL 0");
    EXPECT_EQ(describe(get(*gauge, 4).result), "I2 3");
    EXPECT_EQ(describe(call(*gauge, 5, {Variant(u"ab"), Variant(SHORT{3})}).result), "BSTR \"ababab\"");
    // Only Accepts and Repeat record their text, so the calls to Level and Mode leave no trace
    // here.
    EXPECT_EQ(gauge->calls, (std::vector<std::u16string>{u"yes", u"", u"ab"}));
    // Hosts often ask for "method or property get" at once.
    EXPECT_EQ(describe(call(*gauge, 4, {}, DISPATCH_METHOD | DISPATCH_PROPERTYGET).result), "I2 3");
    // A caller that wants no result passes none.
    const Variant text(u"quiet");
    // Another plain copy: the string still belongs to text, which outlives the call.
    VARIANTARG argument = *text.get();
    DISPPARAMS params{&argument, nullptr, 1, 0};
    EXPECT_EQ(gauge->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
}

TEST(DispatchTest, InterfaceArgumentsKeepTheirCount)
{
    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    {
        const ComPtr<Gauge> gauge = make<Gauge>();
        EXPECT_EQ(describe(call(*gauge, 3, {Variant(static_cast<IUnknown*>(object.get()))}).result), "BOOL -1");
        EXPECT_EQ(object->references(), 2u); // the caller's and the one the gauge kept
        // Script hosts pass objects as VT_DISPATCH.
        EXPECT_EQ(describe(call(*gauge, 3, {Variant(object.get())}).result), "BOOL -1");
        // Still 2 and not 3, because the gauge gave up its earlier reference when it stored the
        // new one.
        EXPECT_EQ(object->references(), 2u);
        EXPECT_EQ(describe(call(*gauge, 3, {Variant(static_cast<IUnknown*>(nullptr))}).result), "BOOL 0");
        EXPECT_EQ(object->references(), 1u);
        // Attached once more so that the gauge has a reference to give back when it is destroyed
        // at the end of this block.
        EXPECT_EQ(describe(call(*gauge, 3, {Variant(object.get())}).result), "BOOL -1");
    }
    EXPECT_EQ(object->references(), 1u);
    object.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(DispatchTest, TheArgumentCountMustMatch)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    // Accepts takes exactly one argument, so both none and two are refused.
    EXPECT_EQ(call(*gauge, 2).hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call(*gauge, 2, {Variant(u"a"), Variant(u"b")}).hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call(*gauge, 4, {Variant(LONG{1})}, DISPATCH_PROPERTYGET).hr, DISP_E_BADPARAMCOUNT);
    // One value is properly named, but the extra argument still makes the count wrong for Level.
    EXPECT_EQ(invokeRaw(*gauge, 1, DISPATCH_PROPERTYPUT, {Variant(LONG{1}), Variant(LONG{2})}, {DISPID_PROPERTYPUT}).hr,
              DISP_E_BADPARAMCOUNT);
    // A wrong count is noticed before the handler is called.
    EXPECT_TRUE(gauge->calls.empty());
}

TEST(DispatchTest, ArgumentsAreConvertedToTheDeclaredTypes)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    // Level is declared VT_I4: the short is widened, and the text in the next put is parsed as a
    // number.
    EXPECT_EQ(put(*gauge, 1, Variant(SHORT{5})).hr, S_OK);
    EXPECT_EQ(describe(get(*gauge, 1).result), "I4 5");
    EXPECT_EQ(put(*gauge, 1, Variant(u"17")).hr, S_OK);
    EXPECT_EQ(describe(get(*gauge, 1).result), "I4 17");
    // The long becomes the text "12", which is not empty, hence true.
    EXPECT_EQ(describe(call(*gauge, 2, {Variant(LONG{12})}).result), "BOOL -1");
    BSTR text = SysAllocString(u"yz");
    // The by-reference string is read through its address and the text "2" becomes the short 2, so
    // "yz" is repeated twice. The caller still owns the string and frees it below.
    EXPECT_EQ(describe(call(*gauge, 5, {Variant::byRef(&text), Variant(u"2")}).result), "BSTR \"yzyz\"");
    SysFreeString(text);
    EXPECT_EQ(gauge->calls, (std::vector<std::u16string>{u"12", u"yz"}));
}

struct Mismatch {
    std::vector<Variant> arguments; // declaration order
    HRESULT hr;
    UINT argumentError; // index in rgvarg, where the arguments stand last first
};

TEST(DispatchTest, AFailedConversionNamesTheArgument)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    // In the reversed order the count is at index 0 and the text at index 1, so "lots" is reported
    // as 0 and the null interface as 1. The number 40000 is of a convertible type but exceeds a
    // short's maximum of 32767, so it gives an overflow and not a mismatch.
    const std::vector<Mismatch> mismatches = {
        {{Variant(u"ab"), Variant(u"lots")}, DISP_E_TYPEMISMATCH, 0},
        {{Variant(static_cast<IUnknown*>(nullptr)), Variant(SHORT{2})}, DISP_E_TYPEMISMATCH, 1},
        {{Variant(u"ab"), Variant(LONG{40000})}, DISP_E_OVERFLOW, 0},
    };
    for (const Mismatch& mismatch : mismatches) {
        const Outcome outcome = call(*gauge, 5, mismatch.arguments);
        EXPECT_EQ(outcome.hr, mismatch.hr);
        EXPECT_EQ(outcome.argumentError, mismatch.argumentError);
    }
    const Outcome outcome = put(*gauge, 1, Variant(u"high"));
    EXPECT_EQ(outcome.hr, DISP_E_TYPEMISMATCH);
    // A put has a single argument, so the failing value can only be at index 0.
    EXPECT_EQ(outcome.argumentError, 0u);
    EXPECT_TRUE(gauge->calls.empty());
}

TEST(DispatchTest, NamedArgumentsArePlacedByTheirDispids)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    // Repeat(text, count := 2) and Repeat(count := 3, text := "b").
    EXPECT_EQ(describe(invokeRaw(*gauge, 5, DISPATCH_METHOD, {Variant(SHORT{2}), Variant(u"a")}, {1}).result),
              "BSTR \"aa\"");
    // Both entries are named here, 3 as count and "b" as text, so their order in the block no
    // longer matters.
    EXPECT_EQ(describe(invokeRaw(*gauge, 5, DISPATCH_METHOD, {Variant(SHORT{3}), Variant(u"b")}, {1, 0}).result),
              "BSTR \"bbb\"");

    struct Refused {
        std::vector<DISPID> named;
        UINT argumentError;
    };
    // Each row is tried with the arguments 3 and "b". With {0}, "b" has already filled text by
    // position, so the 3 named as text collides at index 0. With {1, 1}, the 3 is accepted as
    // count and "b" is refused at index 1.
    const std::vector<Refused> refused = {
        {{7}, 0},    // no such parameter
        {{0}, 0},    // "text" is already given by position
        {{1, 1}, 1}, // "count" given twice
    };
    for (const Refused& refusal : refused) {
        const Outcome outcome =
            invokeRaw(*gauge, 5, DISPATCH_METHOD, {Variant(SHORT{3}), Variant(u"b")}, refusal.named);
        EXPECT_EQ(outcome.hr, DISP_E_PARAMNOTFOUND);
        EXPECT_EQ(outcome.argumentError, refusal.argumentError);
    }
    // A put's value must be the named argument DISPID_PROPERTYPUT.
    EXPECT_EQ(invokeRaw(*gauge, 1, DISPATCH_PROPERTYPUT, {Variant(LONG{9})}).hr, DISP_E_PARAMNOTFOUND);
    // Naming the value by its parameter position, 0, is no substitute for DISPID_PROPERTYPUT.
    EXPECT_EQ(invokeRaw(*gauge, 1, DISPATCH_PROPERTYPUT, {Variant(LONG{9})}, {0}).hr, DISP_E_PARAMNOTFOUND);
    // Level still has its starting value, so neither refused put reached the handler.
    EXPECT_EQ(describe(get(*gauge, 1).result), "I4 0");
}

TEST(DispatchTest, AMemberOfAnotherKindOrNoneIsNotFound)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    EXPECT_EQ(call(*gauge, 7).hr, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(get(*gauge, 7).hr, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(call(*gauge, 4).hr, DISP_E_MEMBERNOTFOUND);               // Mode is a property
    EXPECT_EQ(put(*gauge, 4, Variant(SHORT{1})).hr, DISP_E_MEMBERNOTFOUND); // and read-only
    EXPECT_EQ(get(*gauge, 2).hr, DISP_E_MEMBERNOTFOUND);                 // Accepts is a method
    // Dispid 1 can be read and written, but flags of 0 ask for no kind of access, so no entry
    // matches.
    EXPECT_EQ(call(*gauge, 1, {}, 0).hr, DISP_E_MEMBERNOTFOUND);
    DISPPARAMS none;
    // The property get itself would be valid; only the reserved id, which must be IID_NULL, is
    // wrong.
    EXPECT_EQ(gauge->Invoke(1, IDispatch::iid, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, nullptr, nullptr,
                            nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST(DispatchTest, AFailureThrownByAHandlerIsReportedAsAnException)
{
    const ComPtr<Gauge> gauge = make<Gauge>();
    const Outcome outcome = call(*gauge, 6);
    // The return value says only that the handler failed; the HRESULT it raised is found in the
    // exception's scode.
    EXPECT_EQ(outcome.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outcome.scode, E_ACCESSDENIED);
    EXPECT_EQ(outcome.source.str(), u"Gauge");
    EXPECT_EQ(outcome.description.str(), u"The gauge is locked.");
    DISPPARAMS none;
    // A caller may pass no EXCEPINFO. The failure is still reported, just without its details.
    EXPECT_EQ(gauge->Invoke(6, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_EXCEPTION);
}

TEST(DispatchTest, MalformedTablesAreRefused)
{
    // A handler that does nothing, so that a refusal can only come from the rest of the
    // definition.
    const auto nothing = [](auto) { return Variant(); };
    // In order: a put with two parameters, a put with none, the same member twice, one dispid
    // under two names, two dispids under names differing only in case, more parameter names than
    // parameters, a parameter type that is not accepted, and a member without a handler.
    const std::vector<std::vector<DispatchMember>> tables = {
        {{.name = u"Put", .dispid = 1, .kind = MemberKind::propertyPut, .parameters = {VT_I4, VT_I4}, .handler = nothing}},
        {{.name = u"Put", .dispid = 1, .kind = MemberKind::propertyPut, .handler = nothing}},
        {{.name = u"Twice", .dispid = 1, .handler = nothing}, {.name = u"Twice", .dispid = 1, .handler = nothing}},
        {{.name = u"One", .dispid = 1, .handler = nothing}, {.name = u"Other", .dispid = 1, .kind = MemberKind::propertyGet, .result = VT_I4, .handler = nothing}},
        {{.name = u"Same", .dispid = 1, .handler = nothing}, {.name = u"same", .dispid = 2, .handler = nothing}},
        {{.name = u"Names", .dispid = 1, .parameters = {VT_I4}, .parameterNames = {u"a", u"b"}, .handler = nothing}},
        {{.name = u"Bad", .dispid = 1, .parameters = {VT_BYREF | VT_I4}, .handler = nothing}},
        {{.name = u"Unhandled", .dispid = 1}},
    };
    // Each table must be refused while it is being built, before anything can be invoked; on
    // failure the name of its last member identifies the row.
    for (const auto& table : tables)
        EXPECT_THROW(DispatchTable{table}, std::invalid_argument) << automation_test::narrow(table.back().name);
}

} // namespace
