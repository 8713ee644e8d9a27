/*
 * Stores each row as a run of slots: a header with the row's room, then one slot per column
 * pointing into the text arena. Slots are only appended, so growing a row copies its slots to a
 * new block and abandons the old one. What is abandoned is added to wasted_, which wasteful()
 * weighs against the total. Any call that returns a block may have moved the row, and the caller
 * must keep the returned number.
 */
#include "platform/ui/RowTexts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ui {
namespace {

// A row's own text (its name, in a list of entries) is mostly its alone; the texts of the other columns
// are often those of many rows.
TextArena::Reuse reuseIn(std::size_t column)
{
    return column == 0 ? TextArena::Reuse::never : TextArena::Reuse::recentTexts;
}

} // namespace

// Slot 0 is the header of kNoTexts, with room 0, so looking up any column of it gives an empty
// text.
RowTexts::RowTexts() : slots_(1) {}

RowTexts::Block RowTexts::allocate(std::size_t room)
{
    // Both limits keep later casts exact: the room has to fit the header and every slot index has
    // to fit a Block.
    if (room > std::numeric_limits<std::uint32_t>::max() ||
        slots_.size() + room + 1 > std::numeric_limits<Block>::max())
        throw std::length_error("the list's rows have more texts than it has slots for");
    // In a fresh object, a block with room 3 gets number 1 and takes slots 1 to 4; the next block
    // is number 5.
    const auto block = static_cast<Block>(slots_.size());
    slots_.resize(slots_.size() + room + 1);
    slots_[block].position = static_cast<std::uint32_t>(room);
    return block;
}

void RowTexts::reserve(std::size_t rows, std::size_t room)
{
    constexpr std::size_t most = std::numeric_limits<Block>::max();
    const std::size_t perRow = std::max<std::size_t>(room, 1) + 1;
    // Beyond what blocks can number, the slots grow as they are needed.
    if (perRow > most || rows > (most - slots_.size()) / perRow)
        return;
    slots_.reserve(slots_.size() + rows * perRow);
}

RowTexts::Block RowTexts::add(std::u16string_view first, std::size_t room)
{
    // Stored before the block is allocated, so a store that throws uses up no slots.
    const std::uint32_t position = arena_.store(first, reuseIn(0));
    const Block block = allocate(std::max<std::size_t>(room, 1));
    slots_[block + 1] = {position, static_cast<std::uint32_t>(first.size())};
    return block;
}

RowTexts::Block RowTexts::add(std::span<const std::u16string_view> texts)
{
    const Block block = allocate(std::max<std::size_t>(texts.size(), 1));
    try {
        for (std::size_t column = 0; column < texts.size(); ++column) {
            const std::u16string_view text = texts[column];
            slots_[block + 1 + column] = {arena_.store(text, reuseIn(column)), static_cast<std::uint32_t>(text.size())};
        }
    } catch (...) {
        // The block already exists when a store fails, so its slots and the texts stored so far
        // are counted as waste.
        release(block);
        throw;
    }
    return block;
}

RowTexts::Block RowTexts::grow(Block block, std::size_t room)
{
    const std::size_t old = roomOf(block);
    const Block moved = allocate(room);
    // Only slots are copied; the texts stay where they are in the arena. That is why the old block
    // wastes its slots and header but no text length. The iterators are taken after allocate,
    // which may have moved the array.
    std::copy_n(slots_.begin() + block + 1, old, slots_.begin() + moved + 1);
    if (block != kNoTexts)
        wasted_ += old + 1;
    return moved;
}

RowTexts::Block RowTexts::set(Block block, std::size_t column, std::u16string_view text)
{
    // Stored before the row changes, so that a failure leaves the row as it was.
    const std::uint32_t position = arena_.store(text, reuseIn(column));
    // Setting column 4 of a row with room 2 moves it to a block with room 5, where columns 2 and 3
    // read as empty.
    if (column >= roomOf(block))
        block = grow(block, column + 1);
    Slot& slot = slots_[block + 1 + column];
    waste(slot);
    slot = {position, static_cast<std::uint32_t>(text.size())};
    return block;
}

RowTexts::Block RowTexts::insertColumn(Block block, std::size_t column)
{
    const std::size_t room = roomOf(block);
    // Columns past the room already read as empty, so there is nothing to shift.
    if (column >= room)
        return block;
    // The last text falls out of the row's room unless it is empty.
    if (slots_[block + room].length != 0)
        block = grow(block, room + 1);
    // Taken after the possible grow, which changes the block and can invalidate iterators. With A,
    // B, C and an insert at 1, the room becomes 4 and the row A, empty, B, C.
    const auto first = slots_.begin() + block + 1;
    const auto end = first + static_cast<std::ptrdiff_t>(roomOf(block));
    // Copied from the back because the ranges overlap to the right; a forward copy would overwrite
    // texts before they were moved.
    std::copy_backward(first + static_cast<std::ptrdiff_t>(column), end - 1, end);
    first[static_cast<std::ptrdiff_t>(column)] = {};
    return block;
}

void RowTexts::eraseColumn(Block block, std::size_t column) noexcept
{
    const std::size_t room = roomOf(block);
    if (column >= room)
        return;
    const auto first = slots_.begin() + block + 1;
    waste(first[static_cast<std::ptrdiff_t>(column)]);
    std::copy(first + static_cast<std::ptrdiff_t>(column) + 1, first + static_cast<std::ptrdiff_t>(room),
              first + static_cast<std::ptrdiff_t>(column));
    // Without this the last text would stay in its old slot and appear twice.
    first[static_cast<std::ptrdiff_t>(room) - 1] = {};
}

void RowTexts::release(Block block) noexcept
{
    if (block == kNoTexts)
        return;
    const std::size_t room = roomOf(block);
    // A row with room 2 and texts of 5 and 3 units adds 8 for the texts and 3 for the slots. The
    // block must not be released twice, or it would be counted twice.
    for (std::size_t column = 0; column < room; ++column)
        waste(slots_[block + 1 + column]);
    wasted_ += room + 1;
}

RowTexts::Block RowTexts::copy(const RowTexts& from, Block block)
{
    if (block == kNoTexts)
        return kNoTexts;
    const std::size_t room = from.roomOf(block);
    const Block copied = allocate(room);
    for (std::size_t column = 0; column < room; ++column) {
        // Slot positions mean something only in the arena of `from`, so each text is stored again
        // here. The room is kept, empty columns included.
        const std::u16string_view text = from.text(block, column);
        slots_[copied + 1 + column] = {arena_.store(text, reuseIn(column)), static_cast<std::uint32_t>(text.size())};
    }
    return copied;
}

void RowTexts::clear()
{
    // Made before anything changes: when it fails, every block is still there.
    std::vector<Slot> fresh(1);
    // The swap cannot fail, and the old slots are freed when `fresh` goes out of scope.
    slots_.swap(fresh);
    arena_.clear();
    wasted_ = 0;
}

} // namespace ui
