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

} // namespace operations
