// Writing a data object's virtual files into a PC folder, as the window does for a program that names a
// folder (direct save) and, in a private folder, for one that takes only existing files. The data object
// here offers exactly what the control's drag-out offers: a descriptor block and a stream per index.
#include "gui/PrivateExportFolder.h"
#include "gui/VirtualFileExport.h"
#include "platform/com/Implements.h"
#include "platform/com/LockedBlock.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/win/ClipboardFormat.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace guitest {
namespace {

namespace fs = std::filesystem;

// One entry the data object below offers. With contentsFail set, the descriptor still lists the
// file, but asking for its stream returns E_FAIL, so an export learns of the failure only when it
// fetches the bytes.
struct VirtualFile {
    std::u16string name;
    std::string contents;
    std::int64_t writeTime = 0; // seconds since 1970; 0: the descriptor gives none
    bool contentsFail = false;
};

// Serves two formats: the descriptor block, which carries the names and dates of the files, and
// one stream per lindex. contentsAsked keeps the indexes in the order they were requested, which
// lets a test prove that a file was not fetched at all.
class VirtualFiles : public com::Implements<com::IDataObject> {
public:
    explicit VirtualFiles(std::vector<VirtualFile> files) : files_(std::move(files)) {}
    std::vector<com::LONG> contentsAsked;

    com::HRESULT GetData(const com::FORMATETC* request, com::STGMEDIUM* medium) override
    {
        *medium = com::STGMEDIUM{};
        if (request->cfFormat == win::RegisterClipboardFormatW(u"FileGroupDescriptorW")) {
            medium->tymed = com::TYMED_HGLOBAL;
            medium->hGlobal = com::GlobalAlloc(com::GMEM_MOVEABLE, shell::fileGroupDescriptorSize(files_.size()));
            const com::LockedBlock block(medium->hGlobal);
            // GlobalAlloc without a zero-init flag leaves the memory undefined, so the block is
            // cleared before the count and the descriptors go in.
            std::memset(block.bytes(), 0, block.size());
            const com::DWORD count = static_cast<com::DWORD>(files_.size());
            std::memcpy(block.bytes(), &count, sizeof count);
            for (std::size_t i = 0; i < files_.size(); ++i) {
                shell::FILEDESCRIPTORW descriptor{};
                descriptor.dwFlags = shell::FD_ATTRIBUTES;
                if (files_[i].writeTime) {
                    descriptor.dwFlags |= shell::FD_WRITESTIME;
                    // FILETIME counts 100 ns ticks since 1601, so the seconds between 1601 and
                    // 1970 are added before scaling. 1'000'000'000 becomes 12'644'473'600 seconds,
                    // or 126'444'736'000'000'000 ticks, which the next line splits into its low
                    // and high halves.
                    const std::uint64_t ticks = static_cast<std::uint64_t>(files_[i].writeTime + 11'644'473'600) * 10'000'000;
                    descriptor.ftLastWriteTime = {static_cast<com::DWORD>(ticks), static_cast<com::DWORD>(ticks >> 32)};
                }
                // The copy does not check the length: a test name must be shorter than cFileName.
                // The zeroed rest of the descriptor then ends the string.
                std::copy(files_[i].name.begin(), files_[i].name.end(), descriptor.cFileName);
                // The size of a block holding i descriptors is also the offset of descriptor i, so
                // the same function serves for the allocation and for the position.
                std::memcpy(block.bytes() + shell::fileGroupDescriptorSize(i), &descriptor, sizeof descriptor);
            }
            return com::S_OK;
        }
        if (request->cfFormat == win::RegisterClipboardFormatW(u"FileContents")) {
            // Noted before the failure check below, so a request that ends in E_FAIL is counted
            // too.
            contentsAsked.push_back(request->lindex);
            const VirtualFile& file = files_.at(static_cast<std::size_t>(request->lindex));
            if (file.contentsFail)
                return com::E_FAIL;
            // The inner scope ends the lock before the stream takes over the block. The 1 passed
            // to CreateStreamOnHGlobal makes the stream free the block on its last release, so
            // nothing here frees it.
            com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, file.contents.size());
            {
                const com::LockedBlock locked(block);
                std::memcpy(locked.bytes(), file.contents.data(), file.contents.size());
            }
            medium->tymed = com::TYMED_ISTREAM;
            return com::CreateStreamOnHGlobal(block, 1, &medium->pstm);
        }
        return com::DV_E_FORMATETC;
    }
    com::HRESULT QueryGetData(const com::FORMATETC*) override { return com::S_OK; }

private:
    std::vector<VirtualFile> files_;
};

// A folder that exists for one test. Declare it before whatever uses it: locals are destroyed in
// reverse order, so it is then removed last.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp writes the chosen name over the X characters, so it needs a writable string of
        // our own rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "kiv-export-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads in binary, so a NUL byte survives. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// the next line runs.
void put(const fs::path& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

// Names both files and folders directly inside, without descending. The order of
// directory_iterator is unspecified, so the names are sorted by byte value: "Grüße.bin" comes
// before "notes 100% sure.txt" because G sorts before n.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Covers a name with a space and a percent sign, a non-ASCII name, and contents that begin with a
// NUL byte; the explicit length 3 keeps that string from ending at its first byte.
TEST(VirtualFileExportTest, EveryFileIsWrittenWithItsBytesAndTheDateTheDescriptorGives)
{
    const ScratchFolder folder;
    const auto data = com::make<VirtualFiles>(std::vector<VirtualFile>{
        {u"notes 100% sure.txt", "first", 1'000'000'000}, {u"Grüße.bin", std::string("\0\1\2", 3), 0}});
    const gui::VirtualFileExport done = gui::exportVirtualFiles(*data, folder.path().string());
    ASSERT_TRUE(done.complete());
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"Grüße.bin", "notes 100% sure.txt"}));
    EXPECT_EQ(contentsOf(folder.path() / "notes 100% sure.txt"), "first");
    EXPECT_EQ(contentsOf(folder.path() / "Grüße.bin"), std::string("\0\1\2", 3));
    struct stat written {};
    ASSERT_EQ(::stat((folder.path() / "notes 100% sure.txt").c_str(), &written), 0);
    EXPECT_EQ(written.st_mtime, 1'000'000'000);
    // The written paths come in descriptor order, while namesIn above sorts, hence the two
    // different orders in this test.
    EXPECT_EQ(done.writtenPaths(), (std::vector<std::string>{(folder.path() / "notes 100% sure.txt").string(),
                                       (folder.path() / "Grüße.bin").string()}));
}

// Runs the same export twice over an existing a.txt, answering No and then Yes. The free name
// b.txt must be written both times without a question.
TEST(VirtualFileExportTest, ATakenNameIsAskedAboutAndNoKeepsTheFileThere)
{
    struct Case {
        bool replace;
        std::string expected;
    } cases[] = {{false, "old"}, {true, "new"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        const ScratchFolder folder;
        put(folder.path() / "a.txt", "old");
        const auto data = com::make<VirtualFiles>(std::vector<VirtualFile>{{u"a.txt", "new"}, {u"b.txt", "bee"}});
        std::vector<std::string> asked;
        const gui::VirtualFileExport done = gui::exportVirtualFiles(*data, folder.path().string(), [&](const std::string& path) {
            asked.push_back(path);
            return c.replace;
        });
        EXPECT_TRUE(done.complete());
        // Exactly one question, with the full path of the taken name.
        EXPECT_EQ(asked, std::vector<std::string>{(folder.path() / "a.txt").string()});
        EXPECT_EQ(contentsOf(folder.path() / "a.txt"), c.expected);
        EXPECT_EQ(contentsOf(folder.path() / "b.txt"), "bee");
        // A file kept is not even fetched.
        EXPECT_EQ(data->contentsAsked, c.replace ? (std::vector<com::LONG>{0, 1}) : (std::vector<com::LONG>{1}));
        EXPECT_EQ(done.files[0].outcome, c.replace ? gui::ExportedFile::Outcome::written : gui::ExportedFile::Outcome::kept);
    }
}

TEST(VirtualFileExportTest, FilesKeptDuringTheExportAreAskedAboutAfterwardsAndOnlyYesReplacesThem)
{
    const ScratchFolder folder;
    put(folder.path() / "a.txt", "old a");
    put(folder.path() / "b.txt", "old b");
    const auto data = com::make<VirtualFiles>(
        std::vector<VirtualFile>{{u"a.txt", "new a", 1'200'000'000}, {u"b.txt", "new b"}, {u"c.txt", "new c"}});
    // While the export runs nobody can be asked: taken names are kept.
    gui::VirtualFileExport done = gui::exportVirtualFiles(*data, folder.path().string());
    EXPECT_EQ(contentsOf(folder.path() / "a.txt"), "old a");
    EXPECT_EQ(contentsOf(folder.path() / "c.txt"), "new c");
    std::vector<std::string> asked;
    // Works on the record of the first export and updates its outcomes in place. The export
    // fetched only index 2; of the two files kept, just the one answered Yes is fetched now, so
    // the indexes asked for are 2 and then 0.
    gui::replaceKeptFiles(*data, done, [&](const std::string& path) {
        asked.push_back(fs::path(path).filename().string());
        // The path has been pushed already, so the size is 1 at the first question (true) and 2 at
        // the second (false).
        return asked.size() == 1; // Yes for a.txt, No for b.txt
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(contentsOf(folder.path() / "a.txt"), "new a");
    EXPECT_EQ(contentsOf(folder.path() / "b.txt"), "old b");
    EXPECT_EQ(fs::last_write_time(folder.path() / "a.txt"),
              fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1'200'000'000))));
    EXPECT_EQ(done.files[0].outcome, gui::ExportedFile::Outcome::written);
    EXPECT_EQ(done.files[1].outcome, gui::ExportedFile::Outcome::kept);
    // c.txt was written by the export and is not asked about.
    EXPECT_EQ(data->contentsAsked, (std::vector<com::LONG>{2, 0}));
}

// Two unusable names and one failing stream sit ahead of a good file, which shows that a failure
// does not stop the export.
TEST(VirtualFileExportTest, AFileThatCannotBeHadOrNamedLeavesNothingAndTheOthersStillCome)
{
    const ScratchFolder folder;
    // The export goes into a subfolder so that "../escape.txt", if it were followed, would land in
    // the scratch folder, where the listing below would show it.
    fs::create_directory(folder.path() / "in");
    put(folder.path() / "in" / "broken.txt", "kept");
    const auto data = com::make<VirtualFiles>(std::vector<VirtualFile>{
        {u"../escape.txt", "x"}, {u"..", "x"}, {u"broken.txt", "", 0, true}, {u"fine.txt", "ok"}});
    // The callback sets this flag and returns true in one expression: the question about
    // broken.txt is answered Yes, so its old bytes survive because the fetch failed and not
    // because the user refused.
    bool asked = false;
    const gui::VirtualFileExport done =
        gui::exportVirtualFiles(*data, (folder.path() / "in").string(), [&](const std::string&) { return asked = true; });
    EXPECT_FALSE(done.complete());
    ASSERT_EQ(done.files.size(), 4u);
    EXPECT_EQ(done.files[0].failure, u"its name is not a plain file name");
    EXPECT_EQ(done.files[1].failure, u"its name is not a plain file name");
    // 0x80004005 is E_FAIL, the value GetData returned for this entry.
    EXPECT_EQ(done.files[2].failure, u"its contents could not be had (0x80004005)");
    EXPECT_EQ(done.files[3].outcome, gui::ExportedFile::Outcome::written);
    // The replaced file failed before it was touched: it keeps its bytes, and nothing else is left behind.
    EXPECT_EQ(contentsOf(folder.path() / "in" / "broken.txt"), "kept");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"in"});
    EXPECT_EQ(namesIn(folder.path() / "in"), (std::vector<std::string>{"broken.txt", "fine.txt"}));
    EXPECT_TRUE(asked);
}

TEST(VirtualFileExportTest, ThePrivateFolderGivesEachExportItsOwnPlaceAndIsGoneWithItsFiles)
{
    // Created before TMPDIR is changed, so it lies in the usual temporary directory, and the
    // private folder is then made inside it.
    const ScratchFolder temp;
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    // Declared outside the inner scope, so the paths outlive the private folder and can be checked
    // once it is gone.
    std::vector<std::string> first;
    std::vector<std::string> second;
    {
        gui::PrivateExportFolder folder;
        const auto data = com::make<VirtualFiles>(std::vector<VirtualFile>{{u"same.txt", "one"}});
        first = folder.exportFiles(*data).writtenPaths();
        const auto again = com::make<VirtualFiles>(std::vector<VirtualFile>{{u"same.txt", "two"}});
        second = folder.exportFiles(*again).writtenPaths();
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_NE(first[0], second[0]);
        EXPECT_EQ(contentsOf(first[0]), "one");
        EXPECT_EQ(contentsOf(second[0]), "two");
        struct stat made {};
        // Two levels up from the file: past the place made for this one export, to the folder that
        // holds them all.
        ASSERT_EQ(::stat(fs::path(first[0]).parent_path().parent_path().c_str(), &made), 0);
        // The mask drops the file type bits, leaving the permissions: access for the owner and
        // nobody else.
        EXPECT_EQ(made.st_mode & 0777, 0700u);
    }
    ::unsetenv("TMPDIR");
    EXPECT_FALSE(fs::exists(first[0]));
    EXPECT_FALSE(fs::exists(second[0]));
    // Not only the files but also the folder that held them must be gone.
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

} // namespace
} // namespace guitest
