/*
 * Packs calls into pages of 4096, each a string of variable-length numbers and argument tails,
 * with a results vector and a name table beside it. append writes what decodePage reads back in
 * the same order: name index, argument count, then for each argument its kind and shared length,
 * its tail length and the tail. A page can be decoded without any other, but only from its start.
 * Ids are consecutive, so setResult finds a call by arithmetic.
 */
#include "CallPages.h"

#include <algorithm>

namespace emulator {

namespace {

// Numbers as variable-length numbers: seven bits a byte, the high bit set on all bytes but the last.
void putNumber(std::string& texts, std::size_t number)
{
    // 300 is written as two bytes: 0xAC (the low seven bits 0x2C with the high bit set), then
    // 0x02.
    while (number >= 0x80) {
        texts.push_back(static_cast<char>(0x80 | (number & 0x7F)));
        number >>= 7;
    }
    texts.push_back(static_cast<char>(number));
}

std::size_t takeNumber(const std::string& texts, std::size_t& at)
{
    std::size_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(texts[at++]);
        number |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return number;
    }
}

// A quoted phone text as the log shows it: ASCII goes in unit by unit, anything else through the one
// UTF-8 conversion the log's texts use.
void quote(std::u16string_view text, std::string& shown)
{
    // The units are ORed together, so the result reaches 0x80 as soon as one unit does.
    char16_t any = 0;
    for (const char16_t unit : text)
        any |= unit;
    if (any >= 0x80) {
        shown = CallLog::quoted(text);
        return;
    }
    shown.resize(text.size() + 2);
    char* out = shown.data();
    *out++ = '"';
    for (const char16_t unit : text)
        *out++ = static_cast<char>(unit);
    *out = '"';
}

std::size_t sharedLength(const std::string& left, const std::string& right)
{
    // Counted in bytes, so the cut may fall inside a UTF-8 character; the decoder joins the same
    // bytes again.
    const std::size_t most = std::min(left.size(), right.size());
    return static_cast<std::size_t>(std::mismatch(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(most),
                                                  right.begin())
                                        .first -
                                    left.begin());
}

} // namespace

std::size_t CallPages::nameIndex(Page& page, std::string_view object, std::string_view method)
{
    const auto names = [&](std::size_t index) {
        return page.names[index].first == object && page.names[index].second == method;
    };
    // Successive calls often share object and method, so the last match is tried before the
    // search.
    if (lastName_ < page.names.size() && names(lastName_))
        return lastName_;
    for (std::size_t index = 0; index < page.names.size(); ++index)
        if (names(index))
            return lastName_ = index;
    page.names.emplace_back(std::string(object), std::string(method));
    return lastName_ = page.names.size() - 1;
}

void CallPages::putArgument(Page& page, const CallArgument& argument)
{
    // Each kind is written against the last of its kind: a path against the path before, a number
    // against the number before.
    const bool quoted = argument.isQuoted();
    if (quoted)
        quote(argument.quotedText(), argument_);
    else
        argument_.assign(argument.text());
    std::string& last = quoted ? previous_.quoted : previous_.other;
    const std::size_t shared = sharedLength(last, argument_);
    // After "abc/x.bin", the argument "abc/y.bin" (both quoted) shares five bytes, the opening
    // quote included: 5 * 2 + 1 = 11 is written, then 6, then the six bytes from y to the closing
    // quote.
    putNumber(page.texts, shared * 2 + (quoted ? 1 : 0));
    putNumber(page.texts, argument_.size() - shared);
    page.texts.append(argument_, shared, std::string::npos);
    // The swap makes this text the next one's reference and keeps the old buffer for reuse.
    last.swap(argument_);
}

CallPages::Id CallPages::append(std::string_view object, std::string_view method, CallArguments arguments)
{
    if (pages_.empty() || pages_.back().results.size() == kCallsPerPage) {
        if (!pages_.empty())
            pages_.back().texts.shrink_to_fit(); // a full page grows no more
        pages_.emplace_back();
        pages_.back().results.reserve(kCallsPerPage);
        // A new page starts from empty references, as decodePage does; otherwise it would depend
        // on a page that dropOldest may have removed.
        previous_ = {};
        lastName_ = 0;
    }
    Page& page = pages_.back();
    putNumber(page.texts, nameIndex(page, object, method));
    putNumber(page.texts, arguments.size());
    for (const CallArgument& argument : arguments)
        putArgument(page, argument);
    // The size of results is also the page's call count, so the slot is added now and holds 0
    // until setResult.
    page.results.push_back(0);
    ++count_;
    return nextId_++;
}

void CallPages::setResult(Id id, std::int32_t result)
{
    if (id < firstId_)
        return;
    // With firstId_ 4096, id 8200 has index 4104, which is page 1, slot 8.
    const Id index = id - firstId_;
    const Id page = index / kCallsPerPage;
    const Id slot = index % kCallsPerPage;
    if (index < skipped_ || page >= pages_.size() || slot >= pages_[page].results.size())
        return;
    pages_[page].results[slot] = result;
}

void CallPages::dropOldest()
{
    if (count_ == 0)
        return;
    // The call is only marked as dropped: later calls in the page are written against its
    // arguments, so the page goes only when all its calls have been dropped.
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
    // Ids are not reused, so a late result for a forgotten call falls below firstId_ and is
    // ignored.
    firstId_ = nextId_;
}

std::vector<CallRecord> CallPages::records() const
{
    std::vector<CallRecord> records;
    records.reserve(count_);
    for (std::size_t page = 0; page < pages_.size(); ++page)
        decodePage(pages_[page], page == 0 ? skipped_ : 0, records);
    return records;
}

void CallPages::decodePage(const Page& page, std::size_t from, std::vector<CallRecord>& records)
{
    // Each argument is known only from the ones before it: the page is read from its first call on.
    Previous previous;
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < page.results.size(); ++slot) {
        const auto& [object, method] = page.names[takeNumber(page.texts, at)];
        CallRecord record;
        record.arguments.resize(takeNumber(page.texts, at));
        for (std::string& argument : record.arguments) {
            const std::size_t kindAndShared = takeNumber(page.texts, at);
            std::string& last = (kindAndShared & 1) != 0 ? previous.quoted : previous.other;
            const std::size_t rest = takeNumber(page.texts, at);
            // The low bit told the kind, and the halving discards it; what remains is the length
            // kept from the previous argument.
            last.resize(kindAndShared / 2);
            last.append(page.texts, at, rest);
            at += rest;
            argument = last;
        }
        // Skipped only after decoding, because the dropped calls still supply the text that later
        // arguments build on.
        if (slot < from)
            continue;
        record.object = object;
        record.method = method;
        record.result = page.results[slot];
        records.push_back(std::move(record));
    }
}

} // namespace emulator
