/*
 * Checks how a result code is packed from severity, facility and code, and that its sign alone
 * decides success. The packing is checked at compile time, the success test at run time.
 */
#include "platform/com/HResult.h"

#include <gtest/gtest.h>

namespace {

TEST(HResultTest, MakeAndSplit)
{
    // The phone's failures: facility ITF, code 0x2000 + the result code.
    constexpr com::HRESULT fileExists = com::MAKE_HRESULT(com::SEVERITY_ERROR, com::FACILITY_ITF, 0x2000 + 105);
    // 0x2000 + 105 is 0x2069; facility 4 sits at bit 16 and the error severity sets the top bit,
    // which gives 0x80042069.
    static_assert(fileExists == static_cast<com::HRESULT>(0x80042069u));
    static_assert(com::HRESULT_CODE(fileExists) == 0x2069);
    static_assert(com::HRESULT_FACILITY(fileExists) == com::FACILITY_ITF);
    static_assert(com::MAKE_HRESULT(com::SEVERITY_ERROR, com::FACILITY_WIN32, 14) == com::E_OUTOFMEMORY);
    static_assert(com::MAKE_HRESULT(com::SEVERITY_SUCCESS, com::FACILITY_NULL, 1) == com::S_FALSE);
}

TEST(HResultTest, SeverityDecidesSuccess)
{
    struct Case {
        com::HRESULT hr;
        bool succeeded;
    };
    // 0x7FFFFFFF and 0x80000000 lie on either side of the sign bit.
    const Case cases[] = {
        {com::S_OK, true},
        {com::S_FALSE, true}, // success with a different answer, as from an ended enumeration
        {0x7FFFFFFF, true},
        {com::E_FAIL, false},
        {static_cast<com::HRESULT>(0x80000000u), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(com::SUCCEEDED(c.hr), c.succeeded) << std::hex << c.hr;
        EXPECT_EQ(com::FAILED(c.hr), !c.succeeded) << std::hex << c.hr;
    }
}

} // namespace
