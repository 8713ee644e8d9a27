#include "System/Path.h"

#include "System/Private/DirectNormalForm.h"
#include "System/Private/PathStringParser.h"
#include "exceptions/Throw.h"
#include "text/CharacterProperties.h"
#include "text/SurrogateScan.h"
#include "text/Utf16.h"

namespace System {
namespace {

using Lang::Platform::Utf16;

// The text without the white space at either end. Malformed UTF-16 is reported at its first fault, as a
// forward pass over the whole text would report it: that pass is what decodes a malformed text.
std::u16string trimmedByCharacters(const std::u16string& text)
{
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* pos = begin;
    std::size_t first = text.size();
    std::size_t last = 0;
    while (pos != end) {
        const char16_t* at = pos;
        if (!Lang::Platform::isWhiteSpace(Utf16::toChar(pos, end))) {
            if (first == text.size())
                first = static_cast<std::size_t>(at - begin);
            last = static_cast<std::size_t>(pos - begin);
        }
    }
    return first < last ? text.substr(first, last - first) : std::u16string();
}

// A well-formed text needs only its ends looked at.
std::u16string trimmed(const std::u16string& text)
{
    const char16_t* first = text.data();
    const char16_t* last = first + text.size();
    if (!Lang::Platform::isWellFormedUtf16(first, last))
        return trimmedByCharacters(text);
    while (first != last) {
        const char16_t* next = first;
        if (!Lang::Platform::isWhiteSpace(Utf16::toChar(next, last)))
            break;
        first = next;
    }
    while (first != last) {
        const char16_t* start = last - 1;
        if (Utf16::isLowSurrogate(*start) && start != first)
            --start; // well-formed, so the unit before is its high half
        const char16_t* pos = start;
        if (!Lang::Platform::isWhiteSpace(Utf16::toChar(pos, last)))
            break;
        last = start;
    }
    return std::u16string(first, last);
}

template <class TraitsT>
Lang::SourcePlace appendPlace()
{
    std::u16string function = u"System::BasicPath<";
    function += TraitsT::typeName;
    function += u">::operator +=";
    return {u"System/Path", 739, std::move(function)};
}

} // namespace

template <class TraitsT>
BasicPath<TraitsT>::BasicPath(const std::u16string& text)
{
    make(text);
}

template <class TraitsT>
BasicPath<TraitsT>::BasicPath(const char16_t* text)
{
    make(text ? std::u16string_view(text) : std::u16string_view());
}

// Most texts are written straight into the path's string; the rest, refusals and surrogates among them,
// are trimmed into a copy and rewritten there by the parser.
template <class TraitsT>
void BasicPath<TraitsT>::make(std::u16string_view text)
{
    if (std::optional<Private::NormalForm> form = Private::DirectNormalForm<TraitsT>::of(text)) {
        text_ = std::move(form->text);
        rootKind_ = form->root.kind;
        rootLength_ = form->root.length;
        return;
    }
    if constexpr (TraitsT::trimsWhiteSpace)
        text_ = trimmed(std::u16string(text));
    else
        text_ = text;
    if (text_.empty())
        return;
    const Private::PathRoot root = Private::PathStringParser<TraitsT>::processPathString(text_);
    rootKind_ = root.kind;
    rootLength_ = root.length;
}

// Both texts are in normal form and the other is relative, so it never begins with a separator: exactly
// one separator is needed unless this text, being all root, already ends with one. The join is parsed
// apart from this path so that a refusal leaves it as it was.
template <class TraitsT>
BasicPath<TraitsT>& BasicPath<TraitsT>::operator+=(const BasicPath& other)
{
    if (other.isRooted())
        LANG_THROW(appendPlace<TraitsT>(), Lang::Exception(u"Cannot append rooted path"));
    if (other.text_.empty())
        return *this;
    if (text_.empty()) {
        text_ = other.text_;
        return *this;
    }
    std::u16string joined;
    joined.reserve(text_.size() + 1 + other.text_.size());
    joined = text_;
    if (!TraitsT::isSeparator(joined.back()))
        joined += TraitsT::separator;
    joined += other.text_;
    Private::PathStringParser<TraitsT>::processPathString(joined);
    text_ = std::move(joined);
    return *this;
}

template <class TraitsT>
BasicPath<TraitsT> BasicPath<TraitsT>::operator+(const BasicPath& other) const
{
    BasicPath joined(*this);
    joined += other;
    return joined;
}

template class BasicPath<Win32::PathTraits>;
template class BasicPath<Harl::Kiv::PathTraits>;

} // namespace System
