#pragma once

#include "platform/ui/TreeView.h"
#include "views/DirItem.h"
#include "views/EntryStore.h"
#include "views/PathIndex.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>


namespace views {

// An entry in a directory record's order: a plain pointer to a record the directory owns (read as the
// owning pointers it replaces were).
class EntryPointer {
public:
    EntryPointer(CDirItem* entry) noexcept : entry_(entry) {}

    CDirItem* get() const noexcept { return entry_; }
    CDirItem& operator*() const noexcept { return *entry_; }
    CDirItem* operator->() const noexcept { return entry_; }
    explicit operator bool() const noexcept { return entry_ != nullptr; }

private:
    CDirItem* entry_;
};

// The record of one directory shown in the tree: its phone path, its tree item and its entries
// (subdirectories first in the phone's order, then files and item files, then links; after a sort in the
// list, the list's order). The entries live as long as the record (or until removed) and never move; list
// rows point to them.
class CDirContents {
public:
    CDirContents(std::u16string path, ui::HTREEITEM treeItem);
    virtual ~CDirContents();
    CDirContents(const CDirContents&) = delete;
    CDirContents& operator=(const CDirContents&) = delete;

    const std::u16string& path() const { return path_; }
    ui::HTREEITEM treeItem() const { return treeItem_; }

    // Read only: the entries change through the members below, which keep the lookups by path right. An
    // entry's path does not change once it is here.
    const std::vector<EntryPointer>& entries() const { return entries_; }
    // Adds an entry made from these values (CDirItem's constructors') after the others.
    template <class... Arguments>
    CDirItem& emplace(Arguments&&... arguments)
    {
        roomForOneMore();
        return added(store_.emplace(std::forward<Arguments>(arguments)...));
    }
    // The same with the values of `entry`.
    CDirItem& append(std::unique_ptr<CDirItem> entry) { return emplace(std::move(*entry)); }
    // About `count` entries are about to be added (a listing's count, as the phone gave it): they are made
    // room for together.
    void expect(std::size_t count);

    // The first file or item-file entry, not marked deleted, at `path` (compared by phone::samePath); null
    // when none.
    CDirItem* findFile(const std::u16string& path) const;

    // Every entry at `path`, in the entries' order.
    std::span<CDirItem* const> entriesAt(const std::u16string& path) const { return byPath().at(path); }

    // The first entry of this type, not marked deleted, at `path`; null when none.
    CDirItem* findEntry(const std::u16string& path, std::uint32_t type) const;

    // Frees the first entry whose path is `path`; false when there is none.
    bool removeEntry(const std::u16string& path);
    // Frees this entry; false when it is not one of this directory's.
    bool removeEntry(const CDirItem& entry);

    // Puts `listed` (records of this directory, in the list's row order) first, keeping the others
    // (those without a row) behind them in their order. No record is lost or duplicated.
    void reorder(const std::vector<const CDirItem*>& listed);

private:
    // The entries by path, made at the first lookup (exploration needs none) and kept from then on.
    const PathIndex<CDirItem>& byPath() const;
    // Made before an entry, so that adding it to the order cannot fail once it is made.
    void roomForOneMore()
    {
        if (entries_.size() == entries_.capacity())
            growOrder();
    }
    void growOrder();
    CDirItem& added(CDirItem& entry)
    {
        entries_.push_back(&entry);
        if (byPath_)
            addToIndex(entry);
        return entry;
    }
    void addToIndex(CDirItem& entry);
    void erase(std::vector<EntryPointer>::const_iterator entry);

    std::u16string path_;
    ui::HTREEITEM treeItem_;
    // The store owns the entries; the vector holds their order. The index points into both: it goes first.
    EntryStore store_;
    std::vector<EntryPointer> entries_;
    // Held apart: most records never need one, and a tree has many records.
    mutable std::unique_ptr<PathIndex<CDirItem>> byPath_;
};

// The control's directory records, in creation order. Of several records at one path, lookups find the
// first created.
class DirectoryRecords {
public:
    CDirContents& create(std::u16string path, ui::HTREEITEM treeItem);

    // The first record at `path` (compared by phone::samePath, case-sensitive), or null.
    CDirContents* find(const std::u16string& path) const;

    // Takes the record out of the sequence and destroys it. (Looking it up by its path could pick another
    // record of the same path and leave this one dangling.)
    void remove(const CDirContents& record);
    // Takes all of these records out in one pass, keeping the others in their order, and destroys them.
    void remove(std::vector<const CDirContents*> records);

    // Frees every record and its entries, the last record first.
    void freeAll();

    std::size_t count() const { return records_.size(); }
    const std::vector<std::unique_ptr<CDirContents>>& all() const { return records_; }

private:
    // The records by path, made at the first lookup and kept from then on.
    const PathIndex<CDirContents>& byPath() const;

    std::vector<std::unique_ptr<CDirContents>> records_;
    mutable std::optional<PathIndex<CDirContents>> byPath_;
};

} // namespace views
