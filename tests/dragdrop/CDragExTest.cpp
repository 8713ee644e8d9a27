/*
 * Tests how a drag source answers requests for phone files: the list of file descriptors, the
 * contents of a single file and the preferred drop effect. A test names the files with dragFiles,
 * builds a format request and passes it to Dispatch, which fills a medium or returns a failure and
 * leaves the medium empty. Answers can come through the phone's utility or through its file
 * system, as chosen by useUtility, and the two differ in the dates they give, in how they treat a
 * file that can't be read and in the calls they make. The emulator's call log shows which way was
 * taken, and its fault rules make single phone calls fail.
 */
#include "DragSourceFixture.h"

#include "platform/com/Marshal.h"

#include <chrono>

namespace dragdrop::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

constexpr bool kUtility = true;
constexpr bool kFileSystem = false;
// Injected into phone calls and then expected from Dispatch, which shows that the phone's own code
// is passed on unchanged.
constexpr com::HRESULT kPhoneFailure = static_cast<com::HRESULT>(0x80042010u);

const char* wayName(bool utility) { return utility ? "through the utility" : "through the file system"; }

using CDragExTest = DragSourceFixture;

TEST_F(CDragExTest, RefusesRequestsNoAnswererTakes)
{
    struct Case {
        const char* name;
        // Empty stands for a null request pointer, which an ordinary FORMATETC could not express.
        std::optional<com::FORMATETC> request;
        com::HRESULT expected;
    };
    // A known format asked for in the wrong medium is told apart from an unknown format. With two
    // files the valid contents indexes are 0 and 1, so 2 and -1 are the nearest values outside.
    const Case cases[] = {
        {"no request", std::nullopt, com::E_POINTER},
        {"the shell's file list", request(u"HTML Format", com::TYMED_HGLOBAL), com::DV_E_FORMATETC},
        {"contents in global memory", request(u"FileContents", com::TYMED_HGLOBAL, 0), com::DV_E_TYMED},
        {"a descriptor in a stream", request(u"FileGroupDescriptorW", com::TYMED_ISTREAM), com::DV_E_TYMED},
        {"contents past the last file", request(u"FileContents", com::TYMED_ISTREAM, 2), com::DV_E_LINDEX},
        {"contents of no file", request(u"FileContents", com::TYMED_ISTREAM, -1), com::DV_E_LINDEX},
    };
    dragFiles({u"dir/a.txt", u"dir/b.bin"});
    for (const bool way : {kUtility, kFileSystem}) {
        useUtility(way);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + wayName(way));
            Medium medium;
            EXPECT_EQ(drag.Dispatch(c.request ? &*c.request : nullptr, &medium), c.expected);
            // A refused request leaves the medium empty, so the caller has nothing to release.
            // Answer has to turn down the same requests with false.
            EXPECT_EQ(medium.tymed, com::TYMED_NULL);
            EXPECT_FALSE(drag.Answer(c.request ? &*c.request : nullptr, &medium));
        }
    }
    EXPECT_EQ(emu.callLog().calls(), Calls{}) << "nothing reaches the phone";
}

TEST_F(CDragExTest, DescribesTwoFilesWithTheirNamesSizesAndDates)
{
    struct Case {
        bool utility;
        // The stream tells no date: both get the phone's first moment.
        std::uint64_t createdA;
        std::uint64_t createdB;
    };
    // Through the file system each file has its own date, counted from the phone's first moment,
    // so the two expected times differ by their offsets.
    const Case cases[] = {
        {kUtility, fileTimeOfUnix(kPhoneEpochInZone), fileTimeOfUnix(kPhoneEpochInZone)},
        {kFileSystem, fileTimeOfUnix(kPhoneEpochInZone + kDateOfA), fileTimeOfUnix(kPhoneEpochInZone + kDateOfB)},
    };
    dragFiles({u"dir/a.txt", u"dir/b.bin"});
    const com::FORMATETC descriptorRequest = request(u"FileGroupDescriptorW", com::TYMED_HGLOBAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(wayName(c.utility));
        useUtility(c.utility);
        Medium medium;
        ASSERT_EQ(drag.Dispatch(&descriptorRequest, &medium), com::S_OK);
        ASSERT_EQ(medium.tymed, com::TYMED_HGLOBAL);
        EXPECT_EQ(medium.pUnkForRelease, nullptr);

        const Descriptors got = descriptorsOf(medium.hGlobal);
        // The block is a 4-byte count followed by one 592-byte descriptor for each file: 4 + 2 *
        // 592 = 1188.
        EXPECT_EQ(got.blockSize, 1188u);
        EXPECT_EQ(got.count, 2u);
        ASSERT_EQ(got.items.size(), 2u);
        // The descriptor carries the last part of the path only, so "dir/a.txt" becomes "a.txt".
        const struct {
            const char16_t* name;
            com::DWORD size;
            std::uint64_t created;
        } expected[] = {{u"a.txt", 5, c.createdA}, {u"b.bin", 9, c.createdB}};
        for (std::size_t i = 0; i < 2; ++i) {
            const shell::FILEDESCRIPTORW& item = got.items[i];
            EXPECT_EQ(item.dwFlags, shell::FD_ATTRIBUTES | shell::FD_PROGRESSUI | shell::FD_FILESIZE |
                                        shell::FD_CREATETIME);
            EXPECT_EQ(item.dwFileAttributes, shell::FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(std::u16string(item.cFileName), expected[i].name);
            // The size is split into two 32-bit halves; for files this small the upper half is 0.
            EXPECT_EQ(item.nFileSizeHigh, 0u);
            EXPECT_EQ(item.nFileSizeLow, expected[i].size);
            EXPECT_EQ(ticks(item.ftCreationTime), expected[i].created);
            // The exact flags above do not include a write time, so the field stays 0 and a
            // receiver has no reason to read it.
            EXPECT_EQ(ticks(item.ftLastWriteTime), 0u);
        }
    }
}

TEST_F(CDragExTest, AFileThePhoneCannotDescribe)
{
    // The second file is not on the phone while the first one is, so the test shows what one bad
    // file does to a list that is otherwise fine.
    dragFiles({u"dir/a.txt", u"dir/gone.txt"});
    const com::FORMATETC descriptorRequest = request(u"FileGroupDescriptorW", com::TYMED_HGLOBAL);

    // The file system's way describes it by its name only.
    useUtility(false);
    {
        Medium medium;
        ASSERT_EQ(drag.Dispatch(&descriptorRequest, &medium), com::S_OK);
        const Descriptors got = descriptorsOf(medium.hGlobal);
        ASSERT_EQ(got.items.size(), 2u);
        // Without the size and creation time flags, the 0 in the size field means unknown and not
        // an empty file. No error description is left behind either, since the request as a whole
        // succeeded.
        EXPECT_EQ(got.items[1].dwFlags, shell::FD_ATTRIBUTES | shell::FD_PROGRESSUI);
        EXPECT_EQ(std::u16string(got.items[1].cFileName), u"gone.txt");
        EXPECT_EQ(got.items[1].nFileSizeLow, 0u);
        EXPECT_EQ(takeErrorDescription(), std::nullopt);
    }

    // The utility's way fails the whole descriptor, describing the failure with the path (the phone's
    // failure comes without a description of its own).
    useUtility(true);
    Medium medium;
    // One file that can't be described costs the whole list here, although the first file was
    // readable.
    EXPECT_EQ(drag.Dispatch(&descriptorRequest, &medium), com::DISP_E_EXCEPTION);
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);
    com::GUID source{};
    // The leading space belongs to the expected text: with no description from the phone, only the
    // separator and the path remain.
    EXPECT_EQ(takeErrorDescription(&source), u" dir/gone.txt");
    EXPECT_EQ(source, phone::IPhoneFileUtility::iid);
}

TEST_F(CDragExTest, AFileInUseFailsTheDescriptorWithItsPath)
{
    // The rule is limited to Stat on the stream of the second file, so the first file is still
    // described. Here the phone's code comes back as it is, whereas the missing file above gave
    // DISP_E_EXCEPTION.
    emu.faults().add({.method = "Stat", .path = u"dir/b.bin", .object = "stream", .hresult = kPhoneFailure});
    dragFiles({u"dir/a.txt", u"dir/b.bin"});
    const com::FORMATETC descriptorRequest = request(u"FileGroupDescriptorW", com::TYMED_HGLOBAL);
    // No way is chosen in this test, so it relies on the fixture starting with the utility; the
    // error source checked below confirms it.
    Medium medium;
    EXPECT_EQ(drag.Dispatch(&descriptorRequest, &medium), kPhoneFailure);
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);
    com::GUID source{};
    EXPECT_EQ(takeErrorDescription(&source),
        u"Unable to get stat on KIV File stream dir/b.bin - most likely reason is that the file is in use by "
        u"another process");
    EXPECT_EQ(source, phone::IPhoneFileUtility::iid);
}

TEST_F(CDragExTest, TheContentsOfAFileComeWholeFromTheirStart)
{
    dragFiles({u"dir/a.txt", u"dir/b.bin"});
    // Index 1 picks "dir/b.bin", whose contents include a zero byte and 0xff and would be damaged
    // by any handling as text.
    const com::FORMATETC contentsRequest = request(u"FileContents", com::TYMED_ISTREAM, 1);
    for (const bool way : {kUtility, kFileSystem}) {
        SCOPED_TRACE(wayName(way));
        useUtility(way);
        // Cleared for each way, as the calls of the first would otherwise be counted for the
        // second.
        emu.callLog().clear();
        Medium medium;
        // The worker's pause falls inside the Dispatch call, so the caller waits for it. A steady
        // clock keeps the measurement free of changes to the system time.
        const auto start = Clock::now();
        ASSERT_EQ(drag.Dispatch(&contentsRequest, &medium), com::S_OK);
        const auto took = Clock::now() - start;
        ASSERT_EQ(medium.tymed, com::TYMED_ISTREAM);
        ASSERT_NE(medium.pstm, nullptr);
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        // The length is given because the literal has a zero byte in second place: 4 single bytes
        // and the 5 of "bytes" make 9. The literal is split after \xff since the b that follows is
        // a hex digit and would become part of the escape.
        EXPECT_EQ(rest(*medium.pstm), bytes(std::string_view("b\0\x01\xff" "bytes", 9)));
        if (way == kUtility) {
            // The worker waits a second before it copies.
            EXPECT_GE(took, 1000ms);
            EXPECT_EQ(emu.callLog().calls("CopyTo"), Calls{"stream.CopyTo(\"dir/b.bin\", 9)"});
            EXPECT_EQ(emu.callLog().calls("ReadFile"), Calls{});
        } else {
            EXPECT_EQ(emu.callLog().calls("ReadFile"), Calls{"fs14.ReadFile(\"dir/b.bin\")"});
        }
    }
}

TEST_F(CDragExTest, ContentsThatNoWorkerCanTakeAreCopiedOnThisThread)
{
    dragFiles({u"dir/a.txt"});
    const com::FORMATETC contentsRequest = request(u"FileContents", com::TYMED_ISTREAM, 0);
    // Makes handing the phone's interface to a worker thread fail, which forces the copy onto the
    // calling thread. The request still has to succeed.
    com::failNextMarshal(com::E_FAIL);
    Medium medium;
    const auto start = Clock::now();
    ASSERT_EQ(drag.Dispatch(&contentsRequest, &medium), com::S_OK);
    // The worker pauses for a second before copying, so a shorter time is the sign that none was
    // used.
    EXPECT_LT(Clock::now() - start, 1000ms) << "no worker's start-up pause";
    ASSERT_EQ(medium.tymed, com::TYMED_ISTREAM);
    EXPECT_EQ(rest(*medium.pstm), bytes("alpha"));
    // The phone sees the same single call as with a worker, for all 5 bytes; only the thread
    // differs.
    EXPECT_EQ(emu.callLog().calls("CopyTo"), Calls{"stream.CopyTo(\"dir/a.txt\", 5)"});
}

TEST_F(CDragExTest, AFailedContentsReadIsTheAnswer)
{
    struct Case {
        bool utility;
        const char* method;
    };
    // Each method is paired with the way that calls it, since a fault on a method the chosen way
    // never uses would have no effect.
    const Case cases[] = {{kUtility, "OpenFileStream"}, {kUtility, "Stat"}, {kFileSystem, "ReadFile"}};
    dragFiles({u"dir/a.txt"});
    const com::FORMATETC contentsRequest = request(u"FileContents", com::TYMED_ISTREAM, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        useUtility(c.utility);
        // Removes the previous case's rule, so that just the method under test fails.
        emu.faults().clear();
        emu.faults().add({.method = c.method, .hresult = kPhoneFailure});
        Medium medium;
        EXPECT_EQ(drag.Dispatch(&contentsRequest, &medium), kPhoneFailure);
        EXPECT_EQ(medium.tymed, com::TYMED_NULL);
    }
}

TEST_F(CDragExTest, ThePreferredDropEffectIsCopy)
{
    // No files are dragged in this test: the answer doesn't depend on them.
    const com::FORMATETC effectRequest = request(u"Preferred DropEffect", com::TYMED_HGLOBAL);
    for (const bool way : {kUtility, kFileSystem}) {
        SCOPED_TRACE(wayName(way));
        useUtility(way);
        Medium medium;
        ASSERT_EQ(drag.Dispatch(&effectRequest, &medium), com::S_OK);
        ASSERT_EQ(medium.tymed, com::TYMED_HGLOBAL);
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        // A little-endian DWORD of 1, the value of DROPEFFECT_COPY.
        EXPECT_EQ(blockBytes(medium.hGlobal), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    }
}

TEST_F(CDragExTest, ALongNameIsCutToFitItsField)
{
    // One character outside the basic plane, which takes two UTF-16 units.
    const std::u16string pair = u"\U0001F600";
    struct Case {
        const char* name;
        std::u16string fileName;
        std::u16string expected;
    };
    // The name field has 260 units, one of them for the terminator, so at most 259 remain. With
    // 258 letters before the pair, the pair fills units 259 and 260; cutting at 259 would leave
    // half of it, so 258 are kept. With 257 letters the pair ends exactly at 259 and stays, and
    // only the x is lost.
    const Case cases[] = {
        {"the longest that fits", std::u16string(259, u'n'), std::u16string(259, u'n')},
        {"one unit more", std::u16string(260, u'n'), std::u16string(259, u'n')},
        {"far too long", std::u16string(1000, u'n'), std::u16string(259, u'n')},
        // The last unit that fits would be half of a pair: the pair goes.
        {"a pair across the cut", std::u16string(258, u'n') + pair + u"x", std::u16string(258, u'n')},
        {"a pair just before the cut", std::u16string(257, u'n') + pair + u"x", std::u16string(257, u'n') + pair},
    };
    useUtility(false); // the phone need not have the files: a name is always described
    const com::FORMATETC descriptorRequest = request(u"FileGroupDescriptorW", com::TYMED_HGLOBAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second file shows whether a long first name ran over into the next descriptor. Its
        // path uses a backslash, so both kinds of separator have to be recognised.
        dragFiles({u"dir/" + c.fileName, u"dir\\a.txt"});
        Medium medium;
        ASSERT_EQ(drag.Dispatch(&descriptorRequest, &medium), com::S_OK);
        const Descriptors got = descriptorsOf(medium.hGlobal);
        ASSERT_EQ(got.items.size(), 2u);
        const char16_t* field = got.items[0].cFileName;
        // Compares exactly the expected number of units and then checks the terminator separately,
        // so a field without one fails the test and is not read past its end.
        EXPECT_EQ(std::u16string(field, c.expected.size()), c.expected);
        EXPECT_EQ(field[c.expected.size()], u'\0');
        EXPECT_EQ(std::u16string(got.items[1].cFileName), u"a.txt") << "the next descriptor is whole";
    }
}

} // namespace
} // namespace dragdrop::test
