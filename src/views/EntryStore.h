#pragma once

#include "views/DirItem.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace views {

// One directory's entry records, kept in a few blocks instead of one heap block each: an entry stays where
// it was made until it is removed, and a removed entry's place is used again. Blocks grow with the entries
// (never by more than the places made so far, so a wrong expectation costs at most about twice the
// entries), and a listing's own count lets them fit exactly.
class EntryStore {
public:
    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;
    ~EntryStore();

    // About `count` more entries are to come (a listing's count as the phone gave it; more or fewer may).
    void expect(std::size_t count) { expected_ = count; }

    template <class... Arguments>
    CDirItem& emplace(Arguments&&... arguments)
    {
        // Nearly always: the next new place of the last block, made here without a call.
        if (free_.empty() && !blocks_.empty() && blocks_.back().made < blocks_.back().size) {
            Block& last = blocks_.back();
            CDirItem& made = *std::construct_at(last.places + last.made, std::forward<Arguments>(arguments)...);
            ++last.made;
            ++made_;
            expected_ -= expected_ > 0 ? 1 : 0;
            return made;
        }
        CDirItem* const place = freePlace();
        CDirItem& made = *std::construct_at(place, std::forward<Arguments>(arguments)...);
        claim(place);
        return made;
    }

    // Destroys `entry` when it is one of this store's; its place is used again.
    void remove(const CDirItem& entry);

    std::size_t count() const { return made_ - free_.size(); }
    // The places made room for, taken or not.
    std::size_t capacity() const { return capacity_; }

private:
    // The memory of a fixed number of places; the store makes and destroys the entries in them.
    struct Block {
        explicit Block(std::size_t size);
        Block(Block&& other) noexcept;
        Block& operator=(Block&&) = delete;
        ~Block();

        bool holds(const CDirItem* entry) const;

        CDirItem* places;
        std::size_t size;
        std::size_t made = 0; // places handed out at least once, from the first
    };

    // A place without an entry: a given-back one first, else the next new one (making a block if needed).
    CDirItem* freePlace();
    void claim(CDirItem* place);

    std::vector<Block> blocks_;
    std::vector<CDirItem*> free_; // places given back
    std::size_t made_ = 0;        // places handed out at least once
    std::size_t capacity_ = 0;
    std::size_t expected_ = 0;
};

} // namespace views
