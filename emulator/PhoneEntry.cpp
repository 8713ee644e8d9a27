/*
 * Keeps the derived facts of a tree node in step with its data: the size follows the content, and
 * the child counts follow adopt and release, so linkCount needs no walk over the children.
 */
#include "PhoneEntry.h"

#include "PhonePath.h"

namespace emulator {

std::uint32_t mode::defaultFor(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Directory: return kDirectory;
    case EntryKind::File: return kFile;
    case EntryKind::Link: return kLink;
    case EntryKind::ItemFile: return kItemFile;
    }
    return kFile;
}

void PhoneEntry::setContent(ContentPtr content)
{
    // The size is taken before the move below empties `content`; null content counts as 0 bytes.
    contentSize_ = content ? content->size() : 0;
    content_ = std::move(content);
}

std::uint32_t PhoneEntry::size() const
{
    switch (kind) {
    case EntryKind::File:
    case EntryKind::ItemFile: return contentSize_;
    case EntryKind::Link: return static_cast<std::uint32_t>(targetText().size());
    case EntryKind::Directory: return 0;
    }
    return 0;
}

std::uint32_t PhoneEntry::linkCount() const
{
    if (kind != EntryKind::Directory)
        return 1;
    return 2 + directoryChildren; // its own name and its ".", and each subdirectory's ".."
}

namespace {

// A change of -1 converts to the largest unsigned value, and the addition wraps: 3 becomes 2.
void count(PhoneEntry& directory, EntryKind kind, std::int32_t change)
{
    if (kind == EntryKind::Directory)
        directory.directoryChildren += static_cast<std::uint32_t>(change);
    else if (kind == EntryKind::Link)
        directory.linkChildren += static_cast<std::uint32_t>(change);
}

} // namespace

PhoneEntry* PhoneEntry::adopt(std::u16string name, PhoneEntry child)
{
    // Copied first, as `child` is moved from before the counting.
    const EntryKind childKind = child.kind;
    const auto [position, placed] = children.emplace(std::move(name), std::move(child));
    if (!placed)
        return nullptr;
    count(*this, childKind, 1);
    return &position->second;
}

void PhoneEntry::release(Children::iterator position)
{
    // Counted before the erase, which destroys the entry that holds the kind.
    count(*this, position->second.kind, -1);
    children.erase(position);
}

std::u16string PhoneEntry::targetText() const
{
    return PhonePath::join(targetNames);
}

} // namespace emulator
