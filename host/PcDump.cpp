/*
 * Lists what lies beneath a PC folder, one line per link, folder or file, with paths relative to
 * that folder and sorted.
 */
#include "host/Dumps.h"

#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"

#include <algorithm>
#include <system_error>

namespace host {

std::string pcFilesDump(const std::filesystem::path& folder)
{
    // With an error code the test does not throw, so a path that cannot be examined ends in the
    // same ScriptError as one that is no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw ScriptError("\"" + folder.string() + "\" is no folder");
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = oneLine(std::filesystem::relative(it->path(), folder).generic_string());
        // Links are tested first because is_directory and file_size follow them: a link to a
        // folder would otherwise be listed as "dir".
        if (it->is_symlink())
            entries.emplace_back(relative, "link " + relative + " -> " + oneLine(std::filesystem::read_symlink(it->path()).string()));
        else if (it->is_directory())
            entries.emplace_back(relative, "dir " + relative);
        else
            entries.emplace_back(relative, "file " + relative + " (" + std::to_string(it->file_size()) + (it->file_size() == 1 ? " byte)" : " bytes)"));
    }
    // Directory iteration has no fixed order; sorting by path, the first of each pair, makes dumps
    // comparable.
    std::sort(entries.begin(), entries.end());
    std::string text = "--- pc files\n";
    for (const auto& entry : entries)
        text += entry.second + '\n';
    return text;
}

} // namespace host
