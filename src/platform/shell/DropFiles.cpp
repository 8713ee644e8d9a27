#include "platform/shell/DropFiles.h"

#include "platform/com/LockedBlock.h"

#include <algorithm>
#include <cstring>

namespace shell {
namespace {

constexpr UINT countQuery = 0xFFFFFFFF;

// The names of a locked list, read without ever leaving the block: a name that the block ends inside is
// not a name, and the list ends before it.
class NameList {
public:
    explicit NameList(HDROP drop) : block_(drop)
    {
        if (!block_.bytes() || block_.size() < sizeof(DROPFILES))
            return;
        DROPFILES header;
        std::memcpy(&header, block_.bytes(), sizeof header);
        if (header.pFiles > block_.size())
            return;
        first_ = header.pFiles;
        unit_ = header.fWide ? sizeof(char16_t) : 1;
        valid_ = true;
    }

    // Calls visit(offset, length) for each name, in order, until it returns false.
    template <class Visit>
    void walk(Visit visit) const
    {
        if (!valid_)
            return;
        std::size_t at = first_;
        for (;;) {
            std::size_t end = at;
            while (end + unit_ <= block_.size() && unitAt(end) != 0)
                end += unit_;
            if (end + unit_ > block_.size() || end == at)
                return;
            if (!visit(at, (end - at) / unit_))
                return;
            at = end + unit_;
        }
    }

    // Narrow names are Latin-1: each byte is the unit of the same number.
    char16_t unitAt(std::size_t offset) const
    {
        if (unit_ == 1)
            return static_cast<char16_t>(static_cast<unsigned char>(block_.bytes()[offset]));
        char16_t unit;
        std::memcpy(&unit, block_.bytes() + offset, sizeof unit);
        return unit;
    }

    void copy(std::size_t offset, std::size_t length, char16_t* out) const
    {
        if (unit_ == sizeof(char16_t)) {
            std::memcpy(out, block_.bytes() + offset, length * sizeof(char16_t));
            return;
        }
        for (std::size_t i = 0; i < length; ++i)
            out[i] = unitAt(offset + i);
    }

private:
    com::LockedBlock block_;
    bool valid_ = false;
    std::size_t first_ = 0;
    std::size_t unit_ = sizeof(char16_t);
};

} // namespace

UINT DragQueryFileW(HDROP drop, UINT index, char16_t* file, UINT count)
{
    const NameList names(drop);
    UINT seen = 0;
    UINT result = 0;
    names.walk([&](std::size_t offset, std::size_t length) {
        if (index != countQuery && seen == index) {
            if (!file) {
                result = static_cast<UINT>(length);
            } else if (count > 0) {
                result = static_cast<UINT>(std::min<std::size_t>(length, count - 1));
                names.copy(offset, result, file);
                file[result] = 0;
            }
            return false;
        }
        ++seen;
        return true;
    });
    return index == countQuery ? seen : result;
}

std::vector<std::u16string> droppedFileNames(HDROP drop)
{
    std::vector<std::u16string> result;
    const NameList names(drop);
    names.walk([&](std::size_t offset, std::size_t length) {
        std::u16string& name = result.emplace_back(length, u'\0');
        names.copy(offset, length, name.data());
        return true;
    });
    return result;
}

HDROP makeDropFiles(const std::vector<std::u16string>& names)
{
    std::size_t units = 1; // the empty name that ends the list
    for (const std::u16string& name : names)
        units += name.size() + 1;
    HDROP drop = com::GlobalAlloc(com::GHND, sizeof(DROPFILES) + units * sizeof(char16_t));
    if (!drop)
        return nullptr;
    const com::LockedBlock block(drop);
    const DROPFILES header;
    std::memcpy(block.bytes(), &header, sizeof header);
    // The block is zeroed, so every terminator is already there.
    std::byte* next = block.bytes() + sizeof header;
    for (const std::u16string& name : names) {
        std::memcpy(next, name.data(), name.size() * sizeof(char16_t));
        next += (name.size() + 1) * sizeof(char16_t);
    }
    return drop;
}

} // namespace shell
