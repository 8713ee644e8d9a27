#pragma once

namespace operations {

class OperationServices;

// "Copy Item File to PC...": asks for an item file's phone path and a PC path, and copies the item there
// whole; the PC file then holds exactly the item's bytes. True when copied or cancelled; false when a
// step failed (the person has been told, but for a silent refusal of the phone, which leaves the PC file
// as it was).
bool CopyItemFileToPC(OperationServices& control);

} // namespace operations
