#include "phone/PhonePaths.h"

#include "phone/OptionMask.h"

#include <algorithm>

namespace phone {
namespace {

std::u16string preparedForSplitting(std::u16string_view path, com::LONG optionMask)
{
    std::u16string text(path);
    if (optionMask & options::kBackslashSeparates)
        std::replace(text.begin(), text.end(), u'\\', u'/');
    return trimmed(text, u" /");
}

} // namespace

std::u16string trimmed(std::u16string_view text, std::u16string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::u16string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(characters);
    return std::u16string(text.substr(first, last - first + 1));
}

std::u16string_view pathKey(std::u16string_view path) noexcept
{
    constexpr std::u16string_view separators = u"/\\";
    const std::size_t first = path.find_first_not_of(separators);
    if (first == std::u16string_view::npos)
        return {};
    return path.substr(first, path.find_last_not_of(separators) - first + 1);
}

bool samePath(std::u16string_view first, std::u16string_view second) noexcept
{
    return pathKey(first) == pathKey(second);
}

std::u16string normalisePhonePath(std::u16string_view path, com::LONG optionMask)
{
    std::u16string text = trimmed(path, u" /\\");
    if (optionMask & options::kLowerCasePaths)
        text = toLowerCase(text);
    return text;
}

std::u16string parentOfPhonePath(std::u16string_view path, com::LONG optionMask)
{
    const std::u16string text = preparedForSplitting(path, optionMask);
    const std::size_t slash = text.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string() : text.substr(0, slash);
}

std::u16string nameOfPhonePath(std::u16string_view path, com::LONG optionMask)
{
    const std::u16string text = preparedForSplitting(path, optionMask);
    const std::size_t slash = text.rfind(u'/');
    return slash == std::u16string::npos ? text : text.substr(slash + 1);
}

std::u16string toLowerCase(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 0x20);
    }
    return lower;
}

} // namespace phone
