#pragma once

#include "Check.h"
#include "PathRules.h"
#include "Show.h"
#include "Utf16Text.h"

#include "System/Path.h"
#include "exceptions/Exception.h"
#include "text/CharacterProperties.h"
#include "text/Utf8.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

// What became of each step of a run, in a form two runs can compare: "path KIND ROOT|RELATIVE" for a
// path made or joined, "refused MESSAGE" for a refusal (without the quoted text, which differs between
// the two runs of the supplementary-character check).
using PathTranscript = std::vector<std::u16string>;

// Makes a path of each text and joins each to the one before, checking every result against the rules
// of paths: a refusal is one of the parser's messages (or of malformed UTF-16) at its place; a normal
// form is well formed, keeps its root, has no empty, "." or misplaced ".." component and no separator at
// its end after the root; normalising it again gives it back (but see checkNormalisedAgain); a join is
// the normal form of the two texts with one separator between them.
template <class Traits>
class PathChecker {
public:
    using Path = System::BasicPath<Traits>;
    using Rules = PathRules<Traits>;

    static PathTranscript run(const std::vector<std::u16string>& texts)
    {
        PathTranscript transcript;
        std::optional<Path> joined;
        for (const std::u16string& text : texts) {
            std::optional<Path> path = make(text, transcript);
            if (!path)
                continue;
            joined = joined ? join(*joined, *path, transcript) : *path;
        }
        return transcript;
    }

private:
    static std::optional<Path> make(const std::u16string& text, PathTranscript& transcript)
    {
        std::optional<Path> path;
        try {
            path.emplace(text);
        } catch (const typename Path::Exception& refusal) {
            transcript.push_back(refusedEntry(checkedRefusal(refusal, text)));
            return std::nullopt;
        } catch (const std::invalid_argument& error) {
            const std::string_view message = error.what();
            FUZZ_CHECK(std::find(utf16Refusals.begin(), utf16Refusals.end(), message) != utf16Refusals.end(),
                       show(text) + " refused with " + show(message));
            FUZZ_CHECK(!isWellFormedUtf16(text), "well-formed " + show(text) + " refused with " + show(message));
            transcript.push_back(refusedEntry(message));
            return std::nullopt;
        } catch (const std::exception& error) {
            FUZZ_FAIL("a path is made or refused with the parser's exceptions",
                      show(text) + " threw " + show(std::string_view(error.what())));
        }
        // Making a path decodes every character of its text, so a malformed one is never taken.
        FUZZ_CHECK(isWellFormedUtf16(text), "accepted " + show(text) + " as " + show(path->str()));
        checkNormalForm(*path, text);
        checkNormalisedAgain(*path);
        if (text.find(u'\0') == std::u16string::npos)
            FUZZ_CHECK(remade(text, true) == *path, "the C string " + show(text) + " made another path");
        transcript.push_back(entry(*path));
        return path;
    }

    // A path that must be made: refusing it breaks a property.
    static Path remade(const std::u16string& text, bool asCString = false)
    {
        try {
            return asCString ? Path(text.c_str()) : Path(text);
        } catch (const std::exception& error) {
            FUZZ_FAIL("a normal form, or a join of two, is a path",
                      show(text) + " threw " + show(std::string_view(error.what())));
        }
    }

    static Path join(const Path& path, const Path& other, PathTranscript& transcript)
    {
        if (other.isRooted()) {
            Path copy = path;
            try {
                copy += other;
            } catch (const typename Path::Exception&) {
                FUZZ_FAIL("appending a rooted path is refused with Lang::Exception", show(other.str()));
            } catch (const Lang::Exception& refusal) {
                FUZZ_CHECK(std::string_view(refusal.what()) == "Cannot append rooted path",
                           show(std::string_view(refusal.what())));
                FUZZ_CHECK(refusal.location() == u"System/Path(739) : System::BasicPath<" +
                                                     std::u16string(Rules::typeName) + u">::operator +=",
                           show(refusal.location()));
                FUZZ_CHECK(copy == path, "a refused append changed " + show(path.str()) + " to " + show(copy.str()));
                transcript.push_back(refusedEntry(refusal.what()));
                return path;
            }
            FUZZ_FAIL("appending a rooted path is refused", show(path.str()) + " + " + show(other.str()));
        }

        std::optional<Path> joined;
        try {
            joined = path + other;
        } catch (const std::exception& error) {
            // Two normal forms, the second relative, always join.
            FUZZ_FAIL("a relative path always joins",
                      show(path.str()) + " + " + show(other.str()) + " threw " + show(std::string_view(error.what())));
        }
        Path appended = path;
        appended += other;
        FUZZ_CHECK(appended == *joined, "+= and + differ for " + show(path.str()) + " and " + show(other.str()));

        const std::u16string context = path.str() + u" + " + other.str();
        checkNormalForm(*joined, context);
        checkNormalisedAgain(*joined);
        FUZZ_CHECK(joined->rootKind() == path.rootKind() && joined->rootLength() == path.rootLength(),
                   "joining " + show(context) + " changed the root");
        if (path.str().empty() || other.str().empty()) {
            const Path& kept = path.str().empty() ? other : path;
            FUZZ_CHECK(joined->str() == kept.str(), "joining " + show(context) + " gave " + show(joined->str()));
        } else {
            std::u16string text = path.str();
            if (!Rules::isSeparator(text.back()))
                text += Rules::separator;
            text += other.str();
            // A path made from text is trimmed first, a join is not.
            if (trimmed(text) == text) {
                const Path made = remade(text);
                FUZZ_CHECK(made.str() == joined->str(), "joining " + show(context) + " gave " + show(joined->str()) +
                                                            ", its text " + show(made.str()));
            }
        }
        transcript.push_back(entry(*joined));
        return *joined;
    }

    static void checkNormalForm(const Path& path, const std::u16string& from)
    {
        const std::u16string& text = path.str();
        const std::string seen = show(from) + " gave " + show(text) + " (root kind " +
                                 std::to_string(path.rootKind()) + ", length " + std::to_string(path.rootLength()) +
                                 ")";
        FUZZ_CHECK(isWellFormedUtf16(text), seen);
        FUZZ_CHECK(path.rootKind() >= System::noRoot && path.rootKind() <= System::networkRoot, seen);
        FUZZ_CHECK(Rules::hasVolumes || path.rootKind() != System::volumeRoot, seen);
        FUZZ_CHECK(path.rootLength() <= text.size(), seen);
        FUZZ_CHECK((path.rootKind() == System::noRoot) == (path.rootLength() == 0), seen);
        FUZZ_CHECK(path.isRooted() == (path.rootKind() != System::noRoot), seen);
        FUZZ_CHECK(path.toString() == text, seen);

        const std::u16string_view root = std::u16string_view(text).substr(0, path.rootLength());
        const std::u16string_view relative = std::u16string_view(text).substr(path.rootLength());
        checkRoot(path.rootKind(), root, seen);

        if (!relative.empty()) {
            FUZZ_CHECK(!Rules::isSeparator(relative.front()), "a separator right after the root: " + seen);
            FUZZ_CHECK(!Rules::isSeparator(relative.back()), "a separator at the end: " + seen);
        }
        bool named = false; // a component other than ".." came before
        std::size_t start = 0;
        while (start <= relative.size() && !relative.empty()) {
            const std::size_t end = std::min(relative.find(Rules::separator, start), relative.size());
            const std::u16string_view component = relative.substr(start, end - start);
            FUZZ_CHECK(!component.empty(), "an empty component: " + seen);
            FUZZ_CHECK(component != u".", "a \".\" component: " + seen);
            FUZZ_CHECK(!component.starts_with(u"..."), "a component opening with three dots: " + seen);
            if (Rules::refusesDotsBeforeName)
                FUZZ_CHECK(!component.starts_with(u"..") || component == u"..", "\"..\" before a name: " + seen);
            if (component == u"..")
                FUZZ_CHECK(!named, "a \"..\" that the component before it should have taken: " + seen);
            else
                named = true;
            for (const char16_t unit : component) {
                FUZZ_CHECK(!Rules::isSeparator(unit), "a separator not in its written form: " + seen);
                FUZZ_CHECK(!Rules::isRefused(unit), "a refused character: " + seen);
            }
            start = end + 1;
        }
    }

    static void checkRoot(std::int32_t kind, std::u16string_view root, const std::string& seen)
    {
        for (const char16_t unit : root)
            FUZZ_CHECK(!Rules::isSeparator(unit) || unit == Rules::separator, "a root separator not rewritten: " + seen);
        switch (kind) {
        case System::separatorRoot:
            FUZZ_CHECK(root.size() == 1 && root[0] == Rules::separator, seen);
            break;
        case System::volumeRoot: {
            FUZZ_CHECK(root.size() >= 3 && root.ends_with(u":\\"), seen);
            const std::vector<char32_t> letter = codePoints(root.substr(0, root.size() - 2));
            FUZZ_CHECK(letter.size() == 1 && Lang::Platform::isAlphabetic(letter[0]), "a volume without its letter: " + seen);
            break;
        }
        case System::networkRoot: {
            // Two separators, the server (which may be empty), a separator, the share and a separator.
            FUZZ_CHECK(root.size() >= 4 && root[0] == Rules::separator && root[1] == Rules::separator &&
                           root.back() == Rules::separator,
                       seen);
            const std::u16string_view names = root.substr(2, root.size() - 3);
            FUZZ_CHECK(std::count(names.begin(), names.end(), Rules::separator) == 1, "server and share: " + seen);
            break;
        }
        default:
            break;
        }
    }

    // A normal form made again gives itself, unless white space at one of its ends (left before a final
    // separator or a removed component, or laid bare at the start by "..") is trimmed first on the PC:
    // that gives another text, which may even be refused (" ..." becomes "...").
    static void checkNormalisedAgain(const Path& path)
    {
        const std::u16string& text = path.str();
        if (trimmed(text) != text) {
            try {
                const Path again(text);
                checkNormalForm(again, text);
            } catch (const typename Path::Exception& refusal) {
                checkedRefusal(refusal, text);
            }
            return;
        }
        const Path again = remade(text);
        FUZZ_CHECK(again.str() == text && again.rootKind() == path.rootKind() &&
                       again.rootLength() == path.rootLength(),
                   show(text) + " normalised again is " + show(again.str()) + " (root kind " +
                       std::to_string(again.rootKind()) + ", length " + std::to_string(again.rootLength()) + ")");
    }

    // Checks that a refusal is one of the parser's, thrown at its place, and answers its message. The
    // message is read whole: what() ends at a NUL that the quoted path may hold.
    static std::string_view checkedRefusal(const typename Path::Exception& refusal, const std::u16string& text)
    {
        const std::u16string message = refusal.message();
        for (const PathRefusal& known : Rules::refusals) {
            const std::u16string opening =
                std::u16string(known.message.begin(), known.message.end()) + u": in path string \"";
            if (!message.starts_with(opening))
                continue;
            FUZZ_CHECK(message.size() > opening.size() && message.ends_with(u'"'),
                       show(text) + " refused with " + show(message));
            const std::u16string place = u"System/Private/PathStringParser(" +
                                         Lang::Platform::fromUtf8(std::to_string(known.line)) +
                                         u") : System::Private::PathStringParser<" + std::u16string(Rules::typeName) +
                                         u">::" + std::u16string(known.function);
            FUZZ_CHECK(refusal.location() == place,
                       show(text) + " refused with " + show(message) + " at " + show(refusal.location()));
            return known.message;
        }
        FUZZ_FAIL("a refusal is one of the parser's messages", show(text) + " refused with " + show(message));
    }

    static std::u16string trimmed(const std::u16string& text)
    {
        if (!Rules::trims || !isWellFormedUtf16(text))
            return text;
        const std::vector<char32_t> points = codePoints(text);
        std::size_t first = 0;
        while (first < points.size() && Lang::Platform::isWhiteSpace(points[first]))
            ++first;
        std::size_t last = points.size();
        while (last > first && Lang::Platform::isWhiteSpace(points[last - 1]))
            --last;
        std::u16string result;
        for (std::size_t i = first; i < last; ++i)
            appendCodePoint(result, points[i]);
        return result;
    }

    static std::u16string entry(const Path& path)
    {
        std::u16string line = u"path ";
        line += static_cast<char16_t>(u'0' + path.rootKind());
        line += u' ';
        line += path.str().substr(0, path.rootLength());
        line += u'|';
        line += path.str().substr(path.rootLength());
        return line;
    }

    static std::u16string refusedEntry(std::string_view message)
    {
        return u"refused " + std::u16string(message.begin(), message.end());
    }
};

} // namespace fuzz
