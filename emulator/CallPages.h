#pragma once

#include "CallLog.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace emulator {

// The calls of a log packed for keeping: the texts of many calls share one string per page, so a call
// costs a few bytes, and a million calls are freed in a few hundred steps. Within a page, a call names
// its object and method by their place in the page's table of them, and each argument keeps only what
// differs from the argument before it of its kind (a quoted text or another), since one call after the
// other names the same directory. The oldest calls can be dropped one at a time; ids go on counting
// across drops and clears. Not thread-safe: the log serialises the calls.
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

    struct Page {
        std::string texts;
        std::vector<std::int32_t> results;
        std::vector<std::pair<std::string, std::string>> names; // objects and methods, as the calls name them
    };
    // The arguments last written to or read from a page, which the next ones are written against.
    struct Previous {
        std::string quoted;
        std::string other;
    };

    std::size_t nameIndex(Page& page, std::string_view object, std::string_view method);
    void putArgument(Page& page, const CallArgument& argument);
    static void decodePage(const Page& page, std::size_t from, std::vector<CallRecord>& records);

    std::deque<Page> pages_;
    std::size_t skipped_ = 0; // calls of the first page already dropped
    std::size_t count_ = 0;
    Id firstId_ = 0; // of the first page's first call
    Id nextId_ = 0;
    Previous previous_;     // of the last page
    std::size_t lastName_ = 0; // the last page's table entry used last
    std::string argument_;  // an argument's text while it is written
};

} // namespace emulator
