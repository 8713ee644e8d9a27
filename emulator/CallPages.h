#pragma once

#include "CallLog.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace emulator {

// The calls of a log packed for keeping: the texts of many calls share one string per page, so a call
// costs its texts and a few bytes, and a million calls are freed in a few hundred steps. The oldest calls
// can be dropped one at a time; ids go on counting across drops and clears. Not thread-safe: the log
// serialises the calls.
class CallPages {
public:
    using Id = std::uint64_t;

    Id append(std::string_view object, std::string_view method, CallArguments arguments);
    // Nothing for a call no longer kept.
    void setResult(Id id, std::int32_t result);
    // The oldest call kept goes; nothing when none is kept.
    void dropOldest();
    void clear();

    std::size_t size() const noexcept { return count_; }
    // Every call kept, oldest first.
    std::vector<CallRecord> records() const;

private:
    static constexpr std::size_t kCallsPerPage = 4096;

    struct Entry {
        std::uint32_t offset; // of the call's texts in its page
        std::int32_t result;
    };
    struct Page {
        std::string texts;
        std::vector<Entry> entries;
    };

    static CallRecord decode(const Page& page, const Entry& entry);

    std::deque<Page> pages_;
    std::size_t skipped_ = 0; // calls of the first page already dropped
    std::size_t count_ = 0;
    Id firstId_ = 0; // of the first page's first call
    Id nextId_ = 0;
};

} // namespace emulator
