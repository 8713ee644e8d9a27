#include "System/Private/DirectNormalForm.h"

#include "System/Path.h"
#include "System/Private/NameRun.h"
#include "System/Private/PlainChunks.h"
#include "text/CharacterProperties.h"
#include "text/Utf16.h"

#include <cstdint>

namespace System::Private {
namespace {

using Lang::Platform::Utf16;

// The text without the white space at its ends; nothing when an end is a surrogate, which only the
// parser's decoding may judge.
std::optional<std::u16string_view> withoutWhiteSpaceAtEnds(std::u16string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    for (; first != last; ++first) {
        if (Utf16::isSurrogate(text[first]))
            return std::nullopt;
        if (!Lang::Platform::isWhiteSpace(text[first]))
            break;
    }
    for (; first != last; --last) {
        if (Utf16::isSurrogate(text[last - 1]))
            return std::nullopt;
        if (!Lang::Platform::isWhiteSpace(text[last - 1]))
            break;
    }
    return text.substr(first, last - first);
}

// Copies a server or share name up to the next separator or the end; false at a surrogate. Refused
// characters are no concern of the root.
template <class TraitsT>
bool copyRootName(const char16_t*& r, const char16_t* end, char16_t* out, std::size_t& w)
{
    for (; r != end && !TraitsT::isSeparator(*r); ++r) {
        if (Utf16::isSurrogate(*r))
            return false;
        out[w++] = *r;
    }
    return true;
}

// The start of the last open component: `w` is just after the separator that closes it, and the written
// text after `base` holds no other separators than those between components.
template <class TraitsT>
std::size_t startOfLastComponent(const char16_t* out, std::size_t base, std::size_t w)
{
    for (std::size_t at = w - 1; at > base; --at) {
        if (out[at - 1] == TraitsT::separator)
            return at;
    }
    return base;
}

} // namespace

template <class TraitsT>
std::optional<NormalForm> DirectNormalForm<TraitsT>::of(std::u16string_view input)
{
    std::u16string_view text = input;
    if constexpr (TraitsT::trimsWhiteSpace) {
        const std::optional<std::u16string_view> trimmed = withoutWhiteSpaceAtEnds(input);
        if (!trimmed)
            return std::nullopt;
        text = *trimmed;
    }
    if (text.empty())
        return NormalForm{{}, {noRoot, 0}};

    // One unit more than the text: a root that ends the text gains a separator.
    NormalForm form{std::u16string(text.size() + 1, u'\0'), {noRoot, 0}};
    char16_t* const out = form.text.data();
    const char16_t* r = text.data();
    const char16_t* const end = r + text.size();
    std::size_t w = 0;

    if (TraitsT::isSeparator(*r)) {
        out[w++] = TraitsT::separator;
        ++r;
        if (r == end || !TraitsT::isSeparator(*r)) {
            form.root = {separatorRoot, 1};
        } else {
            out[w++] = TraitsT::separator;
            ++r;
            // The server name may be empty; a share name must follow it.
            if (!copyRootName<TraitsT>(r, end, out, w) || r == end || r + 1 == end)
                return std::nullopt;
            out[w++] = TraitsT::separator;
            ++r;
            if (!copyRootName<TraitsT>(r, end, out, w))
                return std::nullopt;
            out[w++] = TraitsT::separator;
            form.root = {networkRoot, static_cast<std::uint32_t>(w)};
            if (r != end)
                ++r;
        }
    } else if constexpr (TraitsT::hasVolumeRoots) {
        if (end - r >= 2 && r[1] == u':' && !Utf16::isSurrogate(r[0]) && Lang::Platform::isAlphabetic(r[0])) {
            if (end - r > 2 && !TraitsT::isSeparator(r[2]))
                return std::nullopt;
            out[w++] = r[0];
            out[w++] = u':';
            out[w++] = TraitsT::separator;
            form.root = {volumeRoot, 3};
            r += end - r > 2 ? 3 : 2;
        }
    }

    const std::size_t rootLength = w;
    // The written text before base is settled: the root and the ".." components nothing could resolve.
    std::size_t base = w;
    const char16_t* const begin = text.data();
    // Copies the rest of a name and the separator after it; false at a refused character or a surrogate.
    // The writer is never ahead of the reader, so the chunks the copy stores fit.
    const auto passRestOfName = [&] {
        const char16_t* const nameEnd = NameRun<TraitsT>::copy(r, end, out + w);
        w += static_cast<std::size_t>(nameEnd - r);
        r = nameEnd;
        if (r == end)
            return true;
        if (!TraitsT::isSeparator(*r))
            return false;
        out[w++] = TraitsT::separator;
        ++r;
        return true;
    };
    while (r != end) {
        // r is where a component opens. Stretches of names that need no decision go in chunks; they may
        // stop inside a name.
        if (const std::size_t count = PlainChunks<TraitsT>::copy(begin, static_cast<std::size_t>(r - begin),
                                                                 text.size(), out + w)) {
            r += count;
            w += count;
            if (r != end && out[w - 1] != TraitsT::separator && !passRestOfName())
                return std::nullopt;
            continue;
        }
        const char16_t* const opening = r;
        std::size_t dots = 0;
        for (; r != end && *r == u'.' && dots <= TraitsT::maxOpeningDots; ++r)
            ++dots;
        if (dots > TraitsT::maxOpeningDots)
            return std::nullopt;
        if (dots > 0 && (r == end || TraitsT::isSeparator(*r))) {
            // "." goes; ".." gives up the last open component, or stays when there is none.
            if (dots == 2) {
                if (w == base) {
                    out[w++] = u'.';
                    out[w++] = u'.';
                    if (r != end)
                        out[w++] = TraitsT::separator;
                    base = w;
                } else {
                    w = startOfLastComponent<TraitsT>(out, base, w);
                }
            }
            if (r != end)
                ++r; // past the separator that closed the component
            continue;
        }
        if (dots > TraitsT::maxDotsBeforeOtherCharacters)
            return std::nullopt;
        r = opening;
        if (TraitsT::isSeparator(*r))
            return std::nullopt; // an empty component
        if (!passRestOfName())
            return std::nullopt;
    }
    // A separator that ends the text goes, the root's own excepted.
    if (w > rootLength && out[w - 1] == TraitsT::separator)
        --w;
    form.text.resize(w);
    return form;
}

template class DirectNormalForm<Win32::PathTraits>;
template class DirectNormalForm<Harl::Kiv::PathTraits>;

} // namespace System::Private
