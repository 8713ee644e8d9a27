// The mount's own files (the sidecar and the work area where new bytes gather) against links planted in
// the folder, phone files that carry their names, and writes the host cannot finish.

#include "HostFolderFixture.h"

#include "emulator/HostTree.h"
#include "emulator/Sidecar.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "text/Utf8.h"

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace emulator::test {
namespace {

constexpr const char* kWorkArea = HostTree::kWorkAreaName;

class HostFolderOwnFilesTest : public HostFolderTest {
protected:
    void SetUp() override
    {
        HostFolderTest::SetUp();
        outside = base / "outside";
        fs::create_directories(outside);
        writeText(outside / "victim", "victim");
    }

    // An empty folder mounted by a phone of its own, for each case of a table.
    void freshPhone()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        emu = PhoneEmulator();
        emu.clock().setFixed(1'200'000'000);
        ASSERT_EQ(emu.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        ASSERT_TRUE(emu.mount(folder).empty());
    }

    void write(std::u16string_view path, std::string_view text)
    {
        phone::writeFile(fileSystem().get(), path, true, 0x000100FF, memoryStream(bytes(text)).get());
    }

    std::string phoneText(std::u16string_view path)
    {
        FileBytes data;
        EXPECT_EQ(emu.fileSystem().readFile(path, data), FsError::None) << Lang::Platform::toUtf8(path);
        return data ? std::string(data->begin(), data->end()) : std::string();
    }

    // What the work area holds once no call is under way: nothing, if it is there at all.
    std::vector<std::string> leftInWorkArea() const
    {
        return fs::exists(folder / kWorkArea) ? hostNames(folder / kWorkArea) : std::vector<std::string>{};
    }

    fs::path outside; // a folder beside the phone's that nothing may touch
};

TEST_F(HostFolderOwnFilesTest, LinksPlantedAtTheEmulatorsNamesNeverLeadAWriteOutOfTheFolder)
{
    struct Case {
        const char* planted;
        const char* target; // in the outside folder
        bool writes;        // whether a phone write still succeeds
    } cases[] = {
        {".kivphone-write-x.bin", "victim", true}, // where new bytes of x.bin once gathered
        {".kivphone.tmp", "victim", true},         // where the sidecar once gathered
        {".kivphone", "victim", true},             // the sidecar itself: never read, replaced whole
        {".kivphone.work", "", false},             // the work area: refused, so nothing is written at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        freshPhone();
        fs::create_symlink(outside / c.target, folder / c.planted); // behind the mount's back

        const com::HRESULT result = raised([&] { write(u"x.bin", "new bytes"); });
        EXPECT_EQ(result, c.writes ? com::S_OK : phoneFailure(101));
        EXPECT_EQ(fileText(outside / "victim"), "victim");
        EXPECT_EQ(hostNames(outside), std::vector<std::string>{"victim"});
        EXPECT_EQ(fs::exists(folder / "x.bin"), c.writes);
        if (c.writes) {
            EXPECT_EQ(fileText(folder / "x.bin"), "new bytes");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / Sidecar::kFileName)));
            EXPECT_NE(fileText(folder / Sidecar::kFileName).find(" x.bin\n"), std::string::npos);
            EXPECT_TRUE(leftInWorkArea().empty());
        }
    }
}

TEST_F(HostFolderOwnFilesTest, PhoneFilesNamedLikeTheEmulatorsFormerFilesAreOrdinaryFiles)
{
    emu.mount(folder);
    write(u".kivphone-write-x.bin", "keep me");
    write(u".kivphone.tmp", "keep me too");
    write(u"x.bin", "first");
    write(u"x.bin", "second");
    phone::setFileInfo(fileSystem().get(), u"x.bin", 0x000100BF, 42);
    EXPECT_EQ(phoneText(u".kivphone-write-x.bin"), "keep me");
    EXPECT_EQ(phoneText(u".kivphone.tmp"), "keep me too");
    EXPECT_EQ(phoneText(u"x.bin"), "second");
    EXPECT_TRUE(leftInWorkArea().empty());

    PhoneEmulator reopened;
    EXPECT_TRUE(reopened.mount(folder).empty());
    EXPECT_EQ(everything(reopened.fileSystem()), everything(emu.fileSystem()));
}

TEST_F(HostFolderOwnFilesTest, TheEmulatorsOwnNamesAreNotThePhones)
{
    fs::create_directories(folder / kWorkArea); // left by an earlier mount: not listed
    emu.mount(folder);
    write(u"x.bin", "x");
    const auto fs14 = fileSystem();
    const std::u16string work = Lang::Platform::fromUtf8(kWorkArea);
    for (const std::u16string& name : {std::u16string(u".kivphone"), work}) {
        SCOPED_TRACE(Lang::Platform::toUtf8(name));
        EXPECT_EQ(raised([&] { write(name, "x"); }), phoneFailure(111));
        EXPECT_EQ(raised([&] { phone::makeDirectory(fs14.get(), name); }), phoneFailure(111));
        EXPECT_EQ(raised([&] { phone::createLink(fs14.get(), u"x.bin", name); }), phoneFailure(111));
    }
    // One level down they are ordinary names.
    phone::makeDirectory(fs14.get(), u"nv");
    write(u"nv/" + work, "deep");
    EXPECT_EQ(phoneText(u"nv/" + work), "deep");

    std::vector<std::u16string> names;
    com::Bstr name;
    for (const auto& listing : {phone::enumDirectories(fs14.get(), u""), phone::enumFiles(fs14.get(), u"")})
        while (phone::next(listing.get(), name))
            names.push_back(name.str());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"nv", u"x.bin"}));
}

// Keeps the host from letting this process write files larger than `bytes`, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int);
};

TEST_F(HostFolderOwnFilesTest, AChangeTheHostCannotKeepLeavesTheOldFilesAndNothingHalfWritten)
{
    constexpr rlim_t kLimit = 4096;
    struct Case {
        const char* what;
        std::size_t namesBefore; // entries whose sidecar lines make the sidecar that long
        std::function<void()> change;
    } cases[] = {
        {"a file larger than the host takes", 1,
         [this] { write(u"f0", std::string(2 * kLimit, 'n')); }},
        {"a sidecar larger than the host takes", 80,
         [this] { phone::setFileInfo(fileSystem().get(), u"f0", 0x000100BF, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshPhone();
        for (std::size_t i = 0; i < c.namesBefore; ++i)
            write(u"f" + Lang::Platform::fromUtf8(std::to_string(i)) + u"-with-a-name-long-enough-to-fill-lines", "old");
        write(u"f0", "old");
        const std::string sidecar = fileText(folder / Sidecar::kFileName);
        const auto before = everything(emu.fileSystem());
        {
            const FileSizeLimit limit(kLimit);
            EXPECT_EQ(raised(c.change), phoneFailure(101));
        }
        EXPECT_EQ(fileText(folder / "f0"), "old");
        EXPECT_EQ(fileText(folder / Sidecar::kFileName), sidecar);
        EXPECT_EQ(everything(emu.fileSystem()), before);
        EXPECT_FALSE(fs::exists(folder / ".kivphone.tmp"));
        EXPECT_TRUE(leftInWorkArea().empty());
    }
}

} // namespace
} // namespace emulator::test
