/*
 * Reads a date, a time of day or both from typed text and gives back the moment together with
 * which halves were given. parseDateTime() cuts the text at blanks into one or two words and lets
 * fields() split each into numbers, first as a date at '-', then as a time at ':'. The ranges are
 * checked last, on a copy, and failure at any stage gives nothing.
 */
#include "host/DateTimeText.h"

#include <charconv>
#include <vector>

namespace host {
namespace {

// The numbers of "a<sep>b<sep>c" (two or three of them), or none.
std::optional<std::vector<int>> fields(std::string_view text, char separator, std::size_t least, std::size_t most)
{
    std::vector<int> numbers;
    while (true) {
        const std::size_t end = text.find(separator);
        // For the last number end is npos, and substr then takes the rest of the text.
        const std::string_view part = text.substr(0, end);
        int value = 0;
        const auto [next, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that does not fit, so next must have reached the
        // end: "05x" is refused, as is the empty part in "2024--01".
        if (part.empty() || error != std::errc() || next != part.data() + part.size())
            return std::nullopt;
        numbers.push_back(value);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (numbers.size() < least || numbers.size() > most)
        return std::nullopt;
    return numbers;
}

} // namespace

std::optional<PickedTime> parseDateTime(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::size_t end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    if (words.empty() || words.size() > 2)
        return std::nullopt;

    PickedTime picked;
    bool date = false;
    bool time = false;
    for (const std::string_view word : words) {
        // The halves may come in either order. A second date fails the !date test and then does
        // not parse as a time, so two dates give nothing.
        if (const auto ymd = fields(word, '-', 3, 3); ymd && !date) {
            picked.time.wYear = static_cast<ui::WORD>((*ymd)[0]);
            picked.time.wMonth = static_cast<ui::WORD>((*ymd)[1]);
            picked.time.wDay = static_cast<ui::WORD>((*ymd)[2]);
            date = true;
        } else if (const auto hms = fields(word, ':', 2, 3); hms && !time) {
            picked.time.wHour = static_cast<ui::WORD>((*hms)[0]);
            picked.time.wMinute = static_cast<ui::WORD>((*hms)[1]);
            picked.time.wSecond = static_cast<ui::WORD>(hms->size() == 3 ? (*hms)[2] : 0);
            time = true;
        } else {
            return std::nullopt;
        }
    }
    picked.pick = date && time ? AnswerStep::Pick::whole : date ? AnswerStep::Pick::dateOnly : AnswerStep::Pick::timeOnly;
    // Checked with a real date in the half that was not given.
    ui::SYSTEMTIME check = picked.time;
    if (!date) {
        check.wYear = 2000;
        check.wMonth = 1;
        check.wDay = 1;
    }
    if (!ui::isValidSystemTime(check) || picked.time.wHour > 23 || picked.time.wMinute > 59 || picked.time.wSecond > 59)
        return std::nullopt;
    return picked;
}

} // namespace host
