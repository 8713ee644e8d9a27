#pragma once

#include "operations/LastStatusText.h"
#include "views/ConfirmForRestDlg.h"
#include "operations/TempFileList.h"
#include "operations/TempFolder.h"
#include "platform/win/Types.h"

#include <string>

namespace views {
class CWaitDialog;
}

namespace operations {

class OperationServices;

// Copying phone files to the PC, and opening them there with the applications their extensions are
// associated with (through temporary copies), for one control, which owns this object and keeps the
// state: the always-overwrite choice, the temporary copies and the last status text. Everything runs on
// the control's user-interface thread; only the phone reads move to a worker.
class CopyFromPhone {
public:
    explicit CopyFromPhone(OperationServices& control);
    CopyFromPhone(const CopyFromPhone&) = delete;
    CopyFromPhone& operator=(const CopyFromPhone&) = delete;

    // Asks for a destination for every selected file, link and item file, in list order, and copies each
    // one confirmed. FALSE when nothing is selected or a selected row has no record.
    win::BOOL ReadFile();
    // Opens every selected file; enters the directory when it is the only selection. TRUE, but FALSE when
    // the person pressed a wait dialog's Cancel (OptionMask bit 0x2000): the command stops before the next
    // file and says in a DebugMessage what it did not open.
    win::BOOL OpenSelectedFile();
    // The list's double click or Enter, on the first selected row: opens a file, enters a directory, and
    // follows a link to the directory it names or opens what it names.
    void OpenListItem();

    // A copy to a place the person chose.
    win::BOOL CopyPhoneFileToLocal(const std::u16string& phonePath, const std::u16string& localPath,
                                   views::CWaitDialog* waitDialog);
    // A temporary copy named after the phone path, in the control's private temporary folder, handed to
    // the shell. Opening the same file again replaces that copy. A cancelled copy opens nothing, leaves
    // nothing in the folder and is told in a DebugMessage.
    win::BOOL OpenPhoneFile(const std::u16string& phonePath);
    // A temporary copy named after the phone file, in a sub-folder of its own of the control's private
    // temporary folder; `localPath` is set before the copy starts.
    win::BOOL CopyPhoneFileToTemp(const std::u16string& phonePath, std::u16string& localPath,
                                  views::CWaitDialog* waitDialog);
    // Deletes a copy CopyPhoneFileToTemp made that will not be used after all, and its sub-folder; false
    // when the file cannot be deleted (it then goes with the control's other copies).
    bool DiscardTempCopy(const std::u16string& localPath);
    // Called when the control is destroyed: the temporary copies go, and the folders made for them.
    void DeleteTempFiles();

    win::BOOL alwaysOverwrite() const noexcept { return alwaysOverwrite_; }
    const TempFileList& tempFiles() const noexcept { return tempFiles_; }
    const std::u16string& lastStatusText() const noexcept { return status_.text(); }

private:
    // What the copy needs of a row, taken before anything can change the list.
    struct Entry {
        std::uint32_t type;
        std::u16string name;
        std::u16string path;
        // Its size and modified time, for an overwrite question that names both files.
        views::CConfirmForRestDlg::FileFacts facts;
    };

    // Whether the file was opened, and whether the person pressed Cancel on its wait dialog.
    struct OpenEnd {
        bool opened = false;
        bool cancelled = false;
    };
    OpenEnd openCopy(const std::u16string& phonePath);

    bool selectedEntry(int row, Entry& entry) const;
    void enterDirectory(const std::u16string& path);
    void openLink(const std::u16string& linkPath);
    // Where the shell is asked to open the copy; FALSE after telling the person it could not be.
    win::BOOL launch(const std::u16string& localPath, views::CWaitDialog& waitDialog);

    OperationServices& control_;
    win::BOOL alwaysOverwrite_ = win::FALSE;
    TempFolder tempFolder_; // before the list: the files go before their folders
    TempFileList tempFiles_;
    LastStatusText status_;
};

} // namespace operations
