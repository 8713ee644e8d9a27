/*
 * Drives the embedded control by member name, as an automation host does, and checks property
 * defaults and conversions, the list's view state and the text of debug events.
 */
#include "ControlFixture.h"

namespace control::test {
namespace {

TEST_F(ControlTest, PropertiesReadBackThroughDispatch)
{
    EXPECT_EQ(get(u"SplitterPos").asLong(), 160);
    EXPECT_EQ(get(u"OptionMask").asLong(), 0);
    EXPECT_FALSE(get(u"PhoneLocked").asBool());
    EXPECT_FALSE(get(u"PhoneReady").asBool());
    EXPECT_TRUE(get(u"ShowXferAnimation").asBool());
    EXPECT_FALSE(get(u"ShowXferProgBar").asBool());
    EXPECT_EQ(get(u"FileSubsystemId").asLong(), 19);
    put(u"ShowXferProgBar", com::Variant(com::LONG{5})); // any nonzero value is true
    EXPECT_TRUE(get(u"ShowXferProgBar").asBool());
    put(u"PhoneReady", com::Variant(com::LONG{-1}));
    EXPECT_TRUE(control->tree().phoneReady()); // a host's TRUE arrives as true, kept as 1
}

TEST_F(ControlTest, ViewMethodsSetTheListsViewAndGetListStateReportsIt)
{
    struct Case {
        const char16_t* method;
        com::SHORT state;
    };
    EXPECT_EQ(call(u"GetListState").asShort(), 1); // details at first
    // Details, the starting state, comes last, after three other views, so reading 1 there proves
    // a real change.
    for (const Case& c : {Case{u"ViewLargeIcons", 0}, Case{u"ViewSmallIcons", 2}, Case{u"ViewList", 3},
             Case{u"viewdetails", 1}}) {
        call(c.method);
        EXPECT_EQ(call(u"GetListState").asShort(), c.state) << narrow(c.method);
    }
}

TEST_F(ControlTest, DebugMessagesReachTheSinkAsTheirOwnCopy)
{
    std::vector<std::string> seen;
    sink->onEvent = [&](const std::string& event) { seen.push_back(event); };
    control->raiseDebugMessage(u"caf\u00E9 \u4E2D");
    // The sink gives UTF-8: U+00E9 becomes C3 A9 and U+4E2D becomes E4 B8 AD.
    EXPECT_EQ(seen, std::vector<std::string>{"DebugMessage caf\xC3\xA9 \xE4\xB8\xAD"});
}

} // namespace
} // namespace control::test
