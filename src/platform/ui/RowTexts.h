#pragma once

#include "platform/ui/TextArena.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

// The texts of a list's rows by column. Each row has a block of slots in one array, each slot naming a
// text in a TextArena: a row costs no allocation of its own, and a sort moves only the block's number.
// Texts missing at the end of a row are empty. Replaced texts and the blocks of deleted rows stay until
// the list copies its rows into a fresh RowTexts (see wasteful()), or until clear().
class RowTexts {
public:
    // Names a row's block; kNoTexts, the block of a row that has none, is always there.
    using Block = std::uint32_t;
    static constexpr Block kNoTexts = 0;

    RowTexts();

    // Room for `rows` blocks of `room` texts each, so that a fill of that many moves no slot.
    void reserve(std::size_t rows, std::size_t room);
    // A new block with room for `room` texts (at least one), whose first text is `first`.
    Block add(std::u16string_view first, std::size_t room);
    // A new block that holds `texts` by column, with room for as many (at least one).
    Block add(std::span<const std::u16string_view> texts);
    // Empty beyond the texts the row has.
    std::u16string_view text(Block block, std::size_t column) const noexcept
    {
        const Slot header = slots_[block];
        if (column >= header.position)
            return {};
        const Slot slot = slots_[block + 1 + column];
        return arena_.text(slot.position, slot.length);
    }
    // Sets one text. A row without room for it moves to a larger block: the row's block from now on.
    [[nodiscard]] Block set(Block block, std::size_t column, std::u16string_view text);
    // An empty text at `column`, the texts from there on one column to the right; the row's block from
    // now on.
    [[nodiscard]] Block insertColumn(Block block, std::size_t column);
    // The texts after `column` one column to the left.
    void eraseColumn(Block block, std::size_t column) noexcept;
    // The row is gone.
    void release(Block block) noexcept;

    // Whether at least as much room is wasted as in use: copying every row's block with copy() into a
    // fresh RowTexts then costs no more than the waste took to make.
    bool wasteful() const noexcept
    {
        // What is stored counts the waste too: in use is what is stored less the waste.
        return wasted_ >= kSmallWaste && 2 * wasted_ >= arena_.units() + slots_.size();
    }
    // `block` of `from` as a block of this RowTexts.
    Block copy(const RowTexts& from, Block block);

    // Gives all the room back: every block but kNoTexts is gone.
    void clear();

private:
    // A text's place in the arena; the first slot of a block holds the block's room in `position`.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t length = 0;
    };

    // Below this much waste a copy is not worth making, whatever is in use.
    static constexpr std::size_t kSmallWaste = std::size_t{1} << 16;

    std::size_t roomOf(Block block) const noexcept { return slots_[block].position; }
    // A block with room for `room` empty texts.
    Block allocate(std::size_t room);
    Block grow(Block block, std::size_t room);
    void waste(const Slot& slot) noexcept { wasted_ += slot.length; }

    std::vector<Slot> slots_;
    TextArena arena_;
    // Text units and slots no row uses any more (a text shared by rows is counted once per row).
    std::size_t wasted_ = 0;
};

} // namespace ui
