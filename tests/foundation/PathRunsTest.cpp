// Making a path copies the plain part of each name in one run, and trims a well-formed text by looking at
// its ends only; an everyday text is written straight into the path's string without a copy to rewrite.
// These tests hold all of it to the character-by-character rules: tables at the edges of the runs, of
// trimming and of the roots, and random texts compared with a plain parser kept here.
#include "System/Path.h"
#include "System/Private/PathStringParser.h"
#include "text/CharacterProperties.h"
#include "text/UnpairedSurrogates.h"
#include "text/Utf16.h"
#include "text/Utf8.h"
#include "text/Windows1252.h"
#include "Xtl/Quote.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lang::Platform::Utf16;
using PcPath = System::BasicPath<System::Win32::PathTraits>;
using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;

// What making a path gave: its text and root, or the exception's type and text.
struct Made {
    std::u16string text;
    std::int32_t kind = 0;
    std::uint32_t length = 0;
    std::string error;
    bool operator==(const Made&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Made& made)
{
    if (!made.error.empty())
        return out << "refused: " << made.error;
    return out << '"' << Lang::Platform::toUtf8(made.text) << "\" kind " << made.kind << " length " << made.length;
}

template <class Traits>
Made made(const std::u16string& input)
{
    try {
        const System::BasicPath<Traits> path(input);
        return {path.str(), path.rootKind(), path.rootLength(), ""};
    } catch (const typename System::BasicPath<Traits>::Exception& error) {
        return {u"", 0, 0, std::string("path: ") + error.what()};
    } catch (const std::invalid_argument& error) {
        return {u"", 0, 0, std::string("encoding: ") + error.what()};
    }
}

// The rules one character at a time, as a plain reference: trimming decodes the whole text forward, and
// the parser keeps a stack of the separators it wrote. The root is found by the library's own findRoot,
// which has no shortcut.
template <class Traits>
struct PlainParser {
    struct Refusal {
        std::u16string message;
    };

    static std::u16string trimmed(const std::u16string& text)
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

    [[noreturn]] static void refuse(std::u16string_view message, const std::u16string& text)
    {
        std::u16string full(message);
        full += u": in path string ";
        full += Xtl::quote(Lang::Platform::escapeUnpairedSurrogates(text), u'"');
        throw Refusal{full};
    }

    static System::Private::PathRoot process(std::u16string& text)
    {
        const System::Private::PathRoot root = System::Private::PathStringParser<Traits>::findRoot(text);
        const std::size_t size = text.size();
        if (size == root.length)
            return root;
        char16_t* const buffer = text.data();
        const char16_t* const end = buffer + size;
        const char16_t* r = buffer + root.length;
        std::size_t w = root.length;
        std::size_t base = w;
        std::size_t dots = 0;
        enum class Previous { none, separator, other } previous = Previous::none;
        std::vector<std::size_t> separators;
        const auto rewind = [&] {
            dots = 0;
            if (separators.empty()) {
                w = base;
                previous = Previous::none;
            } else {
                w = separators.back() + 1;
                previous = Previous::separator;
            }
        };
        while (r != end) {
            const char32_t c = Utf16::toChar(r, end);
            if (Traits::isSeparator(c)) {
                if (previous != Previous::other)
                    refuse(u"NULL directory", text);
                if (dots == 1) {
                    rewind();
                } else if (dots == 2) {
                    if (separators.empty()) {
                        buffer[w++] = Traits::separator;
                        base = w;
                    } else {
                        separators.pop_back();
                    }
                    rewind();
                } else {
                    separators.push_back(w);
                    buffer[w++] = Traits::separator;
                    previous = Previous::separator;
                }
                continue;
            }
            if (c == U'.' && (previous != Previous::other || dots >= 1)) {
                if (++dots > Traits::maxOpeningDots)
                    refuse(u"... is illegal", text);
            } else {
                if (dots > Traits::maxDotsBeforeOtherCharacters)
                    refuse(u"..<anything> is illegal", text);
                dots = 0;
            }
            if (Traits::isRefused(c))
                refuse(Traits::refusedCharacterMessage, text);
            w = static_cast<std::size_t>(Utf16::toStorage(c, buffer + w, buffer + size) - buffer);
            previous = Previous::other;
        }
        if (dots == 1) {
            w = separators.empty() ? base : separators.back();
        } else if (dots == 2 && !separators.empty()) {
            separators.pop_back();
            w = separators.empty() ? base : separators.back();
        }
        text.resize(w);
        if (w > root.length && Traits::isSeparator(text.back()))
            text.pop_back();
        return root;
    }

    static Made make(const std::u16string& input)
    {
        try {
            std::u16string text = Traits::trimsWhiteSpace ? trimmed(input) : input;
            if (text.empty())
                return {};
            const System::Private::PathRoot root = process(text);
            return {text, root.kind, root.length, ""};
        } catch (const Refusal& refusal) {
            return {u"", 0, 0, "path: " + Lang::Platform::toWindows1252(refusal.message)};
        } catch (const typename System::BasicPath<Traits>::Exception& error) {
            return {u"", 0, 0, std::string("path: ") + error.what()}; // from findRoot
        } catch (const std::invalid_argument& error) {
            return {u"", 0, 0, std::string("encoding: ") + error.what()};
        }
    }
};

struct TrimCase {
    std::u16string input;
    std::u16string text;
};

const std::string pcRefused = "path: paths may not contain any of the following: :*?\"<>|\\r\\n\\b\\0";

} // namespace

TEST(PcPathRuns, TrimsEveryKindOfWhiteSpaceAtTheEndsOnly)
{
    // The white space of Unicode 5.2, each put at both ends and in the middle of a name.
    const std::u16string white = u"\t\n\v\f\r \u0085\u00A0\u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005"
                                 u"\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";
    for (char16_t unit : white) {
        SCOPED_TRACE(static_cast<unsigned>(unit));
        const std::u16string space(1, unit);
        // Line feed and carriage return are refused inside a path, the rest are kept there.
        const bool refusedInside = unit == u'\n' || unit == u'\r';
        const Made expected = refusedInside ? Made{u"", 0, 0, pcRefused + ": in path string \"a" +
                                                                   Lang::Platform::toWindows1252(space) + "b\""}
                                            : Made{u"a" + space + u"b", 0, 0, ""};
        EXPECT_EQ(made<System::Win32::PathTraits>(space + u"a" + space + u"b" + space + space), expected);
        EXPECT_EQ(made<System::Win32::PathTraits>(space + space), Made{});
    }
    const std::vector<TrimCase> cases = {
        // Near misses: not white space in Unicode 5.2.
        {u"\u200Ba\u200B", u"\u200Ba\u200B"},
        {u"\uFEFFa\uFEFF", u"\uFEFFa\uFEFF"},
        {u"\u001Fa\u001C", u"\u001Fa\u001C"},
        // A pair at either end is one character that stops the trimming.
        {u" \U0001F600 ", u"\U0001F600"},
        {u"\u3000\U0001F600a\U0001F600\u3000", u"\U0001F600a\U0001F600"},
        {u"\U0001F600", u"\U0001F600"},
        {u" C:\\a\\ ", u"C:\\a"},
        {u" \\\\s\\sh ", u"\\\\s\\sh\\"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(Lang::Platform::toUtf8(c.input));
        EXPECT_EQ(PcPath(c.input).str(), c.text);
    }
}

TEST(PcPathRuns, MalformedTextIsReportedAtItsFirstFaultBeforeAnyRefusal)
{
    struct Case {
        std::u16string input;
        std::string error;
    };
    const std::vector<Case> cases = {
        // White space after a high half makes it unpaired, not incomplete.
        {u"a\xD800 ", "encoding: Unpaired UTF-16 high-surrogate"},
        {u"a\xD800\u3000", "encoding: Unpaired UTF-16 high-surrogate"},
        {u" \xDC00", "encoding: Unpaired UTF-16 low-surrogate"},
        {u"a \xD800", "encoding: Incomplete UTF-16 surrogate pair"},
        // A fault anywhere is found before the refusals that come earlier in the text.
        {u"a//b \xDC00", "encoding: Unpaired UTF-16 low-surrogate"},
        {u"x?\xD800y", "encoding: Unpaired UTF-16 high-surrogate"},
        {u"C:x\xDC00", "encoding: Unpaired UTF-16 low-surrogate"},
        {u"\xD800\xD800\xDC00", "encoding: Unpaired UTF-16 high-surrogate"},
        {u"\U0001F600\xDC00", "encoding: Unpaired UTF-16 low-surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(made<System::Win32::PathTraits>(c.input), Made({u"", 0, 0, c.error}));
    }
}

TEST(PathRuns, NamesAroundTheirRuns)
{
    struct Case {
        std::u16string input;
        Made pc;
        Made phone;
    };
    const std::vector<Case> cases = {
        // A dot after the first character of a name is plain; dots that open one are not.
        {u"ab.c/d..", {u"ab.c\\d..", 0, 0, ""}, {u"ab.c/d..", 0, 0, ""}},
        {u"a.../b", {u"a...\\b", 0, 0, ""}, {u"a.../b", 0, 0, ""}},
        {u"..a/b", {u"", 0, 0, "path: ..<anything> is illegal: in path string \"..a/b\""}, {u"..a/b", 0, 0, ""}},
        {u".a./b", {u".a.\\b", 0, 0, ""}, {u".a./b", 0, 0, ""}},
        // Non-ASCII letters on either side of the things a run stops at.
        {u"\u00E9\u00FF\u0100/\u4E2D\u0436", {u"\u00E9\u00FF\u0100\\\u4E2D\u0436", 0, 0, ""},
         {u"\u00E9\u00FF\u0100/\u4E2D\u0436", 0, 0, ""}},
        {u"x\u00E9:y", {u"", 0, 0, pcRefused + ": in path string \"x\xE9:y\""}, {u"x\u00E9:y", 0, 0, ""}},
        // A letter and a colon make a volume, a letter outside ASCII too.
        {u"\u00E9:x", {u"", 0, 0, "path: Malformed Volume: in path string \"\xE9:x\""}, {u"\u00E9:x", 0, 0, ""}},
        {u"\u0436\\x", {u"\u0436\\x", 0, 0, ""}, {u"\u0436\\x", 0, 0, ""}},
        {u"\u007F\u00A0\u0080", {u"\u007F\u00A0\u0080", 0, 0, ""}, {u"\u007F\u00A0\u0080", 0, 0, ""}},
        // Pairs inside a name, and a ".." that gives up a name holding them.
        {u"a\U0001F600b/c", {u"a\U0001F600b\\c", 0, 0, ""}, {u"a\U0001F600b/c", 0, 0, ""}},
        {u"x/a\U0001F600b/../c", {u"x\\c", 0, 0, ""}, {u"x/c", 0, 0, ""}},
        {u"x/\U0001F600/..", {u"x", 0, 0, ""}, {u"x", 0, 0, ""}},
        {u"a/b/./../../..", {u"..", 0, 0, ""}, {u"..", 0, 0, ""}},
        {u"a/../../b/c/..", {u"..\\b", 0, 0, ""}, {u"../b", 0, 0, ""}},
        {u"/a/b/../..", {u"\\", 1, 1, ""}, {u"/", 1, 1, ""}},
        {u"/a/.", {u"\\a", 1, 1, ""}, {u"/a", 1, 1, ""}},
        // Each refused character right after a run, and at the start of a name.
        {u"abc*", {u"", 0, 0, pcRefused + ": in path string \"abc*\""}, {u"abc*", 0, 0, ""}},
        {u"ab/|c", {u"", 0, 0, pcRefused + ": in path string \"ab\\|c\""}, {u"ab/|c", 0, 0, ""}},
        {u"ab\bc", {u"", 0, 0, pcRefused + ": in path string \"ab\bc\""}, {u"ab\bc", 0, 0, ""}},
        {u"a\u0000b", {u"a\u0000b", 0, 0, ""}, {u"a\u0000b", 0, 0, ""}},
        {u"ab//c", {u"", 0, 0, "path: NULL directory: in path string \"ab\\/c\""},
         {u"", 0, 0, "path: NULL directory: in path string \"ab//c\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Lang::Platform::toUtf8(c.input));
        EXPECT_EQ(made<System::Win32::PathTraits>(c.input), c.pc);
        EXPECT_EQ(made<Harl::Kiv::PathTraits>(c.input), c.phone);
    }
}

// Texts drawn from the units where the rules decide something, compared with the plain parser above.
template <class Traits>
void expectAsThePlainParser(unsigned seed)
{
    const std::vector<std::u16string> pieces = {
        u"a", u"b", u"\u00E9", u"\u0436", u"\u4E2D", u".", u".", u"..", u"\\", u"/", u"/", u":", u"?", u"C",
        u" ", u"\t", u"\u3000", u"\u00A0", u"\U0001F600", std::u16string(1, 0xD800), std::u16string(1, 0xDC00),
        u"\r", u"abcdefghijklmnopq"};
    std::mt19937 random(seed);
    // Refusals trace to standard error; their lines are not what this test looks at.
    testing::internal::CaptureStderr();
    for (int round = 0; round < 6000; ++round) {
        std::u16string input;
        const std::size_t count = random() % 14;
        for (std::size_t i = 0; i < count; ++i)
            input += pieces[random() % pieces.size()];
        const Made expected = PlainParser<Traits>::make(input);
        const Made actual = made<Traits>(input);
        if (actual != expected) {
            testing::internal::GetCapturedStderr();
            FAIL() << "round " << round << ", input \"" << Lang::Platform::toUtf8(input) << "\": " << actual
                   << ", the plain parser: " << expected;
        }
    }
    testing::internal::GetCapturedStderr();
}

TEST(PathRuns, RandomPcTextsAreMadeAsByThePlainParser)
{
    expectAsThePlainParser<System::Win32::PathTraits>(61);
}

TEST(PathRuns, RandomPhoneTextsAreMadeAsByThePlainParser)
{
    expectAsThePlainParser<Harl::Kiv::PathTraits>(62);
}

// Paths as people write them, with every kind of root, "." and ".." where they resolve and where they
// cannot, separators at the ends, blanks and dots at the ends of names, and names long enough to be
// copied in chunks across components.
TEST(PcPathRuns, EverydayPathsAndTheirNearMisses)
{
    struct Case {
        std::u16string input;
        Made expected; // an empty error and text with kind 0 stands for the empty path
    };
    const std::u16string longName = u"a-rather-long-folder-name-of-forty-units";
    const std::vector<Case> cases = {
        {u"C:\\Users\\..\\Public\\.\\x", {u"C:\\Public\\x", 2, 3, ""}},
        {u"c:/a/b/", {u"c:\\a\\b", 2, 3, ""}},
        {u"C:", {u"C:\\", 2, 3, ""}},
        {u"C:\\", {u"C:\\", 2, 3, ""}},
        {u"C:/.", {u"C:\\", 2, 3, ""}},
        {u"C:\\..", {u"C:\\..", 2, 3, ""}},
        {u"C:\\a\\..\\..\\b", {u"C:\\..\\b", 2, 3, ""}},
        {u"\\\\server\\share", {u"\\\\server\\share\\", 3, 15, ""}},
        {u"//server/share/", {u"\\\\server\\share\\", 3, 15, ""}},
        {u"\\\\server\\share\\dir\\..\\f.txt", {u"\\\\server\\share\\f.txt", 3, 15, ""}},
        // The server name may be empty, and so may the share when a separator follows the server's:
        // the root then ends with two separators.
        {u"\\\\\\share\\x", {u"\\\\\\share\\x", 3, 9, ""}},
        {u"\\\\server//share\\x", {u"\\\\server\\\\share\\x", 3, 10, ""}},
        {u"/a/./b/../", {u"\\a", 1, 1, ""}},
        {u"\\", {u"\\", 1, 1, ""}},
        {u".", {}},
        {u"a\\..", {}},
        {u"..", {u"..", 0, 0, ""}},
        {u"..\\..\\a\\..", {u"..\\..", 0, 0, ""}},
        {u"a\\b\\..\\..\\..\\c\\", {u"..\\c", 0, 0, ""}},
        {u"  C:\\a b\\ ", {u"C:\\a b", 2, 3, ""}},
        {u" . ", {}},
        {u"   ", {}},
        {u"a\\b. ", {u"a\\b.", 0, 0, ""}},
        {u"a \\ b", {u"a \\ b", 0, 0, ""}},
        {u".a\\b..\\.c.", {u".a\\b..\\.c.", 0, 0, ""}},
        {u"C:\\" + longName + u"/" + longName + u"\\..\\" + longName + u"/./x",
         {u"C:\\" + longName + u"\\" + longName + u"\\x", 2, 3, ""}},
        {longName + u"/" + longName + u"/../..", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Lang::Platform::toUtf8(c.input));
        EXPECT_EQ(made<System::Win32::PathTraits>(c.input), c.expected);
        EXPECT_EQ(made<System::Win32::PathTraits>(c.input), PlainParser<System::Win32::PathTraits>::make(c.input));
        EXPECT_EQ(made<Harl::Kiv::PathTraits>(c.input), PlainParser<Harl::Kiv::PathTraits>::make(c.input));
    }
    // Each refusal is the plain parser's, with the text as it stood when the fault was found.
    const std::vector<std::u16string> refused = {
        u"C:x", u"\\\\server", u"\\\\server\\", u"//", u"a\\...\\b", u"..a", u"a\\..b\\..x",
        u"a\\\\b", u"C:\\\\x", u"a\\.\\\\b", u"x/../\\y", u"a?b", u"C:\\a:b", longName + u"/" + longName + u"|",
        longName + u"\\" + longName + u"//", u" \\\\s ",
    };
    testing::internal::CaptureStderr();
    for (const std::u16string& input : refused) {
        SCOPED_TRACE(Lang::Platform::toUtf8(input));
        const Made actual = made<System::Win32::PathTraits>(input);
        EXPECT_FALSE(actual.error.empty());
        EXPECT_EQ(actual, PlainParser<System::Win32::PathTraits>::make(input));
    }
    testing::internal::GetCapturedStderr();
}

// Whole paths of roots, names and separators, most of them accepted, against the plain parser: the
// written-through form must match it wherever it answers, and leave everything else to the parser.
template <class Traits>
void expectPathsAsThePlainParser(unsigned seed)
{
    const std::vector<std::u16string> roots = {u"", u"", u"C:\\", u"d:/", u"C:", u"\\", u"/", u"\\\\srv\\sh\\",
                                               u"//srv/sh", u"\\\\srv//sh/", u" ", u"\u3000"};
    const std::vector<std::u16string> names = {
        u"Documents", u"a", u".", u".", u"..", u"..", u"...", u"..x", u".x", u"x.", u"caf\u00E9", u"report 2021.txt",
        u"abcdefghijklmnopqrstuvw", u"\U0001F600x", u"x\U0001F600", std::u16string(u"x") + char16_t(0xD800), u"a:b",
        u"a?b", u"", u" ", u"\u4E2D\u0436", u"Program Files (x86)", u"ab\\cd", u"x/y"};
    const std::vector<std::u16string> separators = {u"\\", u"/", u"\\", u"/", u"\\", u"/", u"//"};
    const std::vector<std::u16string> ends = {u"", u"", u"", u"\\", u"/", u" ", u"\u3000", u"//", u" \\"};
    std::mt19937 random(seed);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 20000; ++round) {
        std::u16string input = roots[random() % roots.size()];
        const std::size_t count = random() % 10;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                input += separators[random() % separators.size()];
            // Mostly ordinary names, so that most paths are accepted.
            input += random() % 4 ? names[random() % 4 == 0 ? 12 : random() % 2] : names[random() % names.size()];
        }
        input += ends[random() % ends.size()];
        const Made expected = PlainParser<Traits>::make(input);
        const Made actual = made<Traits>(input);
        if (actual != expected) {
            testing::internal::GetCapturedStderr();
            FAIL() << "round " << round << ", input \"" << Lang::Platform::toUtf8(input) << "\": " << actual
                   << ", the plain parser: " << expected;
        }
    }
    testing::internal::GetCapturedStderr();
}

TEST(PathRuns, RandomPcPathsAreMadeAsByThePlainParser)
{
    expectPathsAsThePlainParser<System::Win32::PathTraits>(63);
}

TEST(PathRuns, RandomPhonePathsAreMadeAsByThePlainParser)
{
    expectPathsAsThePlainParser<Harl::Kiv::PathTraits>(64);
}
