/*
 * Compares, joins, splits and normalises phone paths as pure text, without asking the phone.
 * pathKey strips the separators at the ends and is the base for comparing, hashing and joining,
 * while trimmed serves the functions that also drop spaces. samePath and samePathKey must keep the
 * same rules, or lookups that hash the one and compare with the other would miss entries.
 */
#include "phone/PhonePaths.h"

#include "phone/OptionMask.h"

#include <algorithm>

namespace phone {
namespace {

std::u16string preparedForSplitting(std::u16string_view path, com::LONG optionMask)
{
    std::u16string text(path);
    // The replacement comes before the trimming so that a "\" at an end is trimmed too:
    // "abc\x.bin\" becomes "abc/x.bin/" and then "abc/x.bin". Without the option a "\" is an
    // ordinary character here.
    if (optionMask & options::kBackslashSeparates)
        std::replace(text.begin(), text.end(), u'\\', u'/');
    return trimmed(text, u" /");
}

} // namespace

std::u16string trimmed(std::u16string_view text, std::u16string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    // Text that is empty or made up wholly of `characters` has no first kept position; the
    // subtraction below would be meaningless for it.
    if (first == std::u16string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(characters);
    return std::u16string(text.substr(first, last - first + 1));
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text.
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
    const std::u16string_view a = pathKey(first);
    const std::u16string_view b = pathKey(second);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] != b[j])
            return false;
        // Each side skips to the last "/" of its own run. For "abc//x.bin" and "abc/x.bin", i
        // moves from 3 to 4 while j stays at 3, and the steps below bring both to the "x".
        if (a[i] == u'/') {
            while (i + 1 < a.size() && a[i + 1] == u'/')
                ++i;
            while (j + 1 < b.size() && b[j + 1] == u'/')
                ++j;
        }
        ++i;
        ++j;
    }
    // Both keys must be used up: "abc" against "abc/x.bin" leaves the loop with i at its end but j
    // at 3, so they differ.
    return i == a.size() && j == b.size();
}

std::u16string samePathKey(std::u16string_view path)
{
    const std::u16string_view key = pathKey(path);
    std::u16string text;
    text.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Looks back in the key, not in the text built so far; "a///b" keeps its first "/" and
        // skips the next two, giving "a/b".
        if (key[i] == u'/' && i > 0 && key[i - 1] == u'/')
            continue;
        text += key[i];
    }
    return text;
}

std::u16string joinPath(std::u16string_view directory, std::u16string_view name)
{
    // Only the directory is stripped; `name` is appended exactly as given. An empty key gets no
    // "/", so a file in the root does not start with one.
    const std::u16string_view key = pathKey(directory);
    std::u16string path;
    path.reserve(key.size() + 1 + name.size());
    path += key;
    if (!key.empty())
        path += u'/';
    path += name;
    return path;
}

std::u16string normalisePhonePath(std::u16string_view path, com::LONG optionMask)
{
    // The predicate below matches two slashes only, so doubled letters survive: "/aa//b/" becomes
    // "aa/b".
    std::u16string text = trimmed(path, u" /\\");
    // A record made under a root given as "abc/" joins "abc/" and "/x.bin"; the phone has no empty names.
    text.erase(std::unique(text.begin(), text.end(), [](char16_t a, char16_t b) { return a == u'/' && b == u'/'; }),
        text.end());
    if (optionMask & options::kLowerCasePaths)
        text = toLowerCase(text);
    return text;
}

std::u16string parentOfPhonePath(std::u16string_view path, com::LONG optionMask)
{
    const std::u16string text = preparedForSplitting(path, optionMask);
    // For "abc/x.bin" the slash is at 3, so the parent is the first three characters, "abc", and
    // nameOfPhonePath takes the rest from 4, "x.bin".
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
        // In both ranges the small letter lies 0x20 above the capital, as 0xC0 becomes 0xE0. 0xD7
        // is the multiplication sign and would turn into the division sign 0xF7, so it is left
        // out.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 0x20);
    }
    return lower;
}

} // namespace phone
