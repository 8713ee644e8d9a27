// The shell's dropped-file lists: the input is a whole global block (the DROPFILES header and the names
// after it), exactly as another program may hand it over. DragQueryFileW and droppedFileNames must read
// the names a reader of the layout finds, never past the block, and must agree with each other; a list
// made from those names must read back the same.
#include "support/Check.h"
#include "support/Show.h"

#include "platform/com/LockedBlock.h"
#include "platform/shell/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fuzz::show;

// A global block that is freed when it goes.
class OwnedBlock {
public:
    explicit OwnedBlock(com::HGLOBAL block) : block_(block) {}
    ~OwnedBlock()
    {
        if (block_)
            (void)com::GlobalFree(block_);
    }
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;

    com::HGLOBAL get() const noexcept { return block_; }

private:
    com::HGLOBAL block_;
};

std::uint32_t fieldAt(const std::uint8_t* data, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// The names as the layout gives them: from pFiles on, each up to its NUL unit, until an empty one; a
// name that the block ends inside is no name, and ends the list. Narrow names are Latin-1.
std::vector<std::u16string> namesInLayout(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::u16string> names;
    if (size < sizeof(shell::DROPFILES))
        return names;
    const std::size_t first = fieldAt(data, 0);
    const std::size_t unit = fieldAt(data, 16) != 0 ? 2 : 1;
    if (first > size)
        return names;
    std::u16string name;
    for (std::size_t at = first; at + unit <= size; at += unit) {
        const char16_t c = unit == 2 ? static_cast<char16_t>(data[at] | data[at + 1] << 8) : data[at];
        if (c != 0) {
            name += c;
            continue;
        }
        if (name.empty())
            break;
        names.push_back(std::move(name));
        name.clear();
    }
    return names;
}

// `choice` picks the room of the second copying query of each name.
void checkQueries(com::HGLOBAL drop, const std::vector<std::u16string>& names, std::uint8_t choice)
{
    const com::UINT count = shell::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    FUZZ_CHECK(count == names.size(), std::to_string(count) + " names counted, " + std::to_string(names.size()) + " read");
    FUZZ_CHECK(shell::DragQueryFileW(drop, count, nullptr, 0) == 0, "a name past the last");
    FUZZ_CHECK(shell::DragQueryFileW(drop, 0xFFFFFFFE, nullptr, 0) == 0, "a name far past the last");

    for (com::UINT index = 0; index < count; ++index) {
        const std::u16string& name = names[index];
        const com::UINT length = shell::DragQueryFileW(drop, index, nullptr, 0);
        FUZZ_CHECK(length == name.size(), "name " + std::to_string(index) + " " + show(name) + ": length " + std::to_string(length));

        // Room for the whole name and its NUL, and a room the input chooses, down to none at all. The
        // buffer has exactly that room, so writing past it is caught.
        const auto chosen = static_cast<com::UINT>((choice + index) % (name.size() + 2));
        for (const com::UINT room : {static_cast<com::UINT>(name.size() + 1), chosen}) {
            if (room == 0) {
                char16_t untouched = u'\xFFFF';
                FUZZ_CHECK(shell::DragQueryFileW(drop, index, &untouched, 0) == 0 && untouched == u'\xFFFF',
                           "a buffer of no room is written to");
                continue;
            }
            std::vector<char16_t> buffer(room, u'\xFFFF');
            const com::UINT copied = shell::DragQueryFileW(drop, index, buffer.data(), room);
            const std::size_t expected = std::min<std::size_t>(name.size(), room - 1);
            FUZZ_CHECK(copied == expected && buffer[expected] == 0 &&
                           std::u16string_view(buffer.data(), expected) == std::u16string_view(name).substr(0, expected),
                       "name " + std::to_string(index) + " " + show(name) + " in " + std::to_string(room) + " units: " +
                           show(std::u16string_view(buffer.data(), buffer.size())));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The block is all of the input; its last byte also chooses the rooms of the copying queries.
    const std::uint8_t choice = size ? data[size - 1] : 0;

    const OwnedBlock drop(com::GlobalAlloc(com::GHND, size));
    FUZZ_CHECK(drop.get(), "no block of " + std::to_string(size) + " bytes");
    {
        const com::LockedBlock block(drop.get());
        if (size)
            std::memcpy(block.bytes(), data, size);
    }

    const std::vector<std::u16string> names = shell::droppedFileNames(drop.get());
    const std::vector<std::u16string> expected = namesInLayout(data, size);
    FUZZ_CHECK(names == expected, std::to_string(names.size()) + " names read, " + std::to_string(expected.size()) + " in the block");
    checkQueries(drop.get(), names, choice);

    // A list made of those names reads back the same, through both ways of reading it.
    const OwnedBlock made(shell::makeDropFiles(names));
    FUZZ_CHECK(made.get(), "no list made");
    FUZZ_CHECK(shell::droppedFileNames(made.get()) == names, "a made list read back otherwise");
    checkQueries(made.get(), names, choice);

    // A null handle holds no names.
    FUZZ_CHECK(shell::DragQueryFileW(nullptr, 0xFFFFFFFF, nullptr, 0) == 0, "names in a null handle");
    return 0;
}
