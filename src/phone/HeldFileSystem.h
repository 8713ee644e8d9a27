#pragma once

#include "phone/ControlServices.h"

namespace phone {

// The control's current file system and its extension for work that asks them once or more per entry
// (a walk): references are taken again only when the control's current ones have become others, so an
// entry costs no reference counting. What is handed out is always the current one at that moment.
class HeldFileSystem {
public:
    explicit HeldFileSystem(const ControlServices& services) : services_(services) {}

    // Null when the control has none. Valid until the next call on this object.
    IPhoneFileSystem* fileSystem()
    {
        takeCurrent();
        return fileSystem_.get();
    }
    IPhoneFileSystem2* extended()
    {
        takeCurrent();
        return extended_.get();
    }

private:
    void takeCurrent()
    {
        if (services_.isCurrentFileSystem(fileSystem_.get(), extended_.get()))
            return;
        fileSystem_ = services_.currentFileSystem();
        extended_ = services_.currentExtendedFileSystem();
    }

    const ControlServices& services_;
    com::ComPtr<IPhoneFileSystem> fileSystem_;
    com::ComPtr<IPhoneFileSystem2> extended_;
};

} // namespace phone
