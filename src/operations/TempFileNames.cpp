#include "operations/TempFileNames.h"

#include "operations/ConfinedName.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/shell/TempPath.h"
#include "text/Utf8.h"

#include <cstdint>
#include <vector>

namespace operations {
namespace {

// The longest file name the host keeps, in bytes of UTF-8.
constexpr std::size_t kHostNameBytes = 255;
// A longer "extension" is no extension an application is chosen by: it is shortened with the rest.
constexpr std::size_t kExtensionBytes = 32;

std::size_t utf8Length(std::u16string_view text)
{
    return Lang::Platform::toUtf8(text).size();
}

bool isLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The start of `text` that fits in `bytes` bytes of UTF-8, never half of a surrogate pair.
std::u16string_view startFitting(std::u16string_view text, std::size_t bytes)
{
    std::size_t end = 0;
    std::size_t used = 0;
    while (end < text.size()) {
        const std::size_t units =
            isLeadSurrogate(text[end]) && end + 1 < text.size() && isTrailSurrogate(text[end + 1]) ? 2 : 1;
        const std::size_t needed = utf8Length(text.substr(end, units));
        if (used + needed > bytes)
            break;
        used += needed;
        end += units;
    }
    return text.substr(0, end);
}

// FNV-1a of 64 bits over the name's UTF-8, in hexadecimal: it tells apart names that shortening would
// make equal.
std::u16string digestOf(std::u16string_view name)
{
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char byte : Lang::Platform::toUtf8(name)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001B3u;
    }
    std::u16string digits(16, u'0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, hash >>= 4)
        *digit = u"0123456789abcdef"[hash & 0xF];
    return digits;
}

std::u16string fittedToHost(std::u16string name)
{
    if (utf8Length(name) <= kHostNameBytes)
        return name;
    std::u16string_view extension;
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0 && utf8Length(std::u16string_view(name).substr(dot)) <= kExtensionBytes)
        extension = std::u16string_view(name).substr(dot);
    const std::u16string digest = u"~" + digestOf(name);
    const std::u16string_view stem = std::u16string_view(name).substr(0, name.size() - extension.size());
    // The digest is ASCII: one byte a unit.
    return std::u16string(startFitting(stem, kHostNameBytes - digest.size() - utf8Length(extension))) + digest +
        std::u16string(extension);
}

} // namespace

std::u16string temporaryDirectory()
{
    const com::DWORD needed = shell::GetTempPathW(0, nullptr);
    std::vector<char16_t> buffer(needed + 1, u'\0');
    const com::DWORD length = shell::GetTempPathW(static_cast<com::DWORD>(buffer.size()), buffer.data());
    if (length == 0 || length >= buffer.size())
        return u"\\";
    return std::u16string(buffer.data(), length);
}

std::u16string openedCopyName(std::u16string_view phonePath)
{
    return fittedToHost(confinedName(phone::loadString(phone::IDS_TEMP_FILE_PREFIX) + std::u16string(phonePath)));
}

std::u16string droppedCopyName(std::u16string_view phonePath, com::LONG optionMask)
{
    return fittedToHost(confinedName(phone::nameOfPhonePath(phonePath, optionMask)));
}

} // namespace operations
