#pragma once

#include "phone/IPhoneDevice.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileUtility.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace desktop {
class Desktop;
}

namespace phone {

// What the code below the control needs of the control that hosts it: the phone's interfaces of the
// current set, the options, and the ways to tell the host and the person. The control implements it.
class ControlServices {
public:
    virtual com::ComPtr<IPhoneDevice> phoneDevice() const = 0;
    // The interfaces of the current set (the alternate one for file subsystem 62); any may be empty.
    virtual com::ComPtr<IPhoneFileSystem> currentFileSystem() const = 0;
    virtual com::ComPtr<IPhoneFileSystem2> currentExtendedFileSystem() const = 0;
    // Whether these two (references the caller holds, either may be null) are still the current file
    // system and its extension: a caller that keeps them across dispatched messages asks before each use
    // instead of taking new references. The objects the caller holds stay alive, so an equal address is
    // the same object.
    virtual bool isCurrentFileSystem(const IPhoneFileSystem* fileSystem, const IPhoneFileSystem2* extended) const
    {
        return currentFileSystem().get() == fileSystem && currentExtendedFileSystem().get() == extended;
    }
    virtual com::ComPtr<IPhoneFileUtility> currentUtility() const = 0;

    virtual com::LONG optionMask() const = 0;
    // Whether the phone may be written to; when not and asked to, tells the person why.
    virtual bool writeAllowed(bool showMessage) = 0;

    virtual void raiseDebugMessage(const std::u16string& text) = 0;
    virtual desktop::Desktop& desktop() = 0;

protected:
    ~ControlServices() = default;
};

} // namespace phone
