#pragma once

#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"
#include "platform/desktop/DialogAction.h"
#include "platform/desktop/FileChooserRequest.h"
#include "platform/win/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

// One step in a dialog or property sheet answer: an action on a control, or (in a sheet) the choice of a
// page by caption or index. A pick may set the whole moment, or only the date or only the time, keeping
// the other half of what the picker holds when the step is done.
struct AnswerStep {
    enum class Kind { action, selectPage };
    enum class Pick { whole, dateOnly, timeOnly };

    Kind kind = Kind::action;
    desktop::DialogAction action;
    Pick pick = Pick::whole;
    std::u16string page; // empty: by `pageIndex`
    int pageIndex = -1;
};

// The answers a script gives before the action that needs them, one per interaction. Each remembers the
// script line that gave it.
struct BoxAnswer {
    int button = 0;                         // IDOK, IDCANCEL, IDYES, IDNO
    std::optional<std::u16string> text;     // the text the box must show, if given
};
struct MenuAnswer {
    enum class By { entry, command, dismiss };
    By by = By::entry;
    std::u16string entry; // texts separated by "/", with or without their ampersands
    win::UINT command = 0;
};
struct DialogAnswer {
    int templateId = 0;   // 0: found by `title`
    std::u16string title;
    std::vector<AnswerStep> steps;
};
struct SheetAnswer {
    std::u16string title;
    std::vector<AnswerStep> steps;
};
struct ShellAnswer {
    int result = 0;
};
struct FileAnswer {
    desktop::FileChooserResult chosen; // nothing: cancel
};
// Plays the drop target of a drag the control starts: the effect of the drop.
struct DragAnswer {
    std::function<com::DROPEFFECT(com::IDataObject& data, com::DROPEFFECT allowed)> play;
    std::string description; // "onto the PC folder /tmp/x", for messages
};

struct Answer {
    int line = 0;
    std::variant<BoxAnswer, MenuAnswer, DialogAnswer, SheetAnswer, ShellAnswer, FileAnswer, DragAnswer> what;

    // "the message box answer Yes", for messages about answers that did not fit or were never asked for.
    std::string describe() const;
};

} // namespace host
