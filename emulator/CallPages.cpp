#include "CallPages.h"

namespace emulator {

namespace {

// Lengths as variable-length numbers: seven bits a byte, the high bit set on all bytes but the last.
void putLength(std::string& texts, std::size_t length)
{
    while (length >= 0x80) {
        texts.push_back(static_cast<char>(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    texts.push_back(static_cast<char>(length));
}

std::size_t takeLength(const std::string& texts, std::size_t& at)
{
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(texts[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

void putText(std::string& texts, std::string_view text)
{
    putLength(texts, text.size());
    texts.append(text.data(), text.size());
}

// A quoted phone text: ASCII goes in unit by unit, anything else through the one UTF-8 conversion the
// log's texts use.
void putQuoted(std::string& texts, std::u16string_view text)
{
    char16_t any = 0;
    for (const char16_t unit : text)
        any |= unit;
    if (any >= 0x80) {
        putText(texts, CallLog::quoted(text));
        return;
    }
    putLength(texts, text.size() + 2);
    const std::size_t at = texts.size();
    texts.resize(at + text.size() + 2);
    char* out = texts.data() + at;
    *out++ = '"';
    for (const char16_t unit : text)
        *out++ = static_cast<char>(unit);
    *out = '"';
}

void putArgument(std::string& texts, const CallArgument& argument)
{
    if (argument.isQuoted())
        putQuoted(texts, argument.quotedText());
    else
        putText(texts, argument.text());
}

std::string takeText(const std::string& texts, std::size_t& at)
{
    const std::size_t length = takeLength(texts, at);
    std::string text = texts.substr(at, length);
    at += length;
    return text;
}

} // namespace

CallPages::Id CallPages::append(std::string_view object, std::string_view method,
                                CallArguments arguments)
{
    if (pages_.empty() || pages_.back().entries.size() == kCallsPerPage) {
        if (!pages_.empty())
            pages_.back().texts.shrink_to_fit(); // a full page grows no more
        pages_.emplace_back();
        pages_.back().entries.reserve(kCallsPerPage);
    }
    Page& page = pages_.back();
    page.entries.push_back({static_cast<std::uint32_t>(page.texts.size()), 0});
    putText(page.texts, object);
    putText(page.texts, method);
    putLength(page.texts, arguments.size());
    for (const CallArgument& argument : arguments)
        putArgument(page.texts, argument);
    ++count_;
    return nextId_++;
}

void CallPages::setResult(Id id, std::int32_t result)
{
    if (id < firstId_)
        return;
    const Id index = id - firstId_;
    const Id page = index / kCallsPerPage;
    const Id slot = index % kCallsPerPage;
    if (index < skipped_ || page >= pages_.size() || slot >= pages_[page].entries.size())
        return;
    pages_[page].entries[slot].result = result;
}

void CallPages::dropOldest()
{
    if (count_ == 0)
        return;
    ++skipped_;
    --count_;
    if (skipped_ == kCallsPerPage) {
        pages_.pop_front();
        firstId_ += kCallsPerPage;
        skipped_ = 0;
    }
}

void CallPages::clear()
{
    pages_.clear();
    skipped_ = 0;
    count_ = 0;
    firstId_ = nextId_;
}

std::vector<CallRecord> CallPages::records() const
{
    std::vector<CallRecord> records;
    records.reserve(count_);
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const std::vector<Entry>& entries = pages_[page].entries;
        for (std::size_t slot = page == 0 ? skipped_ : 0; slot < entries.size(); ++slot)
            records.push_back(decode(pages_[page], entries[slot]));
    }
    return records;
}

CallRecord CallPages::decode(const Page& page, const Entry& entry)
{
    std::size_t at = entry.offset;
    CallRecord record;
    record.object = takeText(page.texts, at);
    record.method = takeText(page.texts, at);
    record.arguments.resize(takeLength(page.texts, at));
    for (std::string& argument : record.arguments)
        argument = takeText(page.texts, at);
    record.result = entry.result;
    return record;
}

} // namespace emulator
