#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// What a `text/uri-list` drop names: the local files as host paths, in order, or the first entry that
// is not one (then `paths` says nothing: such a drop is refused as a whole).
struct DroppedFiles {
    std::vector<std::string> paths;
    std::optional<std::string> refused; // the entry as it came
};

// A local file is a "file://" URI with an empty or "localhost" host and an absolute path, whose percent
// escapes are well formed and decode to valid UTF-8 without NUL. Lines are ended by CR LF (a bare LF is
// taken too); empty lines and "#" comment lines are skipped.
DroppedFiles localFilesOf(std::string_view uriList);

// The "file://" URI of a host path (UTF-8), every byte outside the unreserved characters and "/"
// escaped.
std::string fileUriOf(std::string_view hostPath);

} // namespace gui
