/*
 * Checks the text form of a GUID in both directions: it is written in braces with upper-case
 * digits, and read back in either case.
 */
#include "platform/com/GuidText.h"

#include <gtest/gtest.h>

namespace {

constexpr com::GUID kGuid{0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

TEST(GuidText, WritesTheRegistryFormAndReadsItBack)
{
    EXPECT_EQ(com::guidText(kGuid), u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(com::guidFromText(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"), kGuid);
    EXPECT_EQ(com::guidFromText(u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"), kGuid);
}

TEST(GuidText, RefusesAnythingElse)
{
    // In order: empty, no braces, one digit short, a non-hex G, the first hyphen one place late,
    // and no closing brace.
    for (const char16_t* text : {u"", u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",
                                 u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}", u"{0A1B2C3D4-E5F-6071-8293-A4B5C6D7E8F9}",
                                 u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"}) {
        EXPECT_EQ(com::guidFromText(text), std::nullopt) << std::u16string(text).size();
    }
}

} // namespace
