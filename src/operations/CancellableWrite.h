#pragma once

#include "phone/IPhoneFileSystem.h"
#include "platform/com/Stream.h"

#include <optional>
#include <string>

namespace views {
class CWaitDialog;
}

namespace operations {

class OperationServices;

// Whether the phone holds the file a write is about to make: a file that is there is replaced.
enum class Target { newFile, replacedFile };

// The phone's answer about `path`: a file that is there, or nothing. Only a phone that says there is
// nothing there gives newFile; when it cannot tell, the file counts as replaced, which is never stopped.
Target phoneTarget(phone::IPhoneFileSystem* fileSystem, const std::u16string& path);

enum class WriteEnd { written, cancelled };

// Writes `file` (a memory stream holding the whole PC file) to the phone on a worker, as writePhoneFile
// does. When the wait dialog offers a Cancel: a new file stops at the press, and whatever the phone kept
// of it is deleted again, so the phone and the views have no part of it; a replaced file is finished
// (the phone cannot write beside the old file, so stopping would destroy it), and the pressed button says
// so. Any other failure of the phone raises _com_error as before.
WriteEnd writeCancellably(OperationServices& control, const std::u16string& path, bool overwrite,
                          com::ULONG attributes, com::IStream* file, views::CWaitDialog* waitDialog, Target target);

} // namespace operations
