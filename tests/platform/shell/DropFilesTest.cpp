/*
 * Checks blocks of dropped file names from both sides: lists that makeDropFiles builds and the
 * queries read back, and blocks put together byte by byte for narrow, shifted and malformed
 * layouts. For the latter, header and appendWide produce the bytes, blockOf copies them into a
 * global block, and droppedFileNames and DragQueryFileW read it. Block owns the handle in the
 * tests that read a live list, so a failed ASSERT still frees it.
 */
#include "platform/shell/DropFiles.h"

#include "platform/com/LockedBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using shell::DragQueryFileW;
using shell::droppedFileNames;
using shell::HDROP;
using shell::makeDropFiles;

// As an index this asks DragQueryFileW for the number of names instead of for one name; the tests
// pass it with no buffer.
constexpr shell::UINT countQuery = 0xFFFFFFFF;

// Frees the block when the test ends.
class Block {
public:
    explicit Block(HDROP drop) : drop_(drop) {}
    ~Block() { com::GlobalFree(drop_); }
    // A copy would free the same handle a second time.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    HDROP get() const { return drop_; }

private:
    HDROP drop_;
};

// A block holding exactly these bytes, so that reading one byte too far is a fault the sanitizer sees.
HDROP blockOf(const std::vector<unsigned char>& bytes)
{
    // The caller owns the returned handle; the tests hand it straight to a Block.
    HDROP drop = com::GlobalAlloc(com::GMEM_MOVEABLE, bytes.size());
    const com::LockedBlock locked(drop);
    std::memcpy(locked.bytes(), bytes.data(), bytes.size());
    return drop;
}

// Builds the 20 header bytes: the offset of the names at byte 0 and the wide flag at byte 16, with
// bytes 4 to 15 left zero. Nothing checks pFiles against the real size, which lets the tests give
// offsets beyond the block.
std::vector<unsigned char> header(std::uint32_t pFiles, std::uint32_t wide)
{
    std::vector<unsigned char> bytes(20, 0);
    std::memcpy(bytes.data(), &pFiles, 4);
    std::memcpy(bytes.data() + 16, &wide, 4);
    return bytes;
}

// Writes each unit low byte first, so U+00E9 becomes E9 00. No NUL is added: the caller's view
// must contain every terminator it wants.
void appendWide(std::vector<unsigned char>& bytes, std::u16string_view units)
{
    for (char16_t unit : units) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

TEST(DropFilesTest, MadeListHasTheShellsLayout)
{
    Block drop(makeDropFiles({u"C:\\a.txt", u"\u00E9"}));
    // Declared after drop and so destroyed before it, which ends the lock before the block is
    // freed.
    const com::LockedBlock locked(drop.get());
    // 20 header bytes, then "C:\a.txt" NUL, U+00E9 NUL and the closing NUL.
    ASSERT_EQ(locked.size(), 20u + 2 * (9 + 2 + 1));
    std::vector<unsigned char> expected = header(20, 1);
    // The explicit length of 12 keeps the embedded NULs; a view made from the pointer alone would
    // end after the 8 units of the first name.
    appendWide(expected, std::u16string_view(u"C:\\a.txt\0\u00E9\0\0", 12));
    EXPECT_EQ(std::vector<unsigned char>(reinterpret_cast<unsigned char*>(locked.bytes()),
                                         reinterpret_cast<unsigned char*>(locked.bytes()) + locked.size()),
              expected);
}

TEST(DropFilesTest, NamesComeBackInOrder)
{
    const std::vector<std::u16string> names{u"C:\\dir\\one.txt", u"\\\\server\\share\\two", u"x"};
    Block drop(makeDropFiles(names));
    EXPECT_EQ(droppedFileNames(drop.get()), names);
    EXPECT_EQ(DragQueryFileW(drop.get(), countQuery, nullptr, 0), 3u);

    // An empty list is still a block: 20 header bytes and the closing NUL of 2 bytes make 22.
    Block empty(makeDropFiles({}));
    EXPECT_EQ(com::GlobalSize(empty.get()), 22u);
    EXPECT_EQ(DragQueryFileW(empty.get(), countQuery, nullptr, 0), 0u);
    EXPECT_TRUE(droppedFileNames(empty.get()).empty());
}

TEST(DropFilesTest, QueryOfOneName)
{
    Block drop(makeDropFiles({u"first", u"C:\\second.txt"}));
    struct Case {
        shell::UINT index;
        shell::UINT count; // of the buffer; 0 with no buffer
        bool buffer;
        shell::UINT result;
        std::u16string copied;
    };
    const Case cases[] = {
        {1, 0, false, 13, u""},               // the length, without its NUL
        {1, 14, true, 13, u"C:\\second.txt"}, // just fits
        {1, 5, true, 4, u"C:\\s"},            // cut to count - 1 units and a NUL; the units copied
        {1, 1, true, 0, u""},                 // room for the NUL only
        {0, 20, true, 5, u"first"},
        {2, 20, true, 0, u"untouched"},       // past the last name
        {2, 0, false, 0, u""},
    };
    for (const Case& c : cases) {
        // Counts stay below 100, so the number identifies the case: index 1 with count 14 shows as
        // 114.
        SCOPED_TRACE(c.index * 100 + c.count);
        // The old text shows whether anything was written: it survives a query past the last name,
        // while a lone NUL makes it read as empty. The resize gives room for the largest count,
        // 20.
        std::u16string buffer = u"untouched";
        buffer.resize(20, u'\0');
        const shell::UINT result = DragQueryFileW(drop.get(), c.index, c.buffer ? buffer.data() : nullptr, c.count);
        EXPECT_EQ(result, c.result);
        if (c.buffer) {
            EXPECT_EQ(std::u16string(buffer.c_str()), c.copied);
        }
    }
}

TEST(DropFilesTest, NarrowNamesAreLatin1)
{
    std::vector<unsigned char> bytes = header(20, 0);
    // The cast to unsigned char keeps E9 as 0xE9 even where plain char is signed. With the wide
    // flag 0, each byte is one character.
    for (unsigned char c : {'a', '\xE9', '.', 't', '\0', 'b', '\0', '\0'})
        bytes.push_back(c);
    Block drop(blockOf(bytes));
    EXPECT_EQ(droppedFileNames(drop.get()), (std::vector<std::u16string>{u"a\u00E9.t", u"b"}));
    char16_t buffer[4];
    // The count is in UTF-16 units for a narrow list too: 4 leaves room for three characters and
    // the NUL, so the "t" is cut off.
    EXPECT_EQ(DragQueryFileW(drop.get(), 0, buffer, 4), 3u);
    EXPECT_EQ(std::u16string(buffer), u"a\u00E9.");
}

TEST(DropFilesTest, NamesStartWhereTheHeaderSays)
{
    // Four bytes of something else between the header and the names, at an odd offset.
    std::vector<unsigned char> bytes = header(25, 1);
    bytes.insert(bytes.end(), {'x', 'x', 'x', 'x', 'x'});
    // The units begin at byte 25, so a reader must not assume that they are aligned for char16_t.
    appendWide(bytes, std::u16string_view(u"n\0\0", 3));
    Block drop(blockOf(bytes));
    EXPECT_EQ(droppedFileNames(drop.get()), std::vector<std::u16string>{u"n"});
}

TEST(DropFilesTest, MalformedBlocksAreReadNoFurtherThanTheyGo)
{
    const auto withNames = [](std::uint32_t pFiles, std::u16string_view units) {
        std::vector<unsigned char> bytes = header(pFiles, 1);
        appendWide(bytes, units);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::vector<std::u16string> names;
    };
    // The 20 header bytes, three whole units and one extra byte make 27 bytes; the last byte is
    // only the low half of a unit.
    std::vector<unsigned char> oddTail = withNames(20, std::u16string_view(u"ab\0", 3));
    oddTail.push_back('c');
    // A name counts once its own NUL lies inside the block. "cd" is therefore kept when just the
    // closing empty name is absent, but dropped when the block ends right after its "d".
    const Case cases[] = {
        {"shorter than the header", std::vector<unsigned char>(19, 0), {}},
        {"names past the end", header(23, 1), {}},
        {"names at the very end", header(20, 1), {}},
        {"no closing empty name", withNames(20, std::u16string_view(u"ab\0cd\0", 6)), {u"ab", u"cd"}},
        {"the last name cut off", withNames(20, std::u16string_view(u"ab\0cd", 5)), {u"ab"}},
        {"half a unit at the end", oddTail, {u"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block drop(blockOf(c.bytes));
        EXPECT_EQ(droppedFileNames(drop.get()), c.names);
        EXPECT_EQ(DragQueryFileW(drop.get(), countQuery, nullptr, 0), c.names.size());
        char16_t buffer[8];
        // The number of names is also the first index past the last one: with only "ab" in the
        // list, index 1 must give 0.
        EXPECT_EQ(DragQueryFileW(drop.get(), static_cast<shell::UINT>(c.names.size()), buffer, 8), 0u);
    }
}

TEST(DropFilesTest, InvalidHandleHasNoNames)
{
    EXPECT_EQ(DragQueryFileW(nullptr, countQuery, nullptr, 0), 0u);
    EXPECT_TRUE(droppedFileNames(nullptr).empty());
    // Held without a Block, because the test frees it itself and a Block would free it again.
    HDROP freed = makeDropFiles({u"a"});
    com::GlobalFree(freed);
    EXPECT_EQ(DragQueryFileW(freed, 0, nullptr, 0), 0u);
}

TEST(DropFilesTest, NoMemoryNoList)
{
    // With the next allocation made to fail, makeDropFiles must report it by returning null.
    com::failNextGlobalAllocations(1);
    EXPECT_EQ(makeDropFiles({u"a"}), nullptr);
}

} // namespace
