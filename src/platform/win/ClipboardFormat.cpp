/*
 * Hands out process-wide numbers for clipboard format names and turns the numbers back into names.
 * Both public functions go to one table, where a map from the folded name gives the number and a
 * vector indexed by number keeps the first spelling. One mutex guards both, and entries are not
 * removed, so a number stays valid once given.
 */
#include "platform/win/ClipboardFormat.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace win {
namespace {

constexpr com::UINT firstRegistered = 0xC000;
// Formats are 16-bit numbers (CLIPFORMAT), so the table ends at 0xFFFF.
constexpr std::size_t capacity = 0x10000 - firstRegistered;

// Names compare ignoring ASCII case only, as the PC's atom table does for these names.
std::u16string foldedAscii(const char16_t* name)
{
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

class FormatTable {
public:
    static FormatTable& instance()
    {
        static FormatTable table;
        return table;
    }

    com::UINT registerName(const char16_t* name)
    {
        std::u16string key = foldedAscii(name);
        std::lock_guard lock(mutex_);
        if (const auto found = numbers_.find(key); found != numbers_.end())
            return found->second;
        // The lookup comes first, so a full table of 16384 names still answers for names it knows;
        // only a new name gets 0.
        if (names_.size() >= capacity)
            return 0;
        // The number follows from the vector's size: with two names stored, the next gets 0xC002.
        // Erasing an entry would make numbers repeat.
        const com::UINT number = firstRegistered + static_cast<com::UINT>(names_.size());
        names_.emplace_back(name);
        numbers_.emplace(std::move(key), number);
        return number;
    }

    std::u16string name(com::UINT format)
    {
        std::lock_guard lock(mutex_);
        if (format < firstRegistered || format - firstRegistered >= names_.size())
            return {};
        return names_[format - firstRegistered];
    }

private:
    std::mutex mutex_;
    std::vector<std::u16string> names_; // as first registered, by number - firstRegistered
    std::unordered_map<std::u16string, com::UINT> numbers_;
};

} // namespace

com::UINT RegisterClipboardFormatW(const char16_t* name)
{
    if (!name || !*name)
        return 0;
    return FormatTable::instance().registerName(name);
}

std::u16string clipboardFormatName(com::UINT format)
{
    if (format == CF_HDROP)
        return u"CF_HDROP";
    return FormatTable::instance().name(format);
}

} // namespace win
