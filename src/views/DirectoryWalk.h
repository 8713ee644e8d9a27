#pragma once

#include "phone/HeldFileSystem.h"
#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "views/DirContents.h"

#include <string>
#include <string_view>

namespace views {

class CKIVTreeCtrl;
class ExplorerServices;

// Reads a directory and everything below it from the phone into records and tree items, depth first, in
// the phone's order: per directory one EnumDirectories (each subdirectory walked as it is listed), one
// EnumFiles and, on extended file systems, one EnumLinks. The walk keeps its own stack of open
// directories, so a deep tree costs heap, not the thread's stack.
class DirectoryWalk {
public:
    DirectoryWalk(ExplorerServices& services, CKIVTreeCtrl& tree);

    // False when the directory at `path` could not be listed.
    bool fill(const std::u16string& path, ui::HTREEITEM item);

private:
    struct OpenDirectory;

    // Makes the record and lists the subdirectories; false when they cannot be listed.
    bool open(OpenDirectory& directory, std::u16string path, ui::HTREEITEM item);
    // The next subdirectory of `directory` with its record entry and tree item; false when there is none.
    bool nextSubdirectory(OpenDirectory& directory, std::u16string& childPath, ui::HTREEITEM& childItem);
    // Lists the files, item files and links once the subdirectories are done.
    bool listFiles(CDirContents& record);
    void addFile(CDirContents& record, const com::Bstr& listedName);
    void addLink(CDirContents& record, const com::Bstr& listedName);
    // The walk's own directory (the phone's root, or the directory explored as the root) that could not
    // be listed: marked, and told in a box as well as through DebugMessage.
    void reportTopUnlisted(const CDirContents& record, com::HRESULT failure);
    void markUnlisted(OpenDirectory& parent, ui::HTREEITEM childItem);

    ExplorerServices& services_;
    CKIVTreeCtrl& tree_;
    // The control's current file system, asked for every entry (messages are dispatched between entries).
    phone::HeldFileSystem phone_;
    ui::HTREEITEM top_ = nullptr; // the item of the directory the walk started at
};

// The name after the last "/" of a listed name (the whole name when it has none).
std::u16string_view displayName(std::u16string_view listedName);

// A link's name as the PC shows it: stored in Windows-1252 (with "&#x...;" for what it lacks) and read
// back byte by byte in the PC's code page.
std::u16string linkDisplayName(const std::u16string& listedName);

} // namespace views
