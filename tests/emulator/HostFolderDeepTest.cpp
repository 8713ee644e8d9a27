#include "HostFolderFixture.h"

#include "emulator/HostFd.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "text/Utf8.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace emulator::test {
namespace {

constexpr int kLevels = 2500;

// Far more host path than the host takes in one call: every level is reached from the one above it.
std::string chainName(int level) { return "level" + std::to_string(level); }

std::u16string chainPath(int levels)
{
    std::u16string path;
    for (int level = 0; level < levels; ++level)
        path += (level == 0 ? u"" : u"/") + Lang::Platform::fromUtf8(chainName(level));
    return path;
}

// The descriptor of the directory `levels` down the chain, opened one level at a time.
HostFd openChain(const fs::path& folder, int levels)
{
    HostFd current(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < levels && current; ++level)
        current = HostFd::openAt(current, chainName(level), O_RDONLY | O_DIRECTORY);
    return current;
}

std::string fileAt(const HostFd& directory, const std::string& name)
{
    const HostFd file = HostFd::openAt(directory, name, O_RDONLY);
    std::string text(100, '\0');
    const ssize_t got = file ? ::read(file.get(), text.data(), text.size()) : -1;
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return got < 0 ? "<missing>" : text;
}

void putFile(const HostFd& directory, const std::string& name, const std::string& text)
{
    const HostFd file = HostFd::openAt(directory, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_TRUE(file);
    ASSERT_EQ(::write(file.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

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
        HostFd current(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int level = 0; level < kLevels; ++level) {
            ASSERT_EQ(::mkdirat(current.get(), chainName(level).c_str(), 0755), 0);
            if (level == kLevels / 2)
                putFile(current, "zz.txt", "half way");
            current = HostFd::openAt(current, chainName(level), O_RDONLY | O_DIRECTORY);
            ASSERT_TRUE(current);
        }
        putFile(current, "leaf.txt", "deep down");
    }

    // Removed from the bottom up, each level through the one above it: no path names the deep levels.
    void TearDown() override
    {
        HostFd current = openChain(folder, kLevels);
        for (int level = kLevels - 1; current && level >= 0; --level) {
            for (const char* name : {"leaf.txt", "new.txt", "zz.txt"})
                (void)::unlinkat(current.get(), name, 0);
            HostFd parent = HostFd::openAt(current, "..", O_RDONLY | O_DIRECTORY);
            if (!parent)
                break;
            (void)::unlinkat(parent.get(), chainName(level).c_str(), AT_REMOVEDIR);
            current = std::move(parent);
        }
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
    const std::u16string bottom = chainPath(kLevels);
    const com::ComPtr<phone::IPhoneFileSystem2> fs = fileSystem();

    std::vector<std::u16string> names;
    const com::ComPtr<phone::IPhoneNameEnum> listing = phone::enumFiles(fs.get(), bottom);
    for (com::Bstr name; phone::next(listing.get(), name);)
        names.push_back(name.str());
    EXPECT_EQ(names, std::vector<std::u16string>{bottom + u"/leaf.txt"});
    EXPECT_TRUE(emu.fileSystem().entry(chainPath(kLevels / 2) + u"/zz.txt").has_value());

    const com::ComPtr<com::IStream> read = memoryStream();
    EXPECT_EQ(phone::readFile(fs.get(), bottom + u"/leaf.txt", read.get()), 9);
    EXPECT_EQ(rest(*read), bytes("deep down"));

    phone::writeFile(fs.get(), bottom + u"/new.txt", false, 0x000100FF, memoryStream(bytes("from the PC")).get());
    const HostFd deepest = openChain(folder, kLevels);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(fileAt(deepest, "new.txt"), "from the PC");
    EXPECT_EQ(fileAt(openChain(folder, kLevels / 2), "zz.txt"), "half way");
}

} // namespace
} // namespace emulator::test
