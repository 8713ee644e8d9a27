#pragma once

namespace operations {

class OperationServices;

// Before a change to the phone's file system: switches the phone offline when the options ask for it.
// False when the command failed; the person has been told and the change must not go ahead.
bool EnsureOffline(OperationServices& control);

// Resets the phone. False when the phone refused; the person has been told.
bool ResetPhone(OperationServices& control);

} // namespace operations
