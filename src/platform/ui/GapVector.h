#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ui {

// A sequence kept in one array with a gap at the place of the last insertion or erasure. Erasing or
// inserting one element after another at places near each other (a deletion that walks down a selection,
// appending at the end) moves only the elements between those places, not every element behind them.
// Elements in the gap are default-constructed: an erased element frees what it held at once.
template <class T>
class GapVector {
public:
    std::size_t size() const noexcept { return items_.size() - (gapEnd_ - gapStart_); }
    bool empty() const noexcept { return size() == 0; }

    T& operator[](std::size_t index) noexcept { return items_[place(index)]; }
    const T& operator[](std::size_t index) const noexcept { return items_[place(index)]; }

    // `index` at most size().
    void insert(std::size_t index, T value)
    {
        if (gapStart_ == gapEnd_)
            grow();
        moveGapTo(index);
        items_[gapStart_++] = std::move(value);
    }

    // `index` below size().
    void erase(std::size_t index)
    {
        moveGapTo(index);
        items_[gapEnd_++] = T();
    }

    void clear() noexcept
    {
        items_.clear();
        gapStart_ = gapEnd_ = 0;
    }

    // Takes `items` as the whole sequence.
    void assign(std::vector<T> items) noexcept
    {
        items_ = std::move(items);
        gapStart_ = gapEnd_ = items_.size();
    }

    void reserve(std::size_t count)
    {
        if (count > size())
            growTo(count);
    }

private:
    std::size_t place(std::size_t index) const noexcept
    {
        return index < gapStart_ ? index : index + (gapEnd_ - gapStart_);
    }

    void moveGapTo(std::size_t index)
    {
        if (gapStart_ == gapEnd_) {
            // An empty gap can be anywhere; moving elements onto themselves could empty them.
            gapStart_ = gapEnd_ = index;
            return;
        }
        const auto at = [this](std::size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(i); };
        if (index < gapStart_) {
            const std::size_t count = gapStart_ - index;
            std::move_backward(at(index), at(gapStart_), at(gapEnd_));
            gapStart_ = index;
            gapEnd_ -= count;
        } else if (index > gapStart_) {
            const std::size_t count = index - gapStart_;
            std::move(at(gapEnd_), at(gapEnd_ + count), at(gapStart_));
            gapStart_ = index;
            gapEnd_ += count;
        }
    }

    void grow() { growTo(std::max<std::size_t>(16, 2 * size())); }

    // Room for `capacity` elements, the gap at the end.
    void growTo(std::size_t capacity)
    {
        moveGapTo(size());
        const std::size_t used = gapStart_;
        items_.resize(std::max(capacity, items_.size()));
        gapStart_ = used;
        gapEnd_ = items_.size();
    }

    std::vector<T> items_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

} // namespace ui
