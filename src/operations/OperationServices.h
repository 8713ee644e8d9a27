#pragma once

#include "platform/win/Types.h"
#include "views/DirContents.h"
#include "views/ExplorerServices.h"

namespace operations {

// What the file operations need of the control beyond the views' services.
class OperationServices : public views::ExplorerServices {
public:
    // The control switched the phone offline itself and has not reset it since.
    virtual bool offlineByControl() const = 0;
    virtual void setOfflineByControl(bool offline) = 0;

    // The wait cursor, counted.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

    // The host's choices for the transfer wait dialogs (ShowXferAnimation, ShowXferProgBar).
    virtual bool showTransferAnimation() const = 0;
    virtual bool showTransferProgressBar() const = 0;

    // The directory the creating commands work in (the tree's selection, or the list's first selected
    // directory when the list has the focus), or null.
    virtual views::CDirContents* targetDirectory() = 0;

    // The control's own window, and a request to repaint it.
    virtual win::HWND controlWindow() const = 0;
    virtual void repaint() = 0;

protected:
    ~OperationServices() = default;
};

} // namespace operations
