#include "CallLog.h"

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

void CallLog::setObserver(Observer observer)
{
    std::lock_guard lock(mutex_);
    observer_ = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
}

CallLog::Id CallLog::begin(std::string object, std::string method, std::vector<std::string> arguments)
{
    std::shared_ptr<const Observer> observer;
    CallRecord record{std::move(object), std::move(method), std::move(arguments), 0};
    Id id = 0;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
        if (observer)
            records_.push_back(record);
        else
            records_.push_back(std::move(record));
        id = first_ + records_.size() - 1;
    }
    if (observer)
        (*observer)(record);
    return id;
}

void CallLog::finish(Id id, std::int32_t result)
{
    std::lock_guard lock(mutex_);
    if (id >= first_ && id - first_ < records_.size()) // a cleared log forgets calls still running
        records_[id - first_].result = result;
}

std::vector<CallRecord> CallLog::records() const
{
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::vector<std::string> CallLog::calls() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(records_.size());
    for (const CallRecord& record : records_)
        texts.push_back(record.call());
    return texts;
}

std::vector<std::string> CallLog::calls(std::string_view method) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const CallRecord& record : records_)
        if (record.method == method)
            texts.push_back(record.call());
    return texts;
}

void CallLog::clear()
{
    std::lock_guard lock(mutex_);
    first_ += records_.size();
    records_.clear();
}

std::string CallLog::quoted(std::u16string_view text)
{
    return "\"" + Lang::Platform::toUtf8(text) + "\"";
}

std::string CallLog::hex(std::uint32_t value)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace emulator
