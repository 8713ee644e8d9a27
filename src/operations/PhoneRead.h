#pragma once

#include "phone/IPhoneFileSystem.h"
#include "platform/com/Stream.h"

#include <string>

namespace views {
class CWaitDialog;
}

namespace operations {

// Reads a phone file into the stream on a worker thread while this thread keeps its messages flowing
// and the wait dialog (if any) shows the progress; when the call cannot be moved to a worker it is made
// here. The byte count the phone put into the stream; a failure of the phone raises _com_error.
com::LONG readPhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, com::IStream* stream,
                        views::CWaitDialog* waitDialog);

// Writes the stream (the whole file) to the phone as `path` with overwrite allowed and the attribute word
// 0x000100FF (unrestricted, buffering allowed, closed), the same way: on a worker thread, or here when the
// call cannot be moved there. A failure of the phone raises _com_error.
void writePhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, com::IStream* stream,
                    views::CWaitDialog* waitDialog);
// The same with the overwrite flag and the attribute word the caller chose.
void writePhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, bool overwrite,
                    com::ULONG attributes, com::IStream* stream, views::CWaitDialog* waitDialog);

} // namespace operations
