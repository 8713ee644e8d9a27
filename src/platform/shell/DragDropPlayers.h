#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"
#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace shell {

// The other side of drag and drop, as the shell and the pointer would play it; used by the desktops
// (tests and the host).

// A data object offering the shell's dropped-file list of `paths` (CF_HDROP), as the PC's file manager
// offers dragged files; null when memory runs out.
[[nodiscard]] com::ComPtr<com::IDataObject> makeShellDropData(const std::vector<std::u16string>& paths);

// Plays a drag of `data` onto the registered drop target of `window`: enter and over at `point`, then
// drop when over chose an effect (else leave). While it plays, the Ctrl key counts as down for
// GetKeyState when `keyState` has MK_CONTROL. The effect of the drop; DROPEFFECT_NONE when the window has
// no target, the target refused, or it did not accept the drop.
com::DROPEFFECT dropOnWindow(win::HWND window, com::IDataObject& data, com::DWORD keyState, win::POINT point,
    com::DROPEFFECT allowed = com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE | com::DROPEFFECT_LINK);

// What the PC's file manager received when virtual files were dropped on one of its folders.
struct ReceivedVirtualFile {
    std::u16string name;
    com::DWORD flags = 0;
    com::DWORD attributes = 0;
    std::uint64_t size = 0; // when flags has FD_FILESIZE
    com::FILETIME creationTime; // when flags has FD_CREATETIME
    com::FILETIME writeTime;    // when flags has FD_WRITESTIME: the written file's modification time
    com::HRESULT contentsResult = com::S_OK;
    std::vector<std::uint8_t> contents; // read from the position the stream came at to its end
    bool written = false; // to the folder given
};
struct ReceivedVirtualFiles {
    com::HRESULT descriptorResult = com::S_OK;
    std::vector<ReceivedVirtualFile> files;
    com::HRESULT preferredEffectResult = com::S_OK;
    com::DWORD preferredEffect = 0;
    // The description of the thread's error information after a failed descriptor request, if any.
    std::u16string descriptorError;
};

// Plays the drop of virtual files on a PC folder: asks for "FileGroupDescriptorW" (TYMED_HGLOBAL), then
// "FileContents" (TYMED_ISTREAM) of each index, then "Preferred DropEffect". When `folder` is not empty,
// writes each file whose contents came (as `folder` + "\" + name; a name with a separator, "." or "..",
// and a file that exists already, are not written: nothing outside the folder is touched or replaced).
// Reads each stream from the position it is handed at, as a plain reader would. Every medium is released.
ReceivedVirtualFiles receiveVirtualFiles(com::IDataObject& data, const std::u16string& folder = {});

} // namespace shell
