/*
 * Checks how the call wrappers turn HRESULTs into C++ results: phone::next answers true for S_OK
 * and false for S_FALSE, and raises a failure as a _com_error that carries the code. A scripted
 * enumerator supplies the codes, and raisedBy catches what is thrown so that it can be compared.
 */
#include "phone/PhoneDiagChannelCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "platform/com/ComError.h"
#include "platform/com/Implements.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr com::HRESULT kNoSuchEntry = static_cast<com::HRESULT>(0x80042000u + 202);

// Answers Next from a script of results; each S_OK delivers the name "n".
class ScriptedNames : public com::Implements<phone::IPhoneNameEnum> {
public:
    explicit ScriptedNames(std::deque<com::HRESULT> results) : results_(std::move(results)) {}

    com::HRESULT Next(com::LONG, com::BSTR* name, com::LONG* fetched) override
    {
        // The script must hold a result for each call made, because front() on an empty deque is
        // undefined.
        const com::HRESULT hr = results_.front();
        results_.pop_front();
        *name = hr == com::S_OK ? com::SysAllocString(u"n") : nullptr;
        *fetched = hr == com::S_OK ? 1 : 0;
        return hr;
    }

private:
    std::deque<com::HRESULT> results_;
};

com::HRESULT raisedBy(auto call)
{
    try {
        call();
    } catch (const com::_com_error& error) {
        return error.Error();
    }
    // ADD_FAILURE records the failure and goes on, and S_OK then differs from the error code the
    // caller expects.
    ADD_FAILURE() << "nothing was raised";
    return com::S_OK;
}

TEST(PhoneCall, SuccessCodesEndTheListingAndFailuresAreRaisedWithTheirHResult)
{
    // One result for each of the three calls below, used up in this order.
    auto names = com::make<ScriptedNames>(std::deque<com::HRESULT>{com::S_OK, com::S_FALSE, kNoSuchEntry});
    com::Bstr name;
    EXPECT_TRUE(phone::next(names.get(), name));
    EXPECT_EQ(name.str(), u"n");
    EXPECT_FALSE(phone::next(names.get(), name));
    EXPECT_EQ(raisedBy([&] { (void)phone::next(names.get(), name); }), kNoSuchEntry);
}

TEST(PhoneCall, AnAbsentInterfaceRaisesEPointer)
{
    com::Bstr name;
    EXPECT_EQ(raisedBy([&] { (void)phone::next(nullptr, name); }), com::E_POINTER);
    com::BYTE response[4];
    EXPECT_EQ(raisedBy([&] { (void)phone::sendRequest(nullptr, response, 1, 2000, response, 4); }), com::E_POINTER);
}

} // namespace
