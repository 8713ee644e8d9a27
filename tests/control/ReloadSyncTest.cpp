#include "ControlFixture.h"


namespace control::test {
namespace {

TEST_F(ControlTest, ReloadSyncsTheRootDirectoryOnlyWhenTheOptionAsks)
{
    addDirectory(u"abc");
    startAndExplore(u"abc");
    call(u"ReloadUI", {com::Variant(static_cast<const char16_t*>(nullptr))});
    EXPECT_TRUE(phone.diagPackets().empty());

    put(u"OptionMask", com::Variant(com::LONG{0x180}));
    phone.callLog().clear();
    call(u"ReloadUI", {com::Variant(static_cast<const char16_t*>(nullptr))});
    const std::vector<std::string> log = calls();
    ASSERT_GE(log.size(), 2u);
    // The sync request and its status poll come before the tree is read again.
    EXPECT_EQ(log[0].rfind("diag.SendRequest(", 0), 0u);
    EXPECT_EQ(log[1].rfind("diag.SendRequest(", 0), 0u);
    EXPECT_EQ(log[2], "fs14.EnumDirectories(\"abc\")");
    EXPECT_EQ(phone.diagPackets().size(), 2u);
}

} // namespace
} // namespace control::test
