/*
 * Converts between text/uri-list text and host paths. Reading cuts the text into lines and takes
 * each entry through a scheme check, a host check, percent decoding and a UTF-8 check, in that
 * order; the first entry to fail discards the paths gathered before it. Writing goes the other way
 * for a single path, and localFilesOf reads back unchanged what fileUriOf makes of an absolute
 * UTF-8 path without NUL.
 */
#include "gui/UriList.h"

#include "gui/Utf8Text.h"

#include <cctype>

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

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Testing i + 2 covers both digits: for "%4" it equals the size, so high is -1 and the
        // text is refused, while "%41" gives 4 * 16 + 1 = 65, the letter A.
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::optional<std::string> localPathOf(std::string_view uri)
{
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size() || !equalsIgnoringCase(uri.substr(0, scheme.size()), scheme))
        return std::nullopt;
    const std::string_view rest = uri.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !equalsIgnoringCase(host, "localhost"))
        return std::nullopt;
    // The UTF-8 check has to follow the decoding, since escapes can produce any byte: "%00" is
    // plain ASCII until it becomes a NUL.
    std::optional<std::string> path = percentDecoded(rest.substr(slash));
    if (!path || !isUtf8Text(*path))
        return std::nullopt;
    return path;
}

} // namespace

DroppedFiles localFilesOf(std::string_view uriList)
{
    DroppedFiles dropped;
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        // The last line needs its own case: npos + 1 wraps to 0, so the same line would be read
        // for ever.
        uriList = end == std::string_view::npos ? std::string_view() : uriList.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::optional<std::string> path = localPathOf(line);
        if (!path) {
            dropped.paths.clear();
            dropped.refused = std::string(line);
            return dropped;
        }
        dropped.paths.push_back(std::move(*path));
    }
    return dropped;
}

std::string fileUriOf(std::string_view hostPath)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : hostPath) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            // The unsigned byte keeps the index within 0 to 15 where char is signed; a space,
            // 0x20, becomes "%20".
            uri += digits[byte >> 4];
            uri += digits[byte & 0xF];
        }
    }
    return uri;
}

} // namespace gui
