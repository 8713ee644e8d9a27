/*
 * Holds the texts of the control, from column titles and dialog labels to error messages, in one
 * constant table, and finds them by id. loadString does a binary search and returns a copy of one
 * text, while stringResources exposes the whole table for reading. The search relies on ascending
 * ids, which a compile-time check enforces, so there is nothing to set up before the first lookup.
 * Placeholders such as %s and %d are stored as they are and must be filled by the caller. Their
 * order and kind are therefore a contract with the formatting code, as in formatFailureMessage,
 * which passes path, HRESULT, code and text for IDS_DELETE_DIRECTORY_FAILED.
 */
#include "phone/StringTable.h"

#include <algorithm>
#include <array>

namespace phone {

namespace {

// Sorted by id (checked below) so that a lookup is a binary search. Add a text by inserting its entry at
// its place.
constexpr std::array kStrings = std::to_array<StringResource>({
    {IDS_CONTROL_TYPE_NAME, u"KIVExp Control"},
    {IDS_PROPPAGE_TYPE_NAME, u"KIVExp Property Page"},
    {IDS_TYPE_ITEM_FILE, u"Item File"},

    {IDS_PROPPAGE_CAPTION, u"General"},
    {IDS_COLUMN_NAME, u"Name"},
    {IDS_COLUMN_SIZE, u"Size"},
    {IDS_COLUMN_MODIFIED, u"Modified"},
    {IDS_COLUMN_ATTRIBUTES, u"Attributes"},
    {IDS_COLUMN_TYPE, u"Type"},
    {IDS_TYPE_DIRECTORY, u"Directory"},
    {IDS_TYPE_FILE, u"File"},
    {IDS_TEMP_FILE_PREFIX, u"~KIV"},
    {IDS_LAUNCH_VIEWER_FAILED,
     u"An error occurred while trying to launch the associated viewer for the file '%s'. (0x%x)"},
    {IDS_DELETE_TEMP_FILE_FAILED,
     u"An error occurred while trying to delete the temporary file '%s'.  The file may still be in use.  "
     u"The file will not be deleted automatically, you must delete it manually."},
    {IDS_SET_ATTRIBUTES_FAILED,
     u"An error occurred while trying to set the attributes and/or time/date for the file: %s.  "
     u"No attributes changes were made.\n\nError Code: (%d): %s"},
    {IDS_HEAP_ALLOCATION_FAILED, u"Unable to allocate memory from the heap."},
    {IDS_READ_FILE_FAILED,
     u"An error occurred while trying to read the file '%s' from the phone.\n\nError Code: (%d) : %s"},
    {IDS_CREATE_LOCAL_FILE_FAILED, u"Unable to create the local file %s."},
    {IDS_READ_PHONE_STREAM_FAILED, u"Unable to read file stream obtained from the phone."},
    {IDS_WRITE_LOCAL_FILE_FAILED, u"Unable to write to the local file %s."},
    {IDS_READ_SUCCEEDED, u"Read from phone succeeded."},
    {IDS_READ_STARTED, u"Start Read from phone."},
    {IDS_LIST_SUBDIRECTORIES_FAILED,
     u"An error occurred while trying to retrieve the list of subdirectories contained in the directory "
     u"'%s' on the phone.\n\nError Code: (%d) : %s"},
    {IDS_LIST_FILES_FAILED,
     u"An error occurred while trying to retrieve the list of files contained in the directory '%s' on the "
     u"phone.\n\nError Code: (%d) : %s"},
    {IDS_RESETTING_TREE_CTRL, u"Resetting tree ctrl."},
    {IDS_NO_DESTINATION,
     u"No destination location was specified.  You must specify the full path and filename where you wish "
     u"the file to be copied."},
    {IDS_DELETE_FILE_FAILED,
     u"An error occurred while trying to delete the file '%s'.\n\nError Code: (%d): %s"},
    {IDS_CONFIRM_DELETE_FILE, u"Are you sure you want to delete the file %s?"},
    {IDS_CREATE_DIRECTORY_FAILED,
     u"An error occurred while trying to create the directory '%s'.\n\nError Code (%d): %s"},
    {IDS_INTERNAL_ERROR,
     u"An internal error has occurred, such as a failed memory allocation.  The operation cannot be "
     u"completed."},
    {IDS_OPEN_LOCAL_FILE_FAILED,
     u"An error occurred while trying to open the local file '%s'.  Please check the path and try again."},
    {IDS_WRITE_FILE_FAILED,
     u"An error occurred while trying to write the file '%s' to the phone.\n\nError Code (%d): %s"},
    {IDS_SET_CREATION_DATE_FAILED,
     u"An error occurred while trying to set the creation date of the file '%s'.  The file was copied "
     u"successfully, however the creation date may not be accurate.\n\nError Code (%d): %s"},
    {IDS_CONFIRM_RESET_AT_SHUTDOWN,
     u"HARL KIV Explorer previously set the phone to an offline mode while performing a file system "
     u"operation.  Do you wish to reset the phone at this time?"},
    {IDS_CHECK_DIRECTORY_EMPTY_FAILED,
     u"An error occurred while trying to determine if the directory '%s' on the phone is empty.  The "
     u"directory cannot be deleted.\n\nError Code (%d): %s"},
    {IDS_CONFIRM_DELETE_DIRECTORY, u"Are you sure you want to delete the directory %s?"},
    {IDS_CONFIRM_DELETE_DIRECTORY_TREE,
     u"The directory %s contains subdirectories and/or files.  Do you wish to delete the directory and all "
     u"the items it contains?"},
    {IDS_DELETE_DIRECTORY_FAILED,
     u"An error occurred while trying to delete the directory '%s' on the phone.\n\nError Code (0x%08x) "
     u"(%d): '%s'"},
    {IDS_PHONE_NOT_LOCKED,
     u"The operation you wish to perform cannot be completed because the phone is not locked for exclusive "
     u"access.  Please lock the phone for exclusive access or override this protection in the user "
     u"preferences."},
    {IDS_WAIT_TITLE, u"HARL KIV Explorer"},
    {IDS_WAIT_HEADING, u"Please Wait..."},
    {IDS_WAIT_EXPLORING,
     u"Retrieving directory and file information from the phone's embedded file system.  This may take "
     u"several seconds."},
    {IDS_WAIT_OPENING,
     u"Temporarily copying file from phone to a local directory, then launching the associated "
     u"application."},
    {IDS_WAIT_RESETTING, u"Issuing Reset command to the phone."},
    {IDS_WAIT_SETTING_ATTRIBUTES, u"Setting the file attributes for the file."},
    {IDS_WAIT_COPYING_FROM_PHONE, u"Copying file from the phone to the local or network drive."},
    {IDS_WAIT_WRITING_TO_PHONE, u"Writing file from local file system to the phone's file system."},
    {IDS_WAIT_DELETING_TREE, u"Deleting directory and all of its contents on the phone's file system."},

    {IDS_OPERATION_SUCCESSFUL, u"Operation Successful"},
    {IDS_DEVICE_FAILURE, u"File System Device Failure"},
    {IDS_RESERVED_BUSY, u"Reserved (busy)"},
    {IDS_FILE_NOT_OPEN, u"File Not Open"},
    {IDS_FILE_OPEN, u"File Open"},
    {IDS_FILE_ALREADY_EXISTS, u"File Already Exists"},
    {IDS_FILE_DOESNT_EXIST, u"File Doesn't Exist"},
    {IDS_DIRECTORY_ALREADY_EXISTS, u"Directory Already Exists"},
    {IDS_DIRECTORY_DOESNT_EXIST, u"Directory Doesn't Exist"},
    {IDS_DIRECTORY_NOT_EMPTY_FS, u"Directory Not Empty"},
    {IDS_UNKNOWN_OPERATION, u"Unknown Operation Attempted"},
    {IDS_ILLEGAL_OPERATION, u"Illegal Operation Attempted"},
    {IDS_PARAMETER_ERROR, u"Parameter Error"},
    {IDS_BAD_FILE_NAME, u"Bad File Name"},
    {IDS_RESERVED_BAD_FILE_HANDLE, u"Reserved (bad file handle)"},
    {IDS_RESERVED_BAD_SEEK_POSITION, u"Reserved (bad seek position)"},
    {IDS_RESERVED_BAD_TRUNCATE_POSITION, u"Reserved (bad truncate position)"},
    {IDS_INVALID_REMOTE_OPERATION, u"Invalid Remote File Operation Attempted"},
    {IDS_RESERVED_BAD_CONFIRM_CODE, u"Reserved (bad confirm code)"},
    {IDS_END_OF_FILE, u"End-Of-File Reached"},
    {IDS_RESERVED_MORE_RECORDS, u"Reserved (more records exist)"},
    {IDS_RESERVED_GARBAGE_COLLECTION, u"Reserved (garbage collection in progress)"},
    {IDS_OUT_OF_FS_SPACE, u"Out Of File System Space"},
    {IDS_BLOCK_FULL, u"Block Full"},
    {IDS_OUT_OF_MASTER_DIRECTORY_SPACE, u"Out Of Master Directory Space"},
    {IDS_OUT_OF_FILE_BLOCK_LIST_SPACE, u"Out of File Block List Space"},
    {IDS_UNKNOWN_ERROR, u"Unknown Error"},

    {IDS_GET_FILE_ATTRIBUTES_FAILED,
     u"An error occurred while trying to retrieve the file attributes for the file '%s'.\n\nError Code: "
     u"(%d) : %s"},
    {IDS_RESET_COMMAND_FAILED,
     u"An error occurred while trying to issue a Phone Reset command to the phone.\n\nError Code: (%d): %s"},
    {IDS_OFFLINE_COMMAND_FAILED,
     u"An error occurred while trying to issue an Offline command to the phone.\n\nError Code: (%d): %s"},
    {IDS_CONFIRM_DELETE_ITEMS, u"Are you sure you want to delete these %d items?"},
    {IDS_COPY_TO_TEMP_FAILED,
     u"An error occurred while trying to temporarily copy the file '%s' on the phone to the local file "
     u"'%s'.  Not all files will be copied/moved in this drag and drop operation."},
    {IDS_DELETE_MOVED_ORIGINAL_FAILED,
     u"An error occurred while trying to delete the file '%s' on the phone.  The file was copied but the "
     u"original file could not be deleted.  You must delete this file manually."},

    // Only the first sentence of this text is fixed; the rest says what to check.
    {IDS_LIST_ROOT_FAILED,
     u"An error occurred while trying to retrieve the directory and file names in the root directory of the "
     u"embedded file system on the phone.  Please make sure that the phone is connected and ready, and try "
     u"again.\n\nError Code: (%d) : %s"},
    {IDS_NOT_PERMITTED, u"Operation not permitted"},
    {IDS_NO_SUCH_FILE_OR_DIRECTORY, u"No such file or directory"},
    {IDS_FILE_EXISTS, u"File exists"},
    {IDS_NOT_A_DIRECTORY, u"Not a directory"},
    {IDS_NO_SPACE_LEFT, u"No space left on device"},
    {IDS_SEEK_NOT_PERMITTED, u"Seek is not permitted"},
    {IDS_FILE_NAME_TOO_LONG, u"File name too long"},
    {IDS_DIRECTORY_NOT_EMPTY, u"Directory not empty"},
    {IDS_DEVICE_BUSY, u"Device or resource is busy"},
    {IDS_TOO_MANY_SYMBOLIC_LINKS, u"Too many symbolic links encountered"},
    {IDS_IS_A_DIRECTORY, u"Is a directory"},
    {IDS_PERMISSION_DENIED, u"Permission denied"},
    {IDS_BAD_FILE_DESCRIPTOR, u"Bad file descriptor"},
    {IDS_TOO_MANY_OPEN_FILES, u"Too many open files"},
    {IDS_INVALID_ARGUMENT, u"Invalid argument"},

    {IDS_PORT_CONNECTION_FAILED, u"Port connection failed"},
    {IDS_DATA_STREAM_READ_FAILED, u"Failed to read from data stream"},
    {IDS_PC_FILENAME_TOO_LONG, u"Filename too long"},
    {IDS_REQUEST_TRANSMIT_FAILED, u"Failed to transmit request packet"},
    {IDS_DATA_STREAM_STAT_FAILED, u"Failed to get stat of data stream"},
    {IDS_DISK_SPACE_NOT_SUFFICIENT, u"Disk space not sufficient"},
    {IDS_OPEN_DIRECTORY_FAILED, u"Could not open directory"},
    {IDS_READ_DIRECTORY_FAILED, u"Unable to read directory"},
    {IDS_GET_AVAILABLE_SPACE_FAILED, u"Unable to get available disk space information"},
    {IDS_UNABLE_TO_GET_FILE_ATTRIBUTES, u"Unable to get file attributes"},
    {IDS_UNABLE_TO_SET_SYMBOLIC_LINK, u"Unable to set symbolic link"},
    {IDS_CLOSE_DIRECTORY_FAILED, u"Unable to close directory"},
    {IDS_REMOVE_FILE_FAILED, u"Unable to remove file"},
    {IDS_REMOVE_DIRECTORY_FAILED, u"Unable to remove directory"},
    {IDS_MAKE_DIRECTORY_FAILED, u"Unable to create directory"},
    {IDS_CLOSE_FILE_FAILED, u"Unable to close file"},
    {IDS_OPEN_FILE_FAILED, u"Unable to open file"},

    {IDS_COLUMN_MODE, u"Mode"},
    {IDS_COLUMN_LINKS, u"Links"},
    {IDS_COLUMN_ACCESSED, u"Accessed"},
    {IDS_COLUMN_STATUS_CHANGE, u"Status Change"},
    {IDS_CHANGE_MODE_FAILED, u"Unable to change mode of the file"},
    {IDS_TYPE_LINK, u"Link"},

    {IDS_OPEN_BOOT_LOADER_IMAGE_FAILED, u"Unable to open the boot loader image file"},
    {IDS_OPEN_ULMO_IMAGE_FAILED, u"Unable to open the ULMO image file"},
    {IDS_OPEN_FACTORY_IMAGE_FAILED, u"Unable to open the factory image file"},
    {IDS_OPEN_KIV2_DATA_FAILED, u"Unable to open the KIV2 data file"},
    {IDS_READ_BOOT_LOADER_IMAGE_FAILED, u"Unable to read the boot loader image file"},
    {IDS_READ_ULMO_IMAGE_FAILED, u"Unable to read the ULMO image file"},
    {IDS_WRITE_FACTORY_IMAGE_FAILED, u"Unable to write to the factory image file"},
    {IDS_WRITE_KIV2_DATA_FAILED, u"Unable to write to the KIV2 data file"},
    {IDS_NAND_INFORMATION_FAILED, u"Unable to get NAND Device information"},
    {IDS_START_IMAGE_OUTPUT_FAILED, u"Unable to indicate to phone to start image output"},
    {IDS_END_IMAGE_OUTPUT_FAILED, u"Unable to indicate to phone to end image output"},
    {IDS_PREPARE_IMAGE_OUTPUT_FAILED, u"Unable to indicate to phone prepare for image output"},

    {IDS_PHONE_OUT_OF_MEMORY, u"Phone out of memory"},
    {IDS_CROSS_DEVICE, u"Attempt to cross device"},
    {IDS_NO_SUCH_DEVICE, u"No such device"},
    {IDS_ALREADY_OPEN, u"File or directory already open"},
    {IDS_PARAMETER_OUT_OF_RANGE, u"Parameter out of range"},
    {IDS_MEDIA_NOT_PRESENT, u"Removable media not present"},
    {IDS_BAD_OR_NO_FORMAT, u"Bad or no format"},
    {IDS_ITEM_OPERATION_ON_NON_ITEM, u"Item operation on non-item"},
    {IDS_QUOTA_EXCEEDED, u"The file operation will exceed your file system quota"},

    {IDS_ITEM_FILE_ALREADY_PRESENT, u"Write Failed : File %s already present"},

    {IDS_SUBSYSTEM_NOT_SUPPORTED,
     u"This phone probably does not support this file subsystem. If no files are displayed, this is likely the "
     u"reason"},
    {IDS_BEGINNING_OPERATION, u"Beginning the %s operation"},
    // Raised after every change to a file or directory of the phone.
    {IDS_FILE_SYSTEM_UPDATED, u"__FSU"},
    {IDS_BUSY_EXPLORING, u"The phone's directories are still being read; the command was not run."},
    {IDS_BUSY_COMMAND, u"Another command is still running; the command was not run."},
    {IDS_FOLDER_HOLDS_PHONE,
     u"The folder '%s' holds the phone's own files, so it cannot be copied to the phone."},
    {IDS_EXPLORE_NEEDS_STARTUP, u"Explore needs a successful StartupEx; nothing was explored."},
    {IDS_LINK_SUPPORT_UNKNOWN,
     u"NewLink could not ask the phone whether its file system holds links (IsExtendedFileSystem failed); no "
     u"link was made.\n\nError Code: (%d): %s"},
    {IDS_DROP_STOPPED_PHONE_GONE,
     u"The phone no longer answers, so the drop was stopped.\n\nCopied: %s\nNot copied: %s"},
    {IDS_READ_STOPPED_PHONE_GONE,
     u"The phone no longer answers, so the copy from the phone was stopped.\n\nCopied: %s\nNot copied: %s"},
    {IDS_DELETE_STOPPED_PHONE_GONE,
     u"The phone no longer answers, so the delete was stopped.\n\nDeleted: %s\nNot deleted: %s"},
    {IDS_ITEM_FILES_STOPPED_PHONE_GONE,
     u"The phone no longer answers, so the item file transfer was stopped.\n\nCopied: %s\nNot copied: %s"},
    {IDS_PROPERTIES_EXTENDED_UNKNOWN,
     u"Properties could not ask the phone whether its file system is extended (IsExtendedFileSystem failed), so "
     u"the sheet of '%s' shows no mode, links, modified or accessed date.\n\nError Code: (%d): %s"},

    {IDS_INVALID_ITEM_TYPE, u"Invalid Directory Item Type"},
    {IDS_UNKNOWN_DATE_TIME, u"Unknown Date/Time"},
    {IDS_SIZE_FORMAT, u"%ld bytes"},

    // Placeholders of the wait dialog's template: the dialog always replaces them.
    {IDS_WAIT_HEADING_PLACEHOLDER, u"This is the heading."},
    {IDS_WAIT_BODY_PLACEHOLDER, u"This is the body."},
    {IDS_SELECT_SAVE_LOCATION, u"Select Save Location and File"},
    {IDS_ALWAYS_OVERWRITE, u"Always overwrite. Don't ask me again"},
    {IDS_CONFIRM_YES, u"&YES"},
    {IDS_CONFIRM_NO, u"&NO"},
    {IDS_ALREADY_EXISTS_REPLACE, u" already exists. Do you want to replace it?"},

    {IDS_READ_FILE_CAPTION, u"Copy File from Phone"},
    {IDS_READ_FILE_LABEL, u"File:"},
    {IDS_READ_LOCAL_PATH_LABEL, u"Copy to:"},
    {IDS_READ_NO_SELECTION, u"Attempt to ReadFile() without a selected file"},
    {IDS_READ_NO_ITEM_DATA, u"Attempt to ReadFile() on a listview item that didn't have item data"},
    {IDS_GET_LINK_TARGET_FAILED,
     u"An error occurred while trying to find the target of the link '%s' on the phone.\n\nError Code: (%d) : %s"},
    {IDS_LINK_TARGET_UNSUPPORTED,
     u"The link '%s' cannot be followed: the phone's file system does not tell the targets of links."},

    {IDS_WRITE_FILE_CAPTION, u"Write File to Phone"},
    {IDS_WRITE_LOCAL_FILE_LABEL, u"Local File:"},
    {IDS_WRITE_PHONE_PATH_LABEL, u"Phone Path:"},
    {IDS_BROWSE, u"Browse..."},
    {IDS_OVERWRITE_ALLOWED, u"Overwrite Allowed"},
    {IDS_FILE_ATTRIBUTES_GROUP, u"File Attributes (** = default)"},
    {IDS_ATTRIBUTE_MASK_GROUP, u"Attribute Mask"},
    {IDS_MASK_UNRESTRICTED, u"Unrestricted**"},
    {IDS_MASK_PERMANENT, u"Permanent"},
    {IDS_MASK_READ_ONLY, u"Read Only"},
    {IDS_MASK_SYSTEM_PERMANENT, u"System Permanent"},
    {IDS_MASK_REMOTE_LINK, u"Remote Link"},
    {IDS_BUFFERING_GROUP, u"Buffering Option"},
    {IDS_BUFFERING_PROHIBIT, u"Prohibit"},
    {IDS_BUFFERING_ALLOW, u"Allow**"},
    {IDS_CLEAN_UP_GROUP, u"Clean-up Option"},
    {IDS_CLEAN_UP_CLOSE, u"Close**"},
    {IDS_CLEAN_UP_DISCARD, u"Discard"},
    {IDS_CLEAN_UP_TRUNCATE, u"Truncate"},
    {IDS_CLEAN_UP_REVERT, u"Revert"},
    {IDS_CHANGE_DATE_GROUP, u"Change Date Options"},
    {IDS_DATE_USE_PHONE, u"Use Phone"},
    {IDS_DATE_USE_PC, u"Use PC"},
    {IDS_DATE_CUSTOM_GROUP, u"Custom"},
    {IDS_DIALOG_OK, u"OK"},
    {IDS_DIALOG_CANCEL, u"Cancel"},
    {IDS_SELECT_FILE_TO_WRITE, u"Select File to Write to the Phone"},
    {IDS_ALL_FILES_FILTER, u"All Files (*.*)|*.*||"},
    {IDS_NO_DATE_OPTION, u"You must specify a Change Date Option."},
    {IDS_LOCAL_FILE_TOO_LARGE,
     u"The local file '%s' is 4 GB or larger.  Files of that size cannot be written to the phone."},
    {IDS_TEXT_TOO_LONG, u"Please enter no more than %u characters."},
    {IDS_DATE_OUT_OF_RANGE,
     u"The phone can only hold dates from 1980-01-06 00:00:01 to 2116-02-12 06:28:15 (local time).  Please choose "
     u"a date in that range."},

    {IDS_CREATE_DIR_CAPTION, u"Create Directory"},
    {IDS_CREATE_DIR_GROUP, u"Please enter the directory to create (57 chars max)"},
    {IDS_CREATE_LINK_CAPTION, u"Create Symbolic Link"},
    {IDS_NEW_LINK_PATH_GROUP, u"Please enter this new link's path (57 chars max)"},
    {IDS_EXISTING_PATH_GROUP, u"Please enter the existing path to link (57 chars max)"},
    {IDS_LIST_NOTHING_SELECTED, u"Nothing is selected in the listview control."},
    {IDS_LIST_ITEM_WITHOUT_DATA, u"The selected item in the listview didn't have item data."},
    {IDS_DELETE_FILE_STARTING, u"Starting the DeleteFile operation"},
    {IDS_DELETE_FILE_DIRECTORY_SELECTED, u"A directory is currently selected.  DeleteFile doesn't like directories"},
    {IDS_DELETE_LINK_STARTING, u"Starting the DeleteLink operation"},
    {IDS_DELETE_LINK_NOT_A_LINK, u"A directory or file is currently selected.  DeleteLink doesn't like those"},
    {IDS_DELETE_LINK_FAILED, u"DeleteLink failed to delete the link on the phone."},
    {IDS_DELETE_TREE_DIRECTORY, u"Deleting a directory selected from the tree"},
    {IDS_TREE_NOTHING_SELECTED, u"Nothing is selected in the tree control."},
    {IDS_TREE_ITEM_WITHOUT_DATA, u"The selected item in the tree didn't have item data."},
    {IDS_DELETE_LIST_DIRECTORY, u"Deleting a directory selected from the list"},
    {IDS_DELETE_DIR_FILE_SELECTED, u"A file is currently selected.  DeleteDir doesn't like files"},
    {IDS_ROOT_DIRECTORY_NAME, u"<root>"},

    {IDS_PROPERTIES_TITLE_SUFFIX, u" Properties"},
    {IDS_FILE_INFO_CAPTION, u"File Info"},
    {IDS_FILENAME_LABEL, u"Filename:"},
    {IDS_SIZE_LABEL, u"Size:"},
    {IDS_DATE_LABEL, u"Date:"},
    {IDS_LINKS_LABEL, u"Links:"},
    {IDS_MODE_LABEL, u"Mode:"},
    {IDS_TARGET_LABEL, u"Target:"},
    {IDS_LINK_TARGET_UNKNOWN, u"Unknown Target"},
    {IDS_ATTRIBUTES_CAPTION, u"Attributes"},
    {IDS_PAGE_MASK_UNRESTRICTED, u"Unrestricted"},
    {IDS_PAGE_BUFFERING_ALLOW, u"Allow"},
    {IDS_PAGE_CLEAN_UP_CLOSE, u"Close"},
    {IDS_TIME_CAPTION, u"Time"},
    {IDS_DONT_CHANGE, u"Don't Change"},
    {IDS_MODIFIED_DATE_GROUP, u"Modified Date Options"},
    {IDS_ACCESSED_DATE_GROUP, u"Accessed Date Options"},
    {IDS_DATES_NOT_SENT,
     u"The phone keeps the modified and accessed dates of its files itself: the dates chosen for them were not "
     u"sent. Only the attributes and the change date go to the phone."},

    {IDS_WRITE_ITEM_FILE_CAPTION, u"Copy Item File to Phone from PC"},
    {IDS_COPY_ITEM_FILE_CAPTION, u"Copy Item File from Phone"},
    {IDS_ITEM_LOCAL_FILE_LABEL, u"Select file on hard drive you wish to copy the file to"},
    {IDS_ITEM_PHONE_PATH_LABEL, u"Specify path/filename for the phone (57 chars max)"},
    {IDS_ITEM_FILES_TRANSFER_COMPLETE, u"Item File(s) Transfer Complete"},
    {IDS_ITEM_FILE_TRANSFER_COMPLETE, u"Item File Transfer Complete"},
    {IDS_WRITE_ITEM_FILE_FAILED,
     u"An error occurred while trying to write the item file '%s' to the phone.\n\nError Code: (%d) : %s"},
    {IDS_COPY_ITEM_FILE_FAILED,
     u"An error occurred while trying to copy the item file '%s' from the phone.\n\nError Code: (%d) : %s"},
    {IDS_NO_ITEM_FILES_CHOSEN, u"No files were chosen.  Please use Browse... to choose the files to copy."},
    {IDS_LOCAL_ITEM_FILE_TOO_LARGE, u"The local file '%s' is too large to be written to the phone as an item file."},

    {IDS_MOVE_INTO_SAME_DIRECTORY,
     u"The files are already in the directory '%s'.  A file cannot be moved into the directory it is in."},

    {IDS_KEPT_DATE_OUT_OF_RANGE, u"The date of %s is outside the phone's range; the file got the time of the copy."},
    {IDS_SAME_FOR_REST, u"Do the same for the rest of this command"},
    {IDS_ONLY_IF_NEWER, u"Only if newer"},
    {IDS_REPLACE_WITH_NEW_FILE, u"%s already exists (%s bytes, %s). Replace it with the new file (%s bytes, %s)?"},
    {IDS_CANCEL_TRANSFER, u"Cancel"},
    {IDS_CANCELLING_TRANSFER, u"Cancelling..."},
    {IDS_READ_CANCELLED, u"Copy from phone cancelled: %d of %d files copied; not copied: %s."},
    {IDS_FINISHING_FILE, u"Finishing this file..."},
    {IDS_WRITE_CANCELLED, u"Write to phone cancelled: %d of %d files written; not written: %s."},
    {IDS_OPEN_CANCELLED, u"Open cancelled: %d of %d files opened; not opened: %s."},
    {IDS_DRAG_OUT_CANCELLED, u"Drag out cancelled: %d of %d files copied; not copied: %s."},

    {IDS_APP_TITLE, u"HARL KIV Explorer"},
});

// The order that counts is that of the numeric values of the ids, not of their names or of the
// blank lines that group the entries. An entry put at a place that merely looks fitting by subject
// can therefore break the order. Without this check the damage would be quiet: the binary search
// could pass by an entry that is in the table, and loadString would return an empty text for it,
// leaving a label or message blank. Being constexpr, the function can be evaluated while compiling
// and costs nothing when the program runs.
constexpr bool strictlyAscending()
{
    // Comparing neighbours is enough to prove the order of the whole table, because if each id is
    // below the next, the first is below the last. adjacent_find stops at the first pair for which
    // the predicate holds and returns the end if there is none, so reaching the end is the good
    // outcome. For ids 5, 7, 6 it stops at the pair 7 and 6 and the function gives false; for 5,
    // 6, 7 it runs through and gives true.
    return std::ranges::adjacent_find(kStrings, [](const StringResource& a, const StringResource& b) {
               // Equal ids count as a fault too, hence >= and not >. With ids 5, 7, 7 a lookup of
               // 7 would land on the first of the two entries, and the second text could not be
               // reached through loadString. This also catches two names that were given the same
               // number by mistake.
               return a.id >= b.id;
           }) == kStrings.end();
}
// A misplaced or repeated id stops the build here and does not wait for a user to meet a missing
// text. When it fires after an insertion, compare the value of the new id with those of the
// entries before and after it, and move the entry, not the id: other code may depend on the
// number. The check sees ids only; it tells nothing about the texts, so a placeholder that was
// dropped or reordered passes unnoticed.
static_assert(strictlyAscending(), "string resources must be sorted by id, each id once");

} // namespace

// Gives read access to all entries at once, in ascending order of id, for code that needs the
// whole table and not a single text. The span owns nothing and copies nothing. It refers to an
// array with static storage duration, so it stays valid for as long as the program runs and a
// caller may keep it.
std::span<const StringResource> stringResources()
{
    // The array converts to a span that takes its length from the array type, and to_array took
    // that length from the list of entries. Adding or removing a text therefore needs no count to
    // be adjusted anywhere.
    return kStrings;
}

// An id that is not in the table gives an empty string, not an exception. As no entry of the table
// has an empty text, an empty result means that the id is unknown. Callers that format the result
// should bear this in mind: GetErrorText avoids the case for unlisted result codes, because
// errorTextId maps them to IDS_UNKNOWN_ERROR, which has an entry here.
std::u16string loadString(com::UINT id)
{
    // The empty braces choose the default "less than" comparison, and the projection applies it to
    // the id of each entry, so the bare number can be searched for without building a dummy entry.
    // The result is the first entry whose id is not below the one asked for, which is not yet
    // proof of a match.
    const auto found = std::ranges::lower_bound(kStrings, id, {}, &StringResource::id);
    // With ids 10, 20 and 30, asking for 20 finds its entry; asking for 25 lands on 30, where the
    // ids differ; asking for 40 gives the end. The test for the end has to come first, since the
    // end iterator must not be dereferenced, and the short-circuiting || guarantees that. Dropping
    // the second test would return the text of a neighbouring id.
    if (found == kStrings.end() || found->id != id)
        return {};
    // The caller gets a string of its own and may change or extend it without touching the table.
    // Leading blanks are part of some texts, such as IDS_PROPERTIES_TITLE_SUFFIX and
    // IDS_ALREADY_EXISTS_REPLACE, which read as continuations of a name placed before them, so the
    // text is returned without trimming.
    return std::u16string(found->text);
}

} // namespace phone
