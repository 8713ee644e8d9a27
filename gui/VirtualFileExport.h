#pragma once

#include "platform/com/DataObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gui {

// One virtual file of a data object, and what became of it in the folder.
struct ExportedFile {
    enum class Outcome {
        written,
        kept,   // a file of that name was there and the person kept it
        failed, // `failure` says why; nothing of it was left in the folder
    };
    std::u16string name;
    std::size_t index = 0; // in the descriptor
    std::string hostPath;  // where it was or would have been written
    Outcome outcome = Outcome::failed;
    std::u16string failure;
};

struct VirtualFileExport {
    // S_OK, or why the data object gave no descriptor of its files (then `files` is empty).
    com::HRESULT descriptorResult = com::S_OK;
    std::vector<ExportedFile> files;

    // True when the descriptor came and every file was written or kept.
    bool complete() const;
    // The host paths of the files written, in the descriptor's order.
    std::vector<std::string> writtenPaths() const;
};

// Asked for a file whose name is taken in the folder: true replaces it, false keeps it.
using ReplaceQuestion = std::function<bool(const std::string& hostPath)>;

// Writes the virtual files that `data` offers ("FileGroupDescriptorW", then "FileContents" of each index,
// fetched as the PC's file manager fetches them) into the host folder `hostFolder`. A file takes its place
// only once all its bytes are written, so a failed one leaves whatever was there before; one the
// descriptor gives a write time gets it. A name that is not a plain name (a separator, "." or "..") is
// refused: nothing outside the folder is touched. With no question (null), a taken name is kept.
VirtualFileExport exportVirtualFiles(com::IDataObject& data, const std::string& hostFolder,
                                     const ReplaceQuestion& askReplace = nullptr);

// Asks about each file that an export kept because its name was taken, and writes over those that
// `askReplace` says to replace: for an export that could not ask while it ran (no window takes input
// during a drag).
void replaceKeptFiles(com::IDataObject& data, VirtualFileExport& done, const ReplaceQuestion& askReplace);

} // namespace gui
