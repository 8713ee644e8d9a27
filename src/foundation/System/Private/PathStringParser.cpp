#include "System/Private/PathStringParser.h"

#include "System/Path.h"
#include "System/Private/NameRun.h"
#include "System/Private/PlainChunks.h"
#include "Xtl/Quote.h"
#include "exceptions/Throw.h"
#include "text/CharacterProperties.h"
#include "text/UnpairedSurrogates.h"
#include "text/Utf16.h"

#include <algorithm>

namespace System::Private {
namespace {

using Lang::Platform::Utf16;

template <class TraitsT>
Lang::SourcePlace placeOf(int line, std::u16string_view function)
{
    std::u16string name = u"System::Private::PathStringParser<";
    name += TraitsT::typeName;
    name += u">::";
    name += function;
    return {u"System/Private/PathStringParser", line, std::move(name)};
}

// The refusal names the text as it stands when the fault is found: the part already read is in normal
// form, the rest as it came. That text may hold units that are not part of a pair (the stale half of a
// pair the rewrite moved, or one not read yet), which the message shows as references rather than fail on.
template <class TraitsT>
typename BasicPath<TraitsT>::Exception refusal(std::u16string_view message, const std::u16string& text)
{
    std::u16string full(message);
    full += u": in path string ";
    full += Xtl::quote(Lang::Platform::escapeUnpairedSurrogates(text), u'"');
    return typename BasicPath<TraitsT>::Exception(full);
}

// Steps pos past the name that starts there. When a separator ends the name, writes it in the traits'
// form, steps past it as well and returns true; false when the name runs to the end.
template <class TraitsT>
bool passName(char16_t* begin, const char16_t*& pos, const char16_t* end)
{
    while (pos != end) {
        const char16_t* at = pos;
        if (TraitsT::isSeparator(Utf16::toChar(pos, end))) {
            begin[at - begin] = TraitsT::separator;
            return true;
        }
    }
    return false;
}

std::uint32_t unitsBetween(const char16_t* begin, const char16_t* pos)
{
    return static_cast<std::uint32_t>(pos - begin);
}

// findRoot, reached directly by processPathString rather than through the library's exported symbol.
template <class TraitsT>
PathRoot rootOf(std::u16string& text)
{
    if (text.empty())
        return {noRoot, 0};
    char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* pos = begin;
    const char32_t first = Utf16::toChar(pos, end);

    if (TraitsT::isSeparator(first)) {
        begin[0] = TraitsT::separator;
        if (pos == end || !TraitsT::isSeparator(Utf16::toChar(pos, end)))
            return {separatorRoot, 1};
        begin[1] = TraitsT::separator;
        // The server name may be empty; the share name must follow it.
        passName<TraitsT>(begin, pos, end);
        if (pos == end)
            LANG_THROW(placeOf<TraitsT>(105, u"findRoot"),
                refusal<TraitsT>(u"Malformed UNC (no share name)", text));
        if (passName<TraitsT>(begin, pos, end))
            return {networkRoot, unitsBetween(begin, pos)};
        text.push_back(TraitsT::separator);
        return {networkRoot, static_cast<std::uint32_t>(text.size())};
    }

    if constexpr (TraitsT::hasVolumeRoots) {
        if (Lang::Platform::isAlphabetic(first) && pos != end && Utf16::toChar(pos, end) == U':') {
            if (pos == end) {
                text.push_back(TraitsT::separator);
                return {volumeRoot, static_cast<std::uint32_t>(text.size())};
            }
            const char16_t* at = pos;
            if (!TraitsT::isSeparator(Utf16::toChar(pos, end)))
                LANG_THROW(placeOf<TraitsT>(146, u"findRoot"), refusal<TraitsT>(u"Malformed Volume", text));
            begin[at - begin] = TraitsT::separator;
            return {volumeRoot, unitsBetween(begin, pos)};
        }
    }
    return {noRoot, 0};
}

} // namespace

template <class TraitsT>
PathRoot PathStringParser<TraitsT>::findRoot(std::u16string& text)
{
    return rootOf<TraitsT>(text);
}

// One pass with a read position and a write position that never passes it, so the normal form is written
// over the text itself. The separators written after each open component are a stack: ".." goes back to
// the one before. They need no stack of their own, as they are exactly the separators in the written text
// after the base, and a component that is given up is searched back once and then dropped. A ".." with
// nothing left to resolve stays and becomes the new base.
template <class TraitsT>
PathRoot PathStringParser<TraitsT>::processPathString(std::u16string& text)
{
    const PathRoot root = rootOf<TraitsT>(text);
    const std::size_t size = text.size();
    if (size == root.length)
        return root;

    char16_t* const buffer = text.data();
    const char16_t* const end = buffer + size;
    const char16_t* r = buffer + root.length;
    std::size_t w = root.length;
    std::size_t base = w;
    std::size_t dots = 0; // dots that opened the current component
    enum class Previous { none, separator, other } previous = Previous::none;

    // Where a name opens, what needs no decision is written in one go; the loop goes on after it.
    const auto passPlainNames = [&] {
        const auto read = static_cast<std::size_t>(r - buffer);
        const std::size_t count = PlainChunks<TraitsT>::normalise(buffer, read, w, size);
        if (count != 0) {
            r += count;
            w += count;
            previous = TraitsT::isSeparator(buffer[w - 1]) ? Previous::separator : Previous::other;
        }
    };
    passPlainNames();

    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The separator that ends the last open component, or none.
    const auto lastSeparatorBefore = [&](std::size_t stop) {
        while (stop > base) {
            if (buffer[--stop] == TraitsT::separator)
                return stop;
        }
        return none;
    };
    const auto rewind = [&] {
        dots = 0;
        const std::size_t top = lastSeparatorBefore(w);
        if (top == none) {
            w = base;
            previous = Previous::none;
        } else {
            w = top + 1;
            previous = Previous::separator;
        }
    };

    while (r != end) {
        const char32_t c = Utf16::toChar(r, end);
        if (TraitsT::isSeparator(c)) {
            if (previous != Previous::other)
                LANG_THROW(placeOf<TraitsT>(258, u"processPathString"), refusal<TraitsT>(u"NULL directory", text));
            if (dots == 1) {
                rewind();
                passPlainNames();
            } else if (dots == 2) {
                // The ".." ends at w; the separator before it closes the component it gives up.
                const std::size_t top = lastSeparatorBefore(w);
                if (top == none) {
                    buffer[w++] = TraitsT::separator;
                    base = w;
                } else {
                    w = top;
                }
                rewind();
                passPlainNames();
            } else {
                buffer[w++] = TraitsT::separator;
                previous = Previous::separator;
                passPlainNames();
            }
            continue;
        }

        if (c == U'.' && (previous != Previous::other || dots >= 1)) {
            if (++dots > TraitsT::maxOpeningDots)
                LANG_THROW(placeOf<TraitsT>(228, u"processPathString"), refusal<TraitsT>(u"... is illegal", text));
        } else {
            if (dots > TraitsT::maxDotsBeforeOtherCharacters)
                LANG_THROW(placeOf<TraitsT>(236, u"processPathString"),
                    refusal<TraitsT>(u"..<anything> is illegal", text));
            dots = 0;
        }
        if (TraitsT::isRefused(c))
            LANG_THROW(placeOf<TraitsT>(246, u"processPathString"),
                refusal<TraitsT>(TraitsT::refusedCharacterMessage, text));
        // The character read occupied at least as many units as it needs here, so this stays behind r.
        w = static_cast<std::size_t>(Utf16::toStorage(c, buffer + w, buffer + size) - buffer);
        previous = Previous::other;
        // Once a name has a character other than its opening dots, the rest of it, up to the next unit that
        // needs a decision, is copied as it is; this is where most of a path's characters go.
        if (dots == 0) {
            const char16_t* const runEnd = NameRun<TraitsT>::end(r, end);
            if (buffer + w != r)
                std::copy(r, runEnd, buffer + w);
            w += static_cast<std::size_t>(runEnd - r);
            r = runEnd;
        }
    }

    // A final "." goes with the separator before it; a final ".." takes the component before it too.
    if (dots == 1) {
        const std::size_t top = lastSeparatorBefore(w);
        w = top == none ? base : top;
    } else if (dots == 2) {
        const std::size_t top = lastSeparatorBefore(w);
        if (top != none) {
            const std::size_t before = lastSeparatorBefore(top);
            w = before == none ? base : before;
        }
    }
    text.resize(w);
    if (w > root.length && TraitsT::isSeparator(text.back()))
        text.pop_back();
    return root;
}

template class PathStringParser<Win32::PathTraits>;
template class PathStringParser<Harl::Kiv::PathTraits>;

} // namespace System::Private
