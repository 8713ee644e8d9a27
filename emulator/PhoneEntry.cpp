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

std::uint32_t PhoneEntry::size() const
{
    switch (kind) {
    case EntryKind::File:
    case EntryKind::ItemFile: return content ? content->size() : 0;
    case EntryKind::Link: return static_cast<std::uint32_t>(targetText().size());
    case EntryKind::Directory: return 0;
    }
    return 0;
}

std::uint32_t PhoneEntry::linkCount() const
{
    if (kind != EntryKind::Directory)
        return 1;
    std::uint32_t count = 2; // its own name and its "."
    for (const auto& [name, child] : children)
        count += child->kind == EntryKind::Directory ? 1 : 0;
    return count;
}

std::u16string PhoneEntry::targetText() const
{
    return PhonePath::join(targetNames);
}

} // namespace emulator
