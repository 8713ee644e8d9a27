#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// Files named by other programs in the URIs of text/uri-list and x-special/gnome-copied-files: only local
// files (file: URIs without a host, or naming this machine), percent-escapes decoded, and names that are
// UTF-8 text; the host path of each, in order. A URI that is anything else refuses the whole list, so that
// none of its files is written: `refused` then holds that URI as it came.
struct FileUriList {
    std::vector<std::string> paths;
    std::optional<std::string> refused;
};

// text/uri-list: one URI a line (CR LF or LF), lines opening with '#' are comments, blank lines nothing.
FileUriList filesOfUriList(std::string_view text);
// x-special/gnome-copied-files: "copy" or "cut" on the first line, then one URI a line.
FileUriList filesOfCopiedFiles(std::string_view text);
// The host path of one local file URI; nothing for any other URI.
std::optional<std::string> localFileOfUri(std::string_view uri);

// What the window shows for a URI it cannot take: "Only local files can be dropped: <uri>".
std::u16string refusedUriText(const std::string& uri);

} // namespace gui
