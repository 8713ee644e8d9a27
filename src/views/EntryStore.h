#pragma once

#include "views/DirItem.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace views {

// One directory's entry records, kept in a few blocks instead of one heap block each: an entry stays where
// it was made until it is removed, and a removed entry's place is used again. Blocks grow with the entries
// (never by more than the places made so far, so a wrong expectation costs at most twice the entries), and
// a listing's own count lets them fit exactly.
class EntryStore {
public:
    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;
    ~EntryStore() = default;

    // About `count` more entries are to come (a listing's count as the phone gave it; more or fewer may).
    void expect(std::size_t count) { expected_ = count; }

    template <class... Arguments>
    CDirItem& emplace(Arguments&&... arguments)
    {
        Place place = freePlace();
        CDirItem& made = place.block->make(place.index, std::forward<Arguments>(arguments)...);
        claim(place);
        return made;
    }

    // Destroys `entry`, one of this store's; its place is used again.
    void remove(const CDirItem& entry);

    std::size_t count() const { return count_; }
    // The places made, taken or not.
    std::size_t capacity() const { return capacity_; }

private:
    // A fixed number of places, of which some hold an entry.
    class Block {
    public:
        explicit Block(std::size_t capacity);
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block();

        template <class... Arguments>
        CDirItem& make(std::size_t index, Arguments&&... arguments)
        {
            CDirItem* made = std::construct_at(places_ + index, std::forward<Arguments>(arguments)...);
            taken_[index] = true;
            return *made;
        }
        void destroy(std::size_t index);

        std::size_t capacity() const { return capacity_; }
        // The place of `entry` when it is one of this block's.
        bool holds(const CDirItem& entry, std::size_t& index) const;

    private:
        CDirItem* places_;
        std::size_t capacity_;
        std::vector<bool> taken_;
    };

    struct Place {
        Block* block;
        std::size_t index;
        bool reused;
    };

    Place freePlace();
    void claim(const Place& place);

    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t usedInLast_ = 0;   // places of the last block handed out at least once
    std::vector<Place> free_;      // places given back, used again first
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
    std::size_t expected_ = 0;
};

} // namespace views
