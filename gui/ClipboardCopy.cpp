/*
 * Puts the control's selected files on the clipboard as a promise and makes them only when a paste
 * asks. copy() builds a Copied record whose clipboard owner calls back into render() and lose(),
 * and both work on that record. The first paste exports the files into the record's private folder
 * and keeps their paths; later pastes format the same paths again. The answering flag ties the
 * callbacks together: it turns away a paste that arrives during an export, and keeps lose() from
 * removing the folder that export writes to.
 */
#include "gui/ClipboardCopy.h"

#include "control/IKIVExpClipboard.h"
#include "gui/UriList.h"
#include "host/core/EmbeddedControl.h"
#include "text/Utf8.h"

namespace gui {

ClipboardCopy::ClipboardCopy(std::function<void(const std::string&)> failed) : failed_(std::move(failed)) {}

ClipboardCopy::~ClipboardCopy() = default;

std::string ClipboardCopy::copy(host::EmbeddedControl& control)
{
    const com::ComPtr<control::IKIVExpClipboard> clipboard = control.as<control::IKIVExpClipboard>();
    if (!clipboard)
        return "This control cannot copy to the clipboard.";
    com::ComPtr<com::IDataObject> data;
    const com::HRESULT hr = clipboard->CopySelectedRows(data.put());
    // Tested before FAILED, which matches this code too and would give the general message.
    if (hr == com::E_ACCESSDENIED)
        return "Another command is still running; the command was not run.";
    if (com::FAILED(hr))
        return "The selected files cannot be copied.";
    // S_FALSE counts as a success for FAILED, so an empty selection has to be caught on its own.
    if (hr == com::S_FALSE || !data)
        return "Only files can be copied to the clipboard: no file is selected.";

    // The callbacks refer to the record itself and not to current_. Moving the unique_ptr below
    // leaves the Copied where it is, so the reference stays good; and until that move an earlier
    // copy is untouched, also when the clipboard cannot be taken.
    auto next = std::make_unique<Copied>();
    next->data = std::move(data);
    Copied& copied = *next;
    // Taking the clipboard tells the earlier copy that it has lost it.
    next->owner = std::make_unique<GtkClipboardOwner>(
        [this, &copied](GtkClipboardOwner::Target target) { return render(copied, target); },
        [&copied] { lose(copied); });
    if (!next->owner->holds())
        return "The clipboard cannot be taken.";
    current_ = std::move(next);
    return "Copied to the clipboard; the files are made when they are pasted.";
}

std::optional<std::string> ClipboardCopy::render(Copied& copied, GtkClipboardOwner::Target target)
{
    if (!copied.files) {
        if (copied.answering)
            return std::nullopt; // a second paste while the first one reads the phone
        copied.answering = true;
        // A failed export resets the folder and leaves files unset, so the next paste comes
        // through here again and starts with a new folder.
        if (!copied.folder)
            copied.folder.emplace();
        const VirtualFileExport made = copied.folder->exportFiles(*copied.data);
        copied.answering = false;
        if (!made.complete()) {
            // Part of the files would look like all of them to the other program: it gets none.
            copied.folder.reset();
            std::string reason = "The copied files could not be made for the paste";
            for (const ExportedFile& file : made.files)
                if (file.outcome == ExportedFile::Outcome::failed)
                    reason += ": " + Lang::Platform::toUtf8(file.name) +
                        (file.failure.empty() ? "" : " (" + Lang::Platform::toUtf8(file.failure) + ")");
            if (made.files.empty())
                reason += " (the control did not describe them)";
            failed_(reason);
            return std::nullopt;
        }
        // Taken away meanwhile, the paste that asked still gets its files; they stay until the window closes.
        copied.files = made.writtenPaths();
    }
    // Two files with the URIs U1 and U2 become "copy\nU1\nU2" for copiedFiles, with no newline at
    // the end, and "U1\r\nU2\r\n" for the other target, where each line is ended.
    std::string text = target == GtkClipboardOwner::Target::copiedFiles ? "copy" : "";
    for (const std::string& file : *copied.files) {
        if (target == GtkClipboardOwner::Target::copiedFiles)
            text += "\n" + fileUriOf(file);
        else
            text += fileUriOf(file) + "\r\n";
    }
    return text;
}

void ClipboardCopy::lose(Copied& copied)
{
    copied.lost = true;
    // render() is then still inside exportFiles() further up the stack, and a reset here would
    // destroy the folder object it is running on.
    if (copied.answering)
        return;
    copied.files.reset();
    copied.folder.reset();
}

} // namespace gui
