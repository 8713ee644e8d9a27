#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// One call into the emulated phone. Texts are UTF-8 so that test failures print them readably.
struct CallRecord {
    std::string object; // "device", "diag", "fs14", "fs20", "util18", "util19", "enum", "stream"
    std::string method;
    std::vector<std::string> arguments; // strings quoted, numbers in decimal, attribute words in hex
    std::int32_t result = 0;

    // fs14.ReadFile("abc/x.bin")
    std::string call() const;
    // fs14.ReadFile("abc/x.bin") -> 0x80042002
    std::string text() const;
};

// A phone text that the log shows in quotes, as CallLog::quoted() writes it. Only a view: the text must
// outlive the call's logging.
struct QuotedText {
    std::u16string_view text;
};

// One argument of a call as the log takes it: a text as it is shown, or a phone text to be quoted. A
// quoted text is converted straight into the log's page, so that logging a path costs no string of its
// own.
class CallArgument {
public:
    CallArgument(std::string text) : text_(std::move(text)) {}
    CallArgument(const char* text) : text_(text) {}
    CallArgument(QuotedText quoted) : quoted_(quoted.text), isQuoted_(true) {}

    bool isQuoted() const noexcept { return isQuoted_; }
    // The text as given; for a quoted argument, its phone text by quotedText().
    const std::string& text() const noexcept { return text_; }
    std::u16string_view quotedText() const noexcept { return quoted_; }
    // The argument as the log shows it.
    std::string shown() const;

private:
    std::string text_;
    std::u16string_view quoted_;
    bool isQuoted_ = false;
};

// The arguments of one call, in order; they live as long as the expression that calls.
using CallArguments = std::initializer_list<CallArgument>;

class CallPages;

// Every call in the order the calls began; results are filled in as they end. Thread-safe.
//
// The log keeps every call unless it is given a limit: then it keeps the latest calls up to the limit and
// counts those it dropped, until it is cleared. Calls are kept compactly (their texts packed in pages of
// many calls each), so a long log costs little memory and little time to free.
class CallLog {
public:
    using Id = std::uint64_t;

    CallLog();
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    // Called, on the calling thread and outside the log's lock, as each call begins: a test can act while
    // a call is under way (on a worker, say). The observer must not call into the log.
    using Observer = std::function<void(const CallRecord& call)>;
    void setObserver(Observer observer);

    // At most `calls` calls are kept from now on (the oldest go first); none means every call.
    void setLimit(std::optional<std::size_t> calls);
    // The calls dropped for the limit since the log was last cleared.
    std::uint64_t dropped() const;

    Id begin(std::string_view object, std::string_view method, CallArguments arguments);
    void finish(Id id, std::int32_t result);

    std::vector<CallRecord> records() const;
    // CallRecord::call() of every record.
    std::vector<std::string> calls() const;
    // The calls of one method only, for tests that care about one kind of call.
    std::vector<std::string> calls(std::string_view method) const;
    // Forgets the calls kept and the count of those dropped.
    void clear();

    static std::string quoted(std::u16string_view text);
    static std::string hex(std::uint32_t value);

private:
    mutable std::mutex mutex_;
    std::unique_ptr<CallPages> pages_;
    std::optional<std::size_t> limit_;
    std::uint64_t dropped_ = 0;
    std::shared_ptr<const Observer> observer_;
};

} // namespace emulator
