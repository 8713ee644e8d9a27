#include "gui/CopiedFiles.h"

namespace gui {

DroppedFiles localFilesOfCopiedFiles(std::string_view copiedFiles)
{
    // Whether the files were copied or cut, the window copies them: the originals stay where they are,
    // as the window cannot know when the program that cut them may delete them.
    const std::size_t end = copiedFiles.find('\n');
    const std::string_view first = copiedFiles.substr(0, end);
    if (first == "copy" || first == "cut" || first == "copy\r" || first == "cut\r")
        copiedFiles = end == std::string_view::npos ? std::string_view() : copiedFiles.substr(end + 1);
    return localFilesOf(copiedFiles);
}

} // namespace gui
