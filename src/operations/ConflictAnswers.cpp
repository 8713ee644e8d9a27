/*
 * Decides for each overwrite conflict whether the new file replaces the old, asking until an
 * answer is kept for the rest.
 */
#include "operations/ConflictAnswers.h"

#include "platform/ui/MessageBox.h"
#include "views/ViewResources.h"

namespace operations {

bool ConflictAnswers::replaces(desktop::Desktop& desktop, const std::u16string& path, const FileFacts& existing,
                               const FileFacts& incoming, win::HWND parent)
{
    // The kept answer is a rule, not a result: replaceIfNewer still compares the dates of each
    // later pair.
    if (rest_)
        return applies(*rest_, existing, incoming);
    views::CConfirmForRestDlg question(desktop, path, existing, incoming, datesKept_);
    Answer answer = Answer::skip;
    switch (question.DoModal(parent)) {
    case ui::IDOK: answer = Answer::replace; break;
    case views::IDC_ONLY_IF_NEWER: answer = Answer::replaceIfNewer; break;
    // Any other way out of the dialog keeps skip, so the existing file stays.
    default: break;
    }
    // A skip can be kept too, and later conflicts are then skipped without a question.
    if (question.forRest())
        rest_ = answer;
    return applies(answer, existing, incoming);
}

bool ConflictAnswers::applies(Answer answer, const FileFacts& existing, const FileFacts& incoming)
{
    switch (answer) {
    case Answer::replace: return true;
    case Answer::skip: return false;
    case Answer::replaceIfNewer:
        // A date that is not known is not newer: the file there stays.
        return existing.modified && incoming.modified && *incoming.modified > *existing.modified;
    }
    return false;
}

} // namespace operations
