#include "views/DirContents.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace views {

CDirContents::CDirContents(std::u16string path, ui::HTREEITEM treeItem) : path_(std::move(path)), treeItem_(treeItem)
{
}

CDirContents::~CDirContents()
{
    // The index points into the entries: it goes first.
    byPath_.reset();
}

void CDirContents::expect(std::size_t count)
{
    store_.expect(count);
    // A count far beyond the entries so far is not believed for the order (it is only a hint); the store
    // bounds its own room in the same way.
    entries_.reserve(entries_.size() + std::min(count, std::max<std::size_t>(entries_.size(), 64)));
}

void CDirContents::growOrder()
{
    entries_.reserve(std::max<std::size_t>(8, 2 * entries_.size()));
}

void CDirContents::addToIndex(CDirItem& entry)
{
    byPath_->add(entry.path, entry);
}

const PathIndex<CDirItem>& CDirContents::byPath() const
{
    if (!byPath_) {
        byPath_ = std::make_unique<PathIndex<CDirItem>>();
        byPath_->reserve(entries_.size());
        for (const EntryPointer entry : entries_)
            byPath_->add(entry->path, *entry);
    }
    return *byPath_;
}

CDirItem* CDirContents::findFile(const std::u16string& path) const
{
    for (CDirItem* entry : byPath().at(path)) {
        if ((entry->type == kFile || entry->type == kItemFile) && !entry->isDeleted())
            return entry;
    }
    return nullptr;
}

CDirItem* CDirContents::findEntry(const std::u16string& path, std::uint32_t type) const
{
    for (CDirItem* entry : byPath().at(path)) {
        if (entry->type == type && !entry->isDeleted())
            return entry;
    }
    return nullptr;
}

void CDirContents::erase(std::vector<EntryPointer>::const_iterator entry)
{
    CDirItem& gone = **entry;
    if (byPath_)
        byPath_->remove(gone.path, gone);
    entries_.erase(entry);
    store_.remove(gone);
}

bool CDirContents::removeEntry(const std::u16string& path)
{
    const std::span<CDirItem* const> atPath = byPath().at(path);
    return !atPath.empty() && removeEntry(*atPath.front());
}

bool CDirContents::removeEntry(const CDirItem& entry)
{
    const auto found = std::find_if(
        entries_.begin(), entries_.end(), [&](const EntryPointer candidate) { return candidate.get() == &entry; });
    if (found == entries_.end())
        return false;
    erase(found);
    return true;
}

namespace {

// Where each entry stands, looked up by its record's address: one flat table with room for twice the
// entries, probed linearly, so that a directory of any size is indexed with a single allocation.
class EntryPositions {
public:
    explicit EntryPositions(const std::vector<EntryPointer>& entries)
    {
        std::size_t size = 16;
        while (size < 2 * entries.size())
            size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::size_t at = home(entries[i].get());
            while (slots_[at].record)
                at = (at + 1) & mask_;
            slots_[at] = {entries[i].get(), i};
        }
    }

    // Asks for the slot where a search for `record` starts, ahead of the search.
    void prefetch(const CDirItem* record) const { __builtin_prefetch(&slots_[home(record)]); }

    // The position of `record` among the entries, or npos when it is not one of them.
    std::size_t find(const CDirItem* record) const
    {
        if (!record)
            return npos;
        for (std::size_t at = home(record); slots_[at].record; at = (at + 1) & mask_) {
            if (slots_[at].record == record)
                return slots_[at].position;
        }
        return npos;
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Slot {
        const CDirItem* record = nullptr;
        std::size_t position = 0;
    };

    std::size_t home(const CDirItem* record) const
    {
        // Records stand side by side in blocks: the low bits carry little information, a multiplication
        // spreads the rest.
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(record));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

} // namespace

void CDirContents::reorder(const std::vector<const CDirItem*>& listed)
{
    const EntryPositions positions(entries_);
    std::vector<EntryPointer> ordered;
    ordered.reserve(entries_.size());
    // The rows' records come in an order unrelated to the table's: looking a few ahead up in advance lets
    // those reads overlap.
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (i + ahead < listed.size())
            positions.prefetch(listed[i + ahead]);
        const CDirItem* record = listed[i];
        const std::size_t at = positions.find(record);
        // Not this directory's, or listed twice (its place is empty by then).
        if (at == EntryPositions::npos || !entries_[at])
            continue;
        ordered.push_back(std::exchange(entries_[at], nullptr));
    }
    for (const EntryPointer entry : entries_) {
        if (entry)
            ordered.push_back(entry);
    }
    entries_ = std::move(ordered);
    // The first entry at a path may be another now: the lookups are made again when next needed.
    byPath_.reset();
}

CDirContents& DirectoryRecords::create(std::u16string path, ui::HTREEITEM treeItem)
{
    records_.push_back(std::make_unique<CDirContents>(std::move(path), treeItem));
    CDirContents& created = *records_.back();
    if (byPath_)
        byPath_->add(created.path(), created);
    return created;
}

const PathIndex<CDirContents>& DirectoryRecords::byPath() const
{
    if (!byPath_) {
        byPath_.emplace();
        byPath_->reserve(records_.size());
        for (const std::unique_ptr<CDirContents>& record : records_)
            byPath_->add(record->path(), *record);
    }
    return *byPath_;
}

CDirContents* DirectoryRecords::find(const std::u16string& path) const
{
    const std::span<CDirContents* const> atPath = byPath().at(path);
    return atPath.empty() ? nullptr : atPath.front();
}

void DirectoryRecords::remove(const CDirContents& record)
{
    const auto found = std::find_if(records_.begin(), records_.end(),
        [&](const std::unique_ptr<CDirContents>& candidate) { return candidate.get() == &record; });
    if (found == records_.end())
        return;
    if (byPath_)
        byPath_->remove(record.path(), record);
    records_.erase(found);
}

void DirectoryRecords::remove(std::vector<const CDirContents*> records)
{
    std::sort(records.begin(), records.end(), std::less<>());
    const auto gone = [&](const std::unique_ptr<CDirContents>& record) {
        if (!std::binary_search(records.begin(), records.end(), record.get(), std::less<>()))
            return false;
        if (byPath_)
            byPath_->remove(record->path(), *record);
        return true;
    };
    records_.erase(std::remove_if(records_.begin(), records_.end(), gone), records_.end());
}

void DirectoryRecords::freeAll()
{
    // The index points into the records: it goes first.
    byPath_.reset();
    while (!records_.empty()) {
        if (records_.size() > 1)
            __builtin_prefetch(records_[records_.size() - 2].get());
        records_.pop_back();
    }
}

} // namespace views
