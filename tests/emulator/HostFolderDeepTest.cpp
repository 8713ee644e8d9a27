#include "HostFolderFixture.h"

#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "support/DeepHostChain.h"

#include <sys/resource.h>

#include <string>
#include <vector>

namespace emulator::test {
namespace {

constexpr int kLevels = 2500;

using Chain = testsupport::DeepHostChain;

// The process may hold only a few descriptors while the object lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t count)
    {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = count;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit previous_{};
};

// A chain of kLevels directories, with leaf.txt at the bottom and, half way down and below a level
// whose descriptor the mount lets go, a file that sorts after the next level's directory.
class HostFolderDeepTest : public HostFolderTest {
protected:
    void SetUp() override
    {
        HostFolderTest::SetUp();
        ASSERT_TRUE(Chain::make(folder, kLevels));
        ASSERT_TRUE(Chain::write(Chain::open(folder, kLevels / 2), "zz.txt", "half way"));
        ASSERT_TRUE(Chain::write(Chain::open(folder, kLevels), "leaf.txt", "deep down"));
    }

    // No path names the deep levels: the chain goes first, level by level.
    void TearDown() override
    {
        Chain::remove(folder, kLevels);
        HostFolderTest::TearDown();
    }
};

TEST_F(HostFolderDeepTest, EveryLevelIsMountedListedReadAndWritten)
{
    {
        // A descriptor a level would run out long before the bottom.
        DescriptorLimit limit(256);
        EXPECT_EQ(emu.mount(folder), std::vector<std::string>{});
    }
    const std::u16string bottom = Chain::phonePath(kLevels);
    const com::ComPtr<phone::IPhoneFileSystem2> fs = fileSystem();

    std::vector<std::u16string> names;
    const com::ComPtr<phone::IPhoneNameEnum> listing = phone::enumFiles(fs.get(), bottom);
    for (com::Bstr name; phone::next(listing.get(), name);)
        names.push_back(name.str());
    EXPECT_EQ(names, std::vector<std::u16string>{bottom + u"/leaf.txt"});
    EXPECT_TRUE(emu.fileSystem().entry(Chain::phonePath(kLevels / 2) + u"/zz.txt").has_value());

    const com::ComPtr<com::IStream> read = memoryStream();
    EXPECT_EQ(phone::readFile(fs.get(), bottom + u"/leaf.txt", read.get()), 9);
    EXPECT_EQ(rest(*read), bytes("deep down"));

    phone::writeFile(fs.get(), bottom + u"/new.txt", false, 0x000100FF, memoryStream(bytes("from the PC")).get());
    EXPECT_EQ(Chain::read(Chain::open(folder, kLevels), "new.txt"), "from the PC");
    EXPECT_EQ(Chain::read(Chain::open(folder, kLevels / 2), "zz.txt"), "half way");
}

} // namespace
} // namespace emulator::test
