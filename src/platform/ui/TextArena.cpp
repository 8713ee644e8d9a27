#include "platform/ui/TextArena.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ui {
namespace {

// Whether `count` units are the same in both, eight bytes at a time: the texts compared are short, and
// most are equal (a column of "File"), so that a call of the library's comparison would cost more than
// the comparison.
bool sameUnits(const char16_t* a, const char16_t* b, std::size_t count) noexcept
{
    std::size_t at = 0;
    for (; at + 4 <= count; at += 4) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, a + at, sizeof first);
        std::memcpy(&second, b + at, sizeof second);
        if (first != second)
            return false;
    }
    for (; at < count; ++at) {
        if (a[at] != b[at])
            return false;
    }
    return true;
}

} // namespace

std::size_t TextArena::recentSet(std::u16string_view text) noexcept
{
    // Equal texts must meet in one set; different ones sharing a set only cost a comparison. A few units,
    // not all: the names of a large directory are long and mostly met once.
    const std::size_t mix = text.size() * 0x9e3779b1u + static_cast<std::size_t>(text.front()) * 0x85ebca6bu +
                            static_cast<std::size_t>(text[text.size() / 2]) * 0xc2b2ae35u +
                            static_cast<std::size_t>(text.back());
    return (mix ^ (mix >> 15) ^ (mix >> 7)) % kRecentSets;
}

std::uint32_t TextArena::store(std::u16string_view text, Reuse reuse)
{
    if (text.empty())
        return 0;
    if (text.size() > kLargestText)
        throw std::length_error("a list text is too long");
    if (reuse == Reuse::never)
        return append(text);
    RecentSet& recent = recent_[recentSet(text)];
    for (std::uint8_t way = 0; way < recent.texts.size(); ++way) {
        const Recent& known = recent.texts[way];
        if (known.length == text.size() &&
            sameUnits(text.data(), this->text(known.position, known.length).data(), text.size())) {
            recent.lastUsed = way;
            return known.position;
        }
    }
    const std::uint32_t position = append(text);
    recent.lastUsed ^= 1;
    recent.texts[recent.lastUsed] = {position, static_cast<std::uint32_t>(text.size())};
    return position;
}

std::uint32_t TextArena::append(std::u16string_view text)
{
    if (capacity_ - used_ < text.size())
        startBlock(text.size());
    std::copy(text.begin(), text.end(), blocks_.back().get() + used_);
    const auto position = static_cast<std::uint32_t>(((blocks_.size() - 1) << kOffsetBits) | used_);
    used_ += text.size();
    units_ += text.size();
    return position;
}

void TextArena::startBlock(std::size_t atLeast)
{
    if (blocks_.size() >= kMaxBlocks)
        throw std::length_error("the list's texts take more room than it has positions for");
    // Blocks grow with the list, so that a short list stays small and a long one needs few blocks. A
    // text longer than the largest block gets a block of its own: its offsets all fit, it starts at 0.
    const std::size_t size = atLeast > kLargestBlock
                                 ? atLeast
                                 : std::max(atLeast, std::clamp(2 * capacity_, kSmallestBlock, kLargestBlock));
    // Not cleared first: only the units written are ever read, and untouched pages cost nothing.
    blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
    used_ = 0;
    capacity_ = size;
}

void TextArena::clear() noexcept
{
    blocks_.clear();
    used_ = capacity_ = units_ = 0;
    recent_.fill({});
}

} // namespace ui
