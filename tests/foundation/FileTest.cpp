/*
 * Runs File against a real temporary folder mapped as drive C:, and checks on text alone how
 * hostPath turns PC paths into host paths. The fixture makes the folder and the mapping before
 * each of its tests and removes both afterwards, so a test can name a file on C: and check its
 * bytes on the host side. Drive mappings are state outside the File objects, so the tests that set
 * one also take it away. Failures are compared by message, and in some tests also by error number,
 * location and debugger trace.
 */
#include "System/Io/File.h"
#include "System/Io/HostPath.h"
#include "Xtl/DebuggerOutput.h"
#include "exceptions/ErrnoException.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using System::Io::File;
using System::Io::PcPath;

// A temporary folder that the PC sees as drive C:.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run side by side apart; a folder left by an
        // earlier run with the same number is removed next.
        root_ = fs::temp_directory_path() / ("kiv-file-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "dir");
        System::Io::mapDrive(u'C', root_.string());
    }

    void TearDown() override
    {
        System::Io::unmapDrive(u'C');
        fs::remove_all(root_);
    }

    void writeHostFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    std::string readHostFile(const std::string& name)
    {
        // A missing file reads as an empty string here, so comparing with "" would not prove that
        // the file exists.
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    template <class Action>
    std::string messageOf(Action action)
    {
        try {
            action();
        } catch (const Lang::Exception& e) {
            return e.what();
        }
        // This text matches no expected message, so an action that fails to throw shows up as a
        // mismatch.
        return "(no exception)";
    }

    fs::path root_;
};

TEST_F(FileTest, WritesReadsSeeksAndFlushes)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    file->open(PcPath(u"C:\\data.bin"), System::Io::createNew, System::Io::readWriteAccess, 0, 0);
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(file->write(bytes, 5), 5u);
    file->flush();
    EXPECT_EQ(file->seek(1, SEEK_SET), 1);
    unsigned char buffer[8] = {};
    // Five bytes were written and the position is 1, so a request for 8 yields the remaining 4; a
    // short read is no error.
    EXPECT_EQ(file->read(buffer, 8), 4u);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(file->read(buffer, 8), 0u); // end of file
    EXPECT_EQ(file->seek(-2, SEEK_END), 3);
    EXPECT_EQ(file->path().str(), u"C:\\data.bin");
    file->close();
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(file->path().str(), u"");
    EXPECT_EQ(readHostFile("data.bin"), std::string("\1\2\3\4\5"));
}

TEST_F(FileTest, OpenAlwaysForReadWriteKeepsAnExistingFileInPlace)
{
    writeHostFile("old.txt", "0123456789");
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    file->open(PcPath(u"C:\\old.txt"), System::Io::openAlways, System::Io::readWriteAccess, 0, 0);
    file->write(reinterpret_cast<const unsigned char*>("ab"), 2);
    file->close();
    EXPECT_EQ(readHostFile("old.txt"), "ab23456789"); // the longer tail stays

    file->open(PcPath(u"C:\\new.txt"), System::Io::openAlways, System::Io::readWriteAccess, 0, 0);
    file->write(reinterpret_cast<const unsigned char*>("n"), 1);
    file->close();
    EXPECT_EQ(readHostFile("new.txt"), "n");
}

TEST_F(FileTest, ModeStringFollowsAccessDispositionAndAppend)
{
    writeHostFile("exists", "x");
    const PcPath existing(u"C:\\exists");
    const PcPath missing(u"C:\\missing");
    struct Case {
        const PcPath* path;
        std::uint32_t disposition, access, flags;
        const char* mode;
    };
    // Access 1 reads, 2 writes and 3 does both. Disposition 4 with access 3 depends on the host:
    // "rb+" needs an existing file, so the missing path gets "wb+", which creates it. Flag 1 gives
    // appending with disposition 4, but has no effect on the read-only mode.
    const Case cases[] = {
        {&existing, 3, 1, 0, "rb"},
        {&existing, 3, 1, 1, "rb"},
        {&existing, 2, 2, 0, "wb"},
        {&existing, 4, 2, 1, "ab"},
        {&existing, 4, 3, 0, "rb+"},
        {&missing, 4, 3, 0, "wb+"},
        {&existing, 4, 3, 1, "ab+"},
        {&existing, 5, 3, 1, "wb+"}, // truncation wins over append
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::Io::buildModeString(*c.path, c.disposition, c.access, c.flags), c.mode)
            << c.disposition << "/" << c.access << "/" << c.flags;
    EXPECT_EQ(messageOf([&] { System::Io::buildModeString(existing, 4, 0, 0); }), "Illegal Open Mode");
}

TEST_F(FileTest, DispositionChecksRefuseWithThePath)
{
    writeHostFile("exists", "x");
    struct Case {
        const char16_t* path;
        std::uint32_t disposition;
        std::string message;
    };
    // Disposition 1 is refused by a folder as much as by a file, while 3 does not accept a folder
    // as an existing file. The same empty path exists for 1 and does not exist for 3.
    const Case cases[] = {
        {u"C:\\exists", 1, "File: C:\\exists already exists."},
        {u"C:\\dir", 1, "File: C:\\dir already exists."},
        {u"", 1, "File:  already exists."}, // the empty path counts as existing
        {u"C:\\dir", 3, "File: C:\\dir does not exist."},
        {u"C:\\missing", 5, "File: C:\\missing does not exist."},
        {u"", 3, "File:  does not exist."},
    };
    for (const Case& c : cases) {
        Rc::Pointer<File> file = Rc::Heap<File>::create();
        EXPECT_EQ(messageOf([&] { file->open(PcPath(c.path), c.disposition, 1, 0, 0); }), c.message);
        EXPECT_FALSE(file->isOpen());
    }
}

TEST_F(FileTest, IllegalAccessIsCheckedAfterTheDisposition)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    // Both the path and the access are wrong here, and the disposition's message wins; disposition
    // 4 below accepts a missing path, so the access is reached.
    EXPECT_EQ(messageOf([&] { file->open(PcPath(u"C:\\missing"), 3, 0, 0, 0); }), "File: C:\\missing does not exist.");
    EXPECT_EQ(messageOf([&] { file->open(PcPath(u"C:\\missing"), 4, 0, 0, 0); }), "Illegal Open Mode");
}

TEST_F(FileTest, CreateAlwaysReplacesAnExistingFile)
{
    writeHostFile("exists", "old contents");
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    // Nonzero flags must not turn this into appending: the 12 old bytes go and 3 new ones remain.
    file->open(PcPath(u"C:\\exists"), System::Io::createAlways, System::Io::writeAccess, 3, 0);
    file->write(reinterpret_cast<const unsigned char*>("new"), 3);
    file->close();
    EXPECT_EQ(readHostFile("exists"), "new");
}

TEST_F(FileTest, SecondOpenIsRefusedAndTheFirstStaysOpen)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    file->open(PcPath(u"C:\\a"), 2, 3, 0, 0);
    Xtl::DebuggerOutput::Capture capture;
    EXPECT_EQ(messageOf([&] { file->open(PcPath(u"C:\\b"), 2, 3, 0, 0); }), "File already open");
    EXPECT_TRUE(file->isOpen());
    EXPECT_EQ(file->path().str(), u"C:\\a");
    ASSERT_EQ(capture.texts().size(), 1u);
    // The search starts at the parenthesis that closes the line number, so the test does not
    // depend on where the throw stands in its source.
    EXPECT_NE(capture.texts()[0].find(u") : System::Io::File::open: Throwing Lang::Exception(u\"File already open\")\r\n"),
        std::u16string::npos);
    EXPECT_FALSE(fs::exists(root_ / "b"));
}

TEST_F(FileTest, FailedOpenCarriesTheQuotedPathAndErrorNumber)
{
    // Without a mapping C: has no host path at all, and open still has to report this as ENOENT.
    System::Io::unmapDrive(u'C');
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    try {
        file->open(PcPath(u"C:\\no\\such\\file"), 4, 1, 0, 0);
        FAIL() << "no exception";
    } catch (const Lang::ErrnoException& e) {
        EXPECT_STREQ(e.what(), "Failed to Open File \"C:\\no\\such\\file\": No such file or directory.");
        EXPECT_EQ(e.errorNumber(), ENOENT);
        EXPECT_NE(e.location().find(u"System/Io/File("), std::u16string::npos);
    }
}

TEST_F(FileTest, ClosedFileRefusesEverythingButEmptyTransfers)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    unsigned char byte = 0;
    // A count of zero returns 0 although the buffer is null and the file closed; with a count of 1
    // the same closed file refuses.
    EXPECT_EQ(file->read(nullptr, 0), 0u);
    EXPECT_EQ(file->write(nullptr, 0), 0u);
    EXPECT_EQ(messageOf([&] { file->read(&byte, 1); }), "file is not open");
    EXPECT_EQ(messageOf([&] { file->write(&byte, 1); }), "file is not open");
    EXPECT_EQ(messageOf([&] { file->seek(0, SEEK_SET); }), "file is not open");
    EXPECT_EQ(messageOf([&] { file->flush(); }), "file is not open");
    file->close(); // closing a closed file is harmless
}

TEST_F(FileTest, MissingBuffersAndBadSeeksAreRefused)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    file->open(PcPath(u"C:\\a"), 2, 3, 0, 0);
    EXPECT_EQ(messageOf([&] { file->read(nullptr, 1); }), "read buffer is NULL");
    EXPECT_EQ(messageOf([&] { file->write(nullptr, 1); }), "write buffer is NULL");
    EXPECT_EQ(messageOf([&] { file->seek(-10, SEEK_SET); }), "seek failed");
}

TEST_F(FileTest, ReadOnAWriteOnlyStreamFailsWithTheErrorNumberAndNoTrace)
{
    Rc::Pointer<File> file = Rc::Heap<File>::create();
    file->open(PcPath(u"C:\\a"), 2, 2, 0, 0);
    unsigned char byte = 0;
    Xtl::DebuggerOutput::Capture capture;
    try {
        file->read(&byte, 1);
        FAIL() << "no exception";
    } catch (const Lang::ErrnoException& e) {
        EXPECT_STREQ(e.what(), "fread failed: Bad file number.");
        EXPECT_EQ(e.location(), u"Unknown Location");
    }
    // Unlike the refusal of a second open, this failure carries no source place and leaves no
    // trace.
    EXPECT_TRUE(capture.texts().empty());
}

TEST_F(FileTest, SharedFileClosesWhenTheLastReferenceGoes)
{
    {
        // Both references end with the inner block, and the last one to go closes the file; the
        // host file is read only after that.
        Rc::Pointer<File> file = Rc::Heap<File>::create();
        file->open(PcPath(u"C:\\shared"), 2, 2, 0, 0);
        Rc::Pointer<System::Io::BasicStream<unsigned char>> stream = file;
        stream->write(reinterpret_cast<const unsigned char*>("abc"), 3);
    }
    EXPECT_EQ(readHostFile("shared"), "abc"); // flushed by the close on destruction
}

TEST_F(FileTest, DotDotStopsAtTheDrivesRoot)
{
    // The process number matters because a wrong result would land in the shared temporary folder,
    // outside the one the fixture clears.
    const std::string name = "kiv-escape-" + std::to_string(::getpid()) + ".bin";
    {
        const Rc::Pointer<File> file = Rc::Heap<File>::create();
        // The first ".." leaves dir for the drive's root and the second has nothing left to give
        // up, so the file lands in root_.
        file->open(PcPath(u"C:\\dir\\..\\..\\" + Lang::Platform::fromUtf8(name)), System::Io::createNew,
            System::Io::writeAccess, 0, 0);
        EXPECT_EQ(file->write(reinterpret_cast<const unsigned char*>("kept"), 4), 4u);
    }
    EXPECT_EQ(readHostFile(name), "kept");
    EXPECT_FALSE(fs::exists(root_.parent_path() / name));
}

TEST(HostPath, MapsPcPathsOntoTheHost)
{
    struct Case {
        std::u16string pcPath;
        std::optional<std::string> host;
    };
    // Drive letters match in either case and both slashes separate. Z: is not mapped here and
    // stands for the host's root, while the unmapped Q: gives no path.
    const Case cases[] = {
        {u"D:\\a\\b.txt", "/tmp/d-drive/a/b.txt"},
        {u"d:/a", "/tmp/d-drive/a"},
        {u"D:", "/tmp/d-drive/"},
        {u"D:\\a\\", "/tmp/d-drive/a/"}, // a folder stays one
        {u"D:\\a\\\\.\\b", "/tmp/d-drive/a/b"},
        {u"Z:\\etc\\hosts", "/etc/hosts"},
        {u"\\tmp\\x", "/tmp/x"},
        {u"rel\\x", "rel/x"},
        {u"Q:\\x", std::nullopt},
    };
    System::Io::mapDrive(u'D', "/tmp/d-drive");
    for (const Case& c : cases)
        EXPECT_EQ(System::Io::hostPath(c.pcPath), c.host) << Lang::Platform::toUtf8(c.pcPath);
    System::Io::unmapDrive(u'D');
    EXPECT_EQ(System::Io::hostPath(u"D:\\a"), std::nullopt);
}

TEST(HostPath, DotDotNeverLeavesTheDrive)
{
    struct Case {
        std::u16string pcPath;
        std::string host;
    };
    // With a drive, ".." is resolved in the text: in the first row, out goes with the first one
    // and the second stops at the root. A final ".." leaves a folder, so the slash stays:
    // C:\a\b\.. becomes a/ under the drive.
    const Case cases[] = {
        {u"C:\\out\\..\\..\\escape.txt", "/srv/c-drive/escape.txt"},
        {u"C:/../../../etc/passwd", "/srv/c-drive/etc/passwd"},
        {u"C:..\\x", "/srv/c-drive/x"},
        {u"C:\\a\\b\\..\\c", "/srv/c-drive/a/c"},
        {u"C:\\a\\..", "/srv/c-drive/"}, // the drive's root, a folder
        {u"C:\\a\\b\\..", "/srv/c-drive/a/"},
        {u"C:\\...\\x", "/srv/c-drive/.../x"}, // a name, not a way up
        {u"Z:\\..\\..\\etc\\hosts", "/etc/hosts"}, // the host's root is Z:'s root
        {u"Z:\\tmp\\..\\..", "/"},
        // Without a drive the host reads the path itself, links and all.
        {u"\\tmp\\link\\..\\x", "/tmp/link/../x"},
        {u"..\\x", "../x"},
    };
    System::Io::mapDrive(u'C', "/srv/c-drive");
    for (const Case& c : cases)
        EXPECT_EQ(System::Io::hostPath(c.pcPath), c.host) << Lang::Platform::toUtf8(c.pcPath);
    System::Io::unmapDrive(u'C');
}

} // namespace
