/*
 * Checks that variants are cleared, copied, converted and wrapped without losing or doubling
 * ownership. Interface values are followed by comparing a CountedObject's reference count after
 * each step with the owners alive at that moment; the test's own ComPtr is one of them and goes
 * last where destruction is checked. Conversions run from a table in which each row starts from
 * the same known destination, so a failure can be seen to leave it alone. The raw functions come
 * first, then the Variant wrapper, whose copies, moves, detach and attach must keep the same
 * counts.
 */
#include "com/AutomationTestSupport.h"

#include "platform/com/ComError.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using automation_test::CountedObject;
using automation_test::describe;
using namespace com;

// The freeing of strings is checked by the sanitizer builds: a string freed twice or never fails them.
TEST(VariantTest, ClearGivesBackWhatTheVariantOwnsOnce)
{
    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = object.get();
    // Setting punkVal by hand counts nothing, so the reference that VariantClear will release has
    // to be added here. Without it the clear would take the ComPtr's own reference.
    object->AddRef();
    ASSERT_EQ(object->references(), 2u);
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(object->references(), 1u);
    EXPECT_EQ(VariantClear(&value), S_OK); // nothing is left to give back
    EXPECT_EQ(object->references(), 1u);

    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"owned");
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(VariantClear(&value), S_OK);

    // A reference variant owns nothing.
    BSTR text = SysAllocString(u"the caller's");
    // Only the address of text is stored, so the clear has no string to free and the test must
    // free it itself.
    value.vt = VT_BYREF | VT_BSTR;
    value.pbstrVal = &text;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(std::u16string(text), u"the caller's");
    SysFreeString(text);

    // This was the last reference, so the object dies here; a count of 1 shows that neither clear
    // released one too many or left one behind.
    object.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(VariantTest, CopyIsIndependentAndFreesTheOldDestination)
{
    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    {
        // The explicit length keeps the null inside the text: a pointer alone would stop after
        // "a". The comparison below uses SysStringLen for the same reason, so a copy cut short at
        // the null would fail.
        const Variant text(std::u16string_view(u"a\0b", 3));
        Variant destination(object.get());
        ASSERT_EQ(object->references(), 2u);
        ASSERT_EQ(VariantCopy(destination.put(), text.get()), S_OK);
        EXPECT_EQ(object->references(), 1u); // the destination gave its reference back
        // Different pointers mean the string was duplicated. Had both variants shared one, it
        // would be freed twice at the end of the block.
        EXPECT_NE(destination.asBstr(), text.asBstr());
        EXPECT_EQ(std::u16string_view(destination.asBstr(), SysStringLen(destination.asBstr())),
                  std::u16string_view(u"a\0b", 3));

        const Variant source(object.get());
        ASSERT_EQ(VariantCopy(destination.put(), source.get()), S_OK); // frees the copied string
        EXPECT_EQ(destination.asDispatch(), object.get());
        // One reference each for object, source and destination.
        EXPECT_EQ(object->references(), 3u);
        // Freeing the old destination before copying would destroy the source here, as they are
        // the same variant. The count falling to exactly 1 after the block shows that the
        // self-copy neither added nor dropped a reference.
        EXPECT_EQ(VariantCopy(destination.put(), destination.get()), S_OK); // itself: nothing changes
    }
    EXPECT_EQ(object->references(), 1u);
    object.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(VariantTest, TypesThisLayerDoesNotKnowAreRefused)
{
    constexpr VARTYPE VT_R8 = 5;
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_R8;
    EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
    // A refused clear leaves the type as it was instead of marking the variant empty.
    EXPECT_EQ(unknown.vt, VT_R8);

    Variant destination(LONG{7});
    // The unknown type is refused as the source of a copy, then as the target of a conversion,
    // then as the source of one, each time with the same code.
    EXPECT_EQ(VariantCopy(destination.put(), &unknown), DISP_E_BADVARTYPE);
    const Variant number(LONG{7});
    EXPECT_EQ(VariantChangeType(destination.put(), number.get(), 0, VT_R8), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(destination.put(), &unknown, 0, VT_I4), DISP_E_BADVARTYPE);
    EXPECT_FALSE(isKnownVarType(VT_BYREF | VT_I4));
}

// One row of the conversion table: the source is converted to target, and both the returned code
// and the destination's description are compared.
struct Conversion {
    Variant source;
    VARTYPE target;
    HRESULT hr;
    std::string expected; // the result, or what the destination still holds after a failure
};

// Every conversion starts from a destination holding this.
const std::string unchanged = "I4 99";

TEST(VariantTest, ChangeTypeConvertsBetweenNumbersBooleansAndTexts)
{
    // The two by-reference rows keep the address of this variable, so it must stay valid until the
    // loop has run. Freeing it before the table is destroyed does no harm, because those rows do
    // not own it.
    BSTR referenced = SysAllocString(u"5");
    // The rows sit at the edges of the rules. A SHORT ends at 32767, so that value converts and
    // 32768 overflows, while -32768 still fits. Any nonzero number becomes the boolean -1, and
    // true turns back into the number -1, not 1. Blanks around a number are skipped, but a blank
    // inside it, a lone sign or an empty text is a type mismatch; a well-formed number that is too
    // large is an overflow instead.
    const std::vector<Conversion> conversions = {
        {Variant(SHORT{7}), VT_I4, S_OK, "I4 7"},
        {Variant(LONG{32767}), VT_I2, S_OK, "I2 32767"},
        {Variant(LONG{-32768}), VT_I2, S_OK, "I2 -32768"},
        {Variant(LONG{32768}), VT_I2, DISP_E_OVERFLOW, unchanged},
        {Variant(LONG{2}), VT_BOOL, S_OK, "BOOL -1"},
        {Variant(LONG{0}), VT_BOOL, S_OK, "BOOL 0"},
        {Variant(true), VT_I4, S_OK, "I4 -1"},
        {Variant(false), VT_I2, S_OK, "I2 0"},
        {Variant(LONG{-12}), VT_BSTR, S_OK, "BSTR \"-12\""},
        {Variant(SHORT{5}), VT_BSTR, S_OK, "BSTR \"5\""},
        {Variant(true), VT_BSTR, S_OK, "BSTR \"-1\""},
        {Variant(u" +42 "), VT_I4, S_OK, "I4 42"},
        {Variant(u"-2147483648"), VT_I4, S_OK, "I4 -2147483648"},
        {Variant(u"2147483648"), VT_I4, DISP_E_OVERFLOW, unchanged},
        {Variant(u"99999999999999999999999"), VT_I2, DISP_E_OVERFLOW, unchanged},
        {Variant(u"4x"), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(u"1 2"), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(u"-"), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(u""), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(static_cast<const char16_t*>(nullptr)), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(u"TRUE"), VT_BOOL, S_OK, "BOOL -1"},
        {Variant(u" false"), VT_BOOL, S_OK, "BOOL 0"},
        {Variant(u"7"), VT_BOOL, S_OK, "BOOL -1"},
        {Variant(u"0"), VT_BOOL, S_OK, "BOOL 0"},
        {Variant(u"true"), VT_I4, DISP_E_TYPEMISMATCH, unchanged}, // the words are booleans only
        {Variant(), VT_I4, S_OK, "I4 0"},
        {Variant(), VT_BSTR, S_OK, "BSTR \"\""},
        {Variant(), VT_BOOL, S_OK, "BOOL 0"},
        {Variant(LONG{1}), VT_EMPTY, S_OK, "EMPTY"},
        {Variant::byRef(&referenced), VT_I4, S_OK, "I4 5"},
        {Variant::byRef(&referenced), VT_BSTR, S_OK, "BSTR \"5\""},
        {Variant(LONG{5}), VT_BYREF | VT_BSTR, DISP_E_TYPEMISMATCH, unchanged},
        {Variant::error(DISP_E_PARAMNOTFOUND), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(LONG{5}), VT_ERROR, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(u"5"), VT_UNKNOWN, DISP_E_TYPEMISMATCH, unchanged},
        {Variant(static_cast<IUnknown*>(nullptr)), VT_I4, DISP_E_TYPEMISMATCH, unchanged},
    };
    for (const Conversion& conversion : conversions) {
        SCOPED_TRACE(describe(conversion.source) + " to vt " + std::to_string(conversion.target));
        // A fresh destination for each row, set to what unchanged describes, so that no result can
        // come from the row before.
        VARIANT destination;
        VariantInit(&destination);
        destination.vt = VT_I4;
        destination.lVal = 99;
        EXPECT_EQ(VariantChangeType(&destination, conversion.source.get(), 0, conversion.target), conversion.hr);
        EXPECT_EQ(describe(destination), conversion.expected);
        // Rows that end in a BSTR own a new string, which is freed here before the raw VARIANT
        // goes out of scope.
        EXPECT_EQ(VariantClear(&destination), S_OK);
    }
    SysFreeString(referenced);
}

TEST(VariantTest, InPlaceConversionFreesTheOldValue)
{
    Variant value(u"12");
    // Source and destination are the same variant here, so the text must be read before it is
    // freed.
    EXPECT_EQ(value.changeType(VT_I4), S_OK);
    EXPECT_EQ(describe(value), "I4 12");

    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    Variant dispatch(object.get());
    EXPECT_EQ(dispatch.changeType(VT_UNKNOWN), S_OK);
    EXPECT_EQ(dispatch.asUnknown(), static_cast<IUnknown*>(object.get()));
    // The object and the variant hold one each: the reference gained for VT_UNKNOWN replaced the
    // one held as VT_DISPATCH.
    EXPECT_EQ(object->references(), 2u);
    // A failed conversion in place must keep the old value and its reference, which the clear
    // below then gives back.
    EXPECT_EQ(dispatch.changeType(VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(describe(dispatch), "UNKNOWN");
    dispatch.clear();
    object.reset();
    EXPECT_EQ(destroyed, 1);
}

// Derives from IUnknown directly and not from IDispatch, so an object offering just this has no
// dispatch interface to be asked for.
struct IPlain : IUnknown {
    static constexpr IID iid{0x5A1D0101, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
};

class Plain : public Implements<IPlain> {};

TEST(VariantTest, InterfacesConvertByQueryInterface)
{
    const ComPtr<Plain> plain = make<Plain>();
    const Variant unknown(static_cast<IUnknown*>(plain.get()));
    Variant destination;
    EXPECT_EQ(VariantChangeType(destination.put(), unknown.get(), 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);

    // With a null pointer there is no object to query, yet the conversion succeeds and gives a
    // null of the new type.
    const Variant nothing(static_cast<IDispatch*>(nullptr));
    EXPECT_EQ(VariantChangeType(destination.put(), nothing.get(), 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(describe(destination), "UNKNOWN null");

    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    const Variant asUnknown(static_cast<IUnknown*>(object.get()));
    EXPECT_EQ(VariantChangeType(destination.put(), asUnknown.get(), 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(destination.asDispatch(), object.get());
    // Held by object, asUnknown and destination; the conversion added a reference of its own and
    // left the source's in place.
    EXPECT_EQ(object->references(), 3u);
}

TEST(VariantTest, WrapperCountsReferencesThroughCopiesAndMoves)
{
    int destroyed = 0;
    ComPtr<CountedObject> object = make<CountedObject>(destroyed);
    {
        Variant first(object.get());
        Variant second = first;
        // Held by object, first and second.
        EXPECT_EQ(object->references(), 3u);
        Variant third = std::move(first);
        EXPECT_EQ(describe(first), "EMPTY");
        EXPECT_EQ(object->references(), 3u);
        // Both already hold the same object, so one reference is dropped and one taken and the
        // count stays at 3.
        second = third;
        EXPECT_EQ(object->references(), 3u);
        // Overwriting third with a number drops its reference, leaving object and second.
        third = Variant(LONG{1});
        EXPECT_EQ(object->references(), 2u);

        // The raw value carries second's reference out without releasing it. Attaching moves it
        // into third and empties handedOut, so the reference has one owner at every step and the
        // count stays at 2.
        VARIANT handedOut = second.detach();
        EXPECT_EQ(describe(second), "EMPTY");
        third.attach(handedOut);
        EXPECT_EQ(handedOut.vt, VT_EMPTY);
        EXPECT_EQ(object->references(), 2u);
    }
    EXPECT_EQ(object->references(), 1u);
    object.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(VariantTest, ReadingAnotherTypeThrows)
{
    const Variant number(LONG{3});
    EXPECT_EQ(number.asLong(), 3);
    try {
        (void)number.asShort();
        // Reached only if asShort returned instead of throwing.
        FAIL() << "a VT_I4 read as VT_I2";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), DISP_E_TYPEMISMATCH);
    }
}

} // namespace
