#include "views/DirContents.h"

#include "phone/PhonePaths.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace views {

CDirContents::CDirContents(std::u16string path, ui::HTREEITEM treeItem) : path_(std::move(path)), treeItem_(treeItem)
{
}

CDirItem& CDirContents::append(std::unique_ptr<CDirItem> entry)
{
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

CDirItem* CDirContents::findFile(const std::u16string& path) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<CDirItem>& entry) {
        return (entry->type == kFile || entry->type == kItemFile) && !entry->isDeleted() && phone::samePath(entry->path, path);
    });
    return found == entries_.end() ? nullptr : found->get();
}

CDirItem* CDirContents::findEntry(const std::u16string& path, std::uint32_t type) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<CDirItem>& entry) {
        return entry->type == type && !entry->isDeleted() && phone::samePath(entry->path, path);
    });
    return found == entries_.end() ? nullptr : found->get();
}

bool CDirContents::removeEntry(const std::u16string& path)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
        [&](const std::unique_ptr<CDirItem>& entry) { return phone::samePath(entry->path, path); });
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

void CDirContents::reorder(const std::vector<const CDirItem*>& listed)
{
    std::unordered_set<const CDirItem*> placed;
    placed.reserve(listed.size());
    std::vector<std::unique_ptr<CDirItem>> ordered;
    ordered.reserve(entries_.size());

    // Index the entries once so that the reordering stays linear in the directory's size.
    std::unordered_map<const CDirItem*, std::size_t> position;
    position.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        position.emplace(entries_[i].get(), i);

    for (const CDirItem* record : listed) {
        const auto at = position.find(record);
        if (at == position.end() || !placed.insert(record).second)
            continue; // not this directory's, or listed twice
        ordered.push_back(std::move(entries_[at->second]));
    }
    for (std::unique_ptr<CDirItem>& entry : entries_) {
        if (entry)
            ordered.push_back(std::move(entry));
    }
    entries_ = std::move(ordered);
}

CDirContents& DirectoryRecords::create(std::u16string path, ui::HTREEITEM treeItem)
{
    records_.push_back(std::make_unique<CDirContents>(std::move(path), treeItem));
    return *records_.back();
}

CDirContents* DirectoryRecords::find(const std::u16string& path) const
{
    for (const std::unique_ptr<CDirContents>& record : records_) {
        if (phone::samePath(record->path(), path))
            return record.get();
    }
    return nullptr;
}

void DirectoryRecords::remove(const CDirContents& record)
{
    const auto found = std::find_if(records_.begin(), records_.end(),
        [&](const std::unique_ptr<CDirContents>& candidate) { return candidate.get() == &record; });
    if (found != records_.end())
        records_.erase(found);
}

void DirectoryRecords::freeAll()
{
    while (!records_.empty())
        records_.pop_back();
}

} // namespace views
