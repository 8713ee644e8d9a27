/*
 * Follows an error record from its creation to the exception that carries it. makeErrorInfo fills
 * a record through the creating interface and returns its reading interface; the tests put it in
 * the calling thread's slot with SetErrorInfo and take it out with GetErrorInfo, either directly
 * or by way of _com_issue_error. That slot outlives a single test on the same thread, so the tests
 * that fill it also leave it empty.
 */
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr com::GUID sourceInterface{0x5A1D00E0, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x10}};

com::ComPtr<com::IErrorInfo> makeErrorInfo(const char16_t* description)
{
    com::ComPtr<com::ICreateErrorInfo> create;
    EXPECT_EQ(com::CreateErrorInfo(create.put()), com::S_OK);
    EXPECT_EQ(create->SetDescription(description), com::S_OK);
    EXPECT_EQ(create->SetSource(u"KIV"), com::S_OK);
    EXPECT_EQ(create->SetGUID(sourceInterface), com::S_OK);
    EXPECT_EQ(create->SetHelpContext(7), com::S_OK);
    // Asks the same object for its reading interface; the returned pointer holds its own
    // reference, so the record outlives `create`.
    return create.as<com::IErrorInfo>();
}

TEST(ErrorInfoTest, FieldsRoundTrip)
{
    com::ComPtr<com::IErrorInfo> info = makeErrorInfo(u"in use");
    ASSERT_TRUE(info);
    com::Bstr text;
    ASSERT_EQ(info->GetDescription(text.put()), com::S_OK);
    EXPECT_EQ(text.str(), u"in use");
    ASSERT_EQ(info->GetSource(text.put()), com::S_OK);
    EXPECT_EQ(text.str(), u"KIV");
    ASSERT_EQ(info->GetHelpFile(text.put()), com::S_OK);
    EXPECT_TRUE(text.isNull()); // never set
    com::GUID guid{};
    ASSERT_EQ(info->GetGUID(&guid), com::S_OK);
    EXPECT_TRUE(guid == sourceInterface);
    com::DWORD context = 0;
    ASSERT_EQ(info->GetHelpContext(&context), com::S_OK);
    EXPECT_EQ(context, 7u);
}

TEST(ErrorInfoTest, CurrentErrorIsPerThreadAndTakenOnce)
{
    com::ComPtr<com::IErrorInfo> info = makeErrorInfo(u"first");
    ASSERT_EQ(com::SetErrorInfo(0, info.get()), com::S_OK);

    // Starts as a failure code, so S_FALSE can only come from the call made in the thread. The
    // join ends the thread before the value is read.
    com::HRESULT elsewhere = com::E_FAIL;
    std::thread([&elsewhere] {
        com::ComPtr<com::IErrorInfo> seen;
        elsewhere = com::GetErrorInfo(0, seen.put());
    }).join();
    EXPECT_EQ(elsewhere, com::S_FALSE);

    com::ComPtr<com::IErrorInfo> taken;
    ASSERT_EQ(com::GetErrorInfo(0, taken.put()), com::S_OK);
    // Compares pointers: the slot gives back the very object that was set, not a copy of its
    // fields.
    EXPECT_EQ(taken, info);
    EXPECT_EQ(com::GetErrorInfo(0, taken.put()), com::S_FALSE); // the first get cleared it
    // `taken` still held the record from the get before, so this shows that a get on an empty slot
    // also nulls the out pointer.
    EXPECT_FALSE(taken);

    // Setting null clears it as well.
    ASSERT_EQ(com::SetErrorInfo(0, info.get()), com::S_OK);
    ASSERT_EQ(com::SetErrorInfo(0, nullptr), com::S_OK);
    EXPECT_EQ(com::GetErrorInfo(0, taken.put()), com::S_FALSE);
}

TEST(ComErrorTest, IssueTakesTheThreadsErrorInfo)
{
    com::ComPtr<com::IErrorInfo> info = makeErrorInfo(u"phone busy");
    ASSERT_EQ(com::SetErrorInfo(0, info.get()), com::S_OK);
    try {
        // Moves the record from the thread's slot into the exception. The getters below then
        // answer from that record, while Error() gives the code passed here.
        com::_com_issue_error(com::E_ACCESSDENIED);
        FAIL() << "no throw";
    } catch (const com::_com_error& error) {
        EXPECT_EQ(error.Error(), com::E_ACCESSDENIED);
        EXPECT_EQ(error.ErrorInfo(), info);
        EXPECT_EQ(error.Description().str(), u"phone busy");
        EXPECT_EQ(error.Source().str(), u"KIV");
        EXPECT_TRUE(error.HelpFile().isNull());
        EXPECT_EQ(error.HelpContext(), 7u);
        EXPECT_STREQ(error.what(), "COM error 0x80070005");
    }
    // The slot is empty now, because issuing the error used up the record just as a direct get
    // would.
    com::ComPtr<com::IErrorInfo> left;
    EXPECT_EQ(com::GetErrorInfo(0, left.put()), com::S_FALSE);
}

TEST(ComErrorTest, WithoutErrorInfo)
{
    try {
        // Needs an empty slot: a record left behind on this thread would turn up in the exception
        // and break the checks below.
        com::_com_issue_error(com::E_FAIL);
        FAIL() << "no throw";
    } catch (const com::_com_error& error) {
        EXPECT_EQ(error.Error(), com::E_FAIL);
        EXPECT_FALSE(error.ErrorInfo());
        EXPECT_TRUE(error.Description().isNull());
        EXPECT_EQ(error.HelpContext(), 0u);
    }

    // Raising a result that came from elsewhere leaves the thread's error info alone.
    com::ComPtr<com::IErrorInfo> info = makeErrorInfo(u"unrelated");
    ASSERT_EQ(com::SetErrorInfo(0, info.get()), com::S_OK);
    try {
        com::_com_raise_error(com::E_POINTER);
    } catch (const com::_com_error& error) {
        EXPECT_FALSE(error.ErrorInfo());
    }
    com::ComPtr<com::IErrorInfo> left;
    // S_OK proves the record was still in the slot after the raise, and this get empties it again.
    EXPECT_EQ(com::GetErrorInfo(0, left.put()), com::S_OK);
}

} // namespace
