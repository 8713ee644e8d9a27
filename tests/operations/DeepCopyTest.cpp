#include "CopyFixture.h"

#include "support/DeepHostChain.h"

namespace operations::copytest {
namespace {

using Chain = testsupport::DeepHostChain;

constexpr int kLevels = 2500;

// A phone mounted from a host folder whose file lies 2,500 directories down, far beyond what one host
// path can name: the control copies it to the PC like any other.
TEST(DeepCopyTest, TheDeepestFileOfAMountedPhoneIsCopiedToThePc)
{
    const HostFolder phoneFolder("kiv-deep-phone");
    const HostFolder drive("kiv-deep-c");
    ASSERT_TRUE(Chain::make(phoneFolder.path(), kLevels));
    ASSERT_TRUE(Chain::write(Chain::open(phoneFolder.path(), kLevels), "leaf.txt", "deep down"));
    {
        CopyHost host;
        EXPECT_EQ(host.phone.mount(phoneFolder.path()), std::vector<std::string>{});
        System::Io::mapDrive(u'C', drive.path().string());
        CopyFromPhone copy{host};
        const std::u16string leaf = Chain::phonePath(kLevels) + u"/leaf.txt";
        EXPECT_EQ(copy.CopyPhoneFileToLocal(leaf, u"C:\\leaf.txt", nullptr), win::TRUE);
        EXPECT_EQ(host.phone.callLog().calls("ReadFile"),
                  std::vector<std::string>{"fs14.ReadFile(\"" + narrow(leaf) + "\")"});
        std::ifstream copied(drive.path() / "leaf.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "deep down");
        copy.DeleteTempFiles();
        System::Io::unmapDrive(u'C');
    }
    Chain::remove(phoneFolder.path(), kLevels); // before the folder goes: no path reaches that far
}

} // namespace
} // namespace operations::copytest
