/*
 * Reads lists of file URIs and turns them into local paths. Both list readers walk the text with
 * forEachLine() and hand the entries to take(), which collects paths until localFileOfUri()
 * rejects one; that entry is kept in refused and the later ones are ignored. Paths found before a
 * refusal stay in the list, so a caller has to look at refused before using them.
 */
#include "gui/FileUris.h"

#include "gui/Utf8Text.h"
#include "text/Utf8.h"

#include <unistd.h>

#include <climits>
#include <utility>

namespace gui {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives nothing when a "%" is not followed by two hex digits. "a%20b" becomes "a b", as 2 * 16 + 0
// is 32, the space; "50%" fails the length test.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

bool isThisMachine(std::string_view host)
{
    if (host.empty() || host == "localhost")
        return true;
    // gethostname need not terminate a name it cuts short. The array starts zeroed and the call
    // gets one byte less than its size, so the last byte stays zero.
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 && host == name;
}

// The prefix must be given in lower case, since only the text is folded, and only its ASCII
// letters.
bool startsWithCaseless(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

// Empty lines in between are visited too, but a newline at the end starts no further line:
// "a\r\nb\n" visits "a" and "b".
template <class Visit>
void forEachLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(withoutLineEnd(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void take(FileUriList& list, std::string_view uri)
{
    if (list.refused)
        return;
    if (const std::optional<std::string> path = localFileOfUri(uri))
        list.paths.push_back(*path);
    else
        list.refused = std::string(uri);
}

} // namespace

std::optional<std::string> localFileOfUri(std::string_view uri)
{
    if (!startsWithCaseless(uri, "file:"))
        return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !isThisMachine(rest.substr(0, slash)))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    // A query or a fragment has no meaning for a file; such a URI is not one a file manager writes.
    if (!rest.starts_with('/') || rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    // Decoded only after the search for "?" and "#", so that an escaped one counts as part of the
    // name: "/a%23b" passes and becomes "/a#b".
    std::optional<std::string> path = percentDecoded(rest);
    if (!path || !isUtf8Text(*path))
        return std::nullopt;
    return path;
}

FileUriList filesOfUriList(std::string_view text)
{
    FileUriList list;
    forEachLine(text, [&](std::string_view line) {
        if (!line.empty() && line.front() != '#')
            take(list, line);
    });
    return list;
}

// Only the first line can be the verb: exchange clears the flag on that line whatever it holds, so
// a list without a verb loses no entry and a later "copy" is refused as a URI. Unlike in
// filesOfUriList(), a line starting with "#" is not skipped here but refused.
FileUriList filesOfCopiedFiles(std::string_view text)
{
    FileUriList list;
    bool first = true;
    forEachLine(text, [&](std::string_view line) {
        // The first line says whether the files were copied or cut; either way the window copies them, and
        // the originals stay where they are.
        if (std::exchange(first, false) && (line == "copy" || line == "cut"))
            return;
        if (!line.empty())
            take(list, line);
    });
    return list;
}

std::u16string refusedUriText(const std::string& uri)
{
    return u"Only local files can be dropped: " + Lang::Platform::fromUtf8(uri);
}

} // namespace gui
