#pragma once

#include "phone/PhonePaths.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace views {

// Records by path, as phone::samePath compares paths (case-sensitive): the records of each path in the
// order they were added, so that "the first record at this path" is found without walking them all.
template <class Record>
class PathIndex {
public:
    void add(std::u16string_view path, Record& record) { slots_[phone::samePathKey(path)].push_back(&record); }

    // Takes `record` out of the records of `path`; nothing when it is not there.
    void remove(std::u16string_view path, const Record& record)
    {
        const auto slot = slots_.find(phone::samePathKey(path));
        if (slot == slots_.end())
            return;
        std::vector<Record*>& records = slot->second;
        const auto found = std::find(records.begin(), records.end(), &record);
        if (found != records.end())
            records.erase(found);
        if (records.empty())
            slots_.erase(slot);
    }

    // The records at `path`, first added first; empty when there are none.
    std::span<Record* const> at(std::u16string_view path) const
    {
        const auto slot = slots_.find(phone::samePathKey(path));
        return slot == slots_.end() ? std::span<Record* const>() : std::span<Record* const>(slot->second);
    }

    void reserve(std::size_t count) { slots_.reserve(count); }

private:
    std::unordered_map<std::u16string, std::vector<Record*>> slots_;
};

} // namespace views
