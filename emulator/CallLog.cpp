/*
 * Records each call in two steps: begin stores object, method and arguments and returns an id, and
 * finish stores the result under that id. One mutex guards the pages, the limit, the drop count
 * and the observer pointer, while CallPages does the packing. Readers get decoded copies and build
 * their texts from them after the lock is released.
 */
#include "CallLog.h"

#include "CallPages.h"

#include "text/Utf8.h"

#include <cstdio>

namespace emulator {

std::string CallRecord::call() const
{
    std::string text = object + "." + method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        text += (i == 0 ? "" : ", ") + arguments[i];
    return text + ")";
}

std::string CallRecord::text() const
{
    return call() + " -> " + CallLog::hex(static_cast<std::uint32_t>(result));
}

std::string CallArgument::shown() const
{
    return isQuoted_ ? CallLog::quoted(quoted_) : text_;
}

CallLog::CallLog() : pages_(std::make_unique<CallPages>()) {}

CallLog::~CallLog() = default;

void CallLog::setObserver(Observer observer)
{
    std::lock_guard lock(mutex_);
    // Shared ownership lets a begin that has already copied the pointer finish calling the old
    // observer after it is replaced here.
    observer_ = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
}

void CallLog::setLimit(std::optional<std::size_t> calls)
{
    std::lock_guard lock(mutex_);
    limit_ = calls;
    // A lower limit takes effect at once: with 10 calls kept and a limit of 4, six go and dropped_
    // rises by 6.
    while (limit_ && pages_->size() > *limit_) {
        pages_->dropOldest();
        ++dropped_;
    }
}

std::uint64_t CallLog::dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

CallLog::Id CallLog::begin(std::string_view object, std::string_view method, CallArguments arguments)
{
    std::shared_ptr<const Observer> observer;
    Id id = 0;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
        id = pages_->append(object, method, arguments);
        // The log was within its limit before this call, so dropping one is enough. With a limit
        // of 0 the new call itself goes, and its finish changes nothing.
        if (limit_ && pages_->size() > *limit_) {
            pages_->dropOldest();
            ++dropped_;
        }
    }
    if (observer) {
        CallRecord record{std::string(object), std::string(method), {}, 0};
        for (const CallArgument& argument : arguments)
            record.arguments.push_back(argument.shown());
        (*observer)(record);
    }
    return id;
}

void CallLog::finish(Id id, std::int32_t result)
{
    std::lock_guard lock(mutex_);
    pages_->setResult(id, result); // a cleared log forgets calls still running, a full one its oldest
}

std::vector<CallRecord> CallLog::records() const
{
    std::lock_guard lock(mutex_);
    return pages_->records();
}

std::vector<std::string> CallLog::calls() const
{
    std::vector<std::string> texts;
    // records() takes the lock itself; holding the non-recursive mutex here would deadlock.
    for (const CallRecord& record : records())
        texts.push_back(record.call());
    return texts;
}

std::vector<std::string> CallLog::calls(std::string_view method) const
{
    std::vector<std::string> texts;
    for (const CallRecord& record : records())
        if (record.method == method)
            texts.push_back(record.call());
    return texts;
}

void CallLog::clear()
{
    std::lock_guard lock(mutex_);
    pages_->clear();
    dropped_ = 0;
}

std::string CallLog::quoted(std::u16string_view text)
{
    const std::string utf8 = Lang::Platform::toUtf8(text);
    std::string shown;
    shown.reserve(utf8.size() + 2);
    shown += '"';
    shown += utf8;
    shown += '"';
    return shown;
}

std::string CallLog::hex(std::uint32_t value)
{
    // Room for "0x", eight digits and the terminating zero.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace emulator
