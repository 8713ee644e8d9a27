#pragma once

#include "platform/shell/ReplacementFile.h"
#include "platform/win/Types.h"

#include <string>

namespace views {
class CWaitDialog;
}

namespace operations {

class LastStatusText;
class OperationServices;

// Copies a whole phone file to a PC file, written as the phone delivers it; the wait dialog may be absent.
// TRUE only when the PC file holds every byte. Every failure is told (most of them in a box) and left in
// the status; a PC file that cannot be made is told before anything is asked of the phone. The PC file is
// replaced only once it is complete: after a failure whatever was there before is still there, and no
// part of the copy is left behind. A copy stopped by the wait dialog's Cancel is FALSE without a box (the
// command tells what it did not copy), and leaves the PC path as it was too. `placement` says how it takes
// the path's place: a document the person named, or a private temporary copy.
win::BOOL CopyPhoneFileToLocal(OperationServices& control, LastStatusText& status, const std::u16string& phonePath,
                               const std::u16string& localPath, shell::ReplacementFile::Placement placement,
                               views::CWaitDialog* waitDialog);

// Tells the person, as the copy does, that the local file could not be created; FALSE.
win::BOOL reportLocalFileNotCreated(OperationServices& control, LastStatusText& status, const std::u16string& localPath);

} // namespace operations
