#pragma once

#include "gui/PrivateExportFolder.h"
#include "gui/VirtualFileExport.h"
#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"

class wxWindow;

namespace gui {

// The control's drag from its list, run by the toolkit as an X drag (XDND) from `source`, whose left
// button press started it. Other programs get real files made from the control's virtual files (its
// descriptor and contents) only when they ask for them:
// - a target that speaks direct save (XdndDirectSave0: file managers and folder windows that name the
//   folder and the name, and write nothing themselves) gets the files written by the window into the
//   folder it names; a name taken there is asked about first (`askReplace`), and No keeps the file;
// - any other target gets `text/uri-list` of the files written just then into a sub-folder of the
//   private folder, and asks its own questions when it copies them. The private folder outlives the
//   drag, so the files are there until the target has finished with them (XdndFinished ends the drag).
// Over the window's own views the drag is the control's (see OwnDrag and ViewDropTarget).
class OutgoingDrag {
public:
    OutgoingDrag(wxWindow& source, PrivateExportFolder& privateFolder, ReplaceQuestion askReplace);

    // Runs the drag until it is dropped or given up; the effect the target chose, DROPEFFECT_NONE when
    // nothing was dropped.
    com::DROPEFFECT run(com::IDataObject& data, com::DROPEFFECT allowed);

private:
    wxWindow& source_;
    PrivateExportFolder& privateFolder_;
    ReplaceQuestion askReplace_;
};

} // namespace gui
