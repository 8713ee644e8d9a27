/*
 * Path helpers for PC folders, which query attributes or join text.
 */
#include "dragdrop/PcFolderPaths.h"

#include "platform/shell/FindFile.h"

namespace dragdrop {

bool isPcFolder(const std::u16string& path)
{
    const com::DWORD attributes = shell::GetFileAttributesW(path.c_str());
    // The invalid value has every bit set, so without the first test a missing path would pass as
    // a folder.
    return attributes != shell::INVALID_FILE_ATTRIBUTES && (attributes & shell::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::u16string joinPcPath(const std::u16string& folder, std::u16string_view entry)
{
    std::u16string path = folder;
    if (!path.ends_with(u'\\') && !path.ends_with(u'/'))
        path += u'\\';
    path += entry;
    return path;
}

} // namespace dragdrop
