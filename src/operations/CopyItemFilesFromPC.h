#pragma once

namespace operations {

class OperationServices;

// "Copy Item File from PC...": asks for PC files and a phone directory, writes each file there as an item
// file and then tells the person the transfer is complete. True when every file was written or skipped,
// or the person cancelled; false when the loop stopped (the person has been told, but for a silent
// refusal of the phone).
bool CopyItemFilesFromPC(OperationServices& control);

} // namespace operations
