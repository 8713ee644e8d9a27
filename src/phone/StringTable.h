#pragma once

#include "platform/com/Types.h"

#include <span>
#include <string>
#include <string_view>

namespace phone {

// The control's string resources (English). Every text the control shows or raises by id is here and only
// here; code names the id and loads the text.
enum StringId : com::UINT {
    IDS_CONTROL_TYPE_NAME = 1,
    IDS_PROPPAGE_TYPE_NAME = 2,
    IDS_TYPE_ITEM_FILE = 3,

    IDS_PROPPAGE_CAPTION = 200,
    IDS_COLUMN_NAME = 201,
    IDS_COLUMN_SIZE = 202,
    IDS_COLUMN_MODIFIED = 203,
    IDS_COLUMN_ATTRIBUTES = 204,
    IDS_COLUMN_TYPE = 205,
    IDS_TYPE_DIRECTORY = 206,
    IDS_TYPE_FILE = 207,
    IDS_TEMP_FILE_PREFIX = 208,
    IDS_LAUNCH_VIEWER_FAILED = 210,
    IDS_DELETE_TEMP_FILE_FAILED = 211,
    IDS_SET_ATTRIBUTES_FAILED = 215,
    IDS_HEAP_ALLOCATION_FAILED = 216,
    IDS_READ_FILE_FAILED = 217,
    IDS_CREATE_LOCAL_FILE_FAILED = 218,
    IDS_READ_PHONE_STREAM_FAILED = 219,
    IDS_WRITE_LOCAL_FILE_FAILED = 220,
    IDS_READ_SUCCEEDED = 221,
    IDS_READ_STARTED = 222,
    IDS_LIST_SUBDIRECTORIES_FAILED = 224,
    IDS_LIST_FILES_FAILED = 225,
    IDS_RESETTING_TREE_CTRL = 226,
    IDS_NO_DESTINATION = 230,
    IDS_DELETE_FILE_FAILED = 232,
    IDS_CONFIRM_DELETE_FILE = 233,
    IDS_CREATE_DIRECTORY_FAILED = 234,
    IDS_INTERNAL_ERROR = 235,
    IDS_OPEN_LOCAL_FILE_FAILED = 236,
    IDS_WRITE_FILE_FAILED = 237,
    IDS_SET_CREATION_DATE_FAILED = 238,
    IDS_CONFIRM_RESET_AT_SHUTDOWN = 239,
    IDS_CHECK_DIRECTORY_EMPTY_FAILED = 240,
    IDS_CONFIRM_DELETE_DIRECTORY = 241,
    IDS_CONFIRM_DELETE_DIRECTORY_TREE = 242,
    IDS_DELETE_DIRECTORY_FAILED = 243,
    IDS_PHONE_NOT_LOCKED = 245,
    IDS_WAIT_TITLE = 246,
    IDS_WAIT_HEADING = 247,
    IDS_WAIT_EXPLORING = 248,
    IDS_WAIT_OPENING = 249,
    IDS_WAIT_RESETTING = 250,
    IDS_WAIT_SETTING_ATTRIBUTES = 252,
    IDS_WAIT_COPYING_FROM_PHONE = 253,
    IDS_WAIT_WRITING_TO_PHONE = 255,
    IDS_WAIT_DELETING_TREE = 257,

    // Result texts of the older file-system service (codes 100 to 125).
    IDS_OPERATION_SUCCESSFUL = 258,
    IDS_DEVICE_FAILURE = 259,
    IDS_RESERVED_BUSY = 260,
    IDS_FILE_NOT_OPEN = 261,
    IDS_FILE_OPEN = 262,
    IDS_FILE_ALREADY_EXISTS = 263,
    IDS_FILE_DOESNT_EXIST = 264,
    IDS_DIRECTORY_ALREADY_EXISTS = 265,
    IDS_DIRECTORY_DOESNT_EXIST = 266,
    IDS_DIRECTORY_NOT_EMPTY_FS = 267,
    IDS_UNKNOWN_OPERATION = 268,
    IDS_ILLEGAL_OPERATION = 269,
    IDS_PARAMETER_ERROR = 270,
    IDS_BAD_FILE_NAME = 271,
    IDS_RESERVED_BAD_FILE_HANDLE = 272,
    IDS_RESERVED_BAD_SEEK_POSITION = 273,
    IDS_RESERVED_BAD_TRUNCATE_POSITION = 274,
    IDS_INVALID_REMOTE_OPERATION = 275,
    IDS_RESERVED_BAD_CONFIRM_CODE = 276,
    IDS_END_OF_FILE = 277,
    IDS_RESERVED_MORE_RECORDS = 278,
    IDS_RESERVED_GARBAGE_COLLECTION = 279,
    IDS_OUT_OF_FS_SPACE = 280,
    IDS_BLOCK_FULL = 281,
    IDS_OUT_OF_MASTER_DIRECTORY_SPACE = 282,
    IDS_OUT_OF_FILE_BLOCK_LIST_SPACE = 283,
    IDS_UNKNOWN_ERROR = 284,

    IDS_GET_FILE_ATTRIBUTES_FAILED = 285,
    IDS_RESET_COMMAND_FAILED = 286,
    IDS_OFFLINE_COMMAND_FAILED = 287,
    IDS_CONFIRM_DELETE_ITEMS = 288,
    IDS_COPY_TO_TEMP_FAILED = 289,
    IDS_DELETE_MOVED_ORIGINAL_FAILED = 290,
    // Raised when the root directory cannot be listed. Its text is not known yet, so it has no entry in
    // the table and loads as an empty text.
    IDS_LIST_ROOT_FAILED = 291,

    // POSIX-style result texts (codes 201 to 240).
    IDS_NOT_PERMITTED = 292,
    IDS_NO_SUCH_FILE_OR_DIRECTORY = 293,
    IDS_FILE_EXISTS = 294,
    IDS_NOT_A_DIRECTORY = 295,
    IDS_NO_SPACE_LEFT = 296,
    IDS_SEEK_NOT_PERMITTED = 297,
    IDS_FILE_NAME_TOO_LONG = 298,
    IDS_DIRECTORY_NOT_EMPTY = 299,
    IDS_DEVICE_BUSY = 300,
    IDS_TOO_MANY_SYMBOLIC_LINKS = 301,
    IDS_IS_A_DIRECTORY = 302,
    IDS_PERMISSION_DENIED = 303,
    IDS_BAD_FILE_DESCRIPTOR = 304,
    IDS_TOO_MANY_OPEN_FILES = 305,
    IDS_INVALID_ARGUMENT = 306,

    // Failures on the PC side of a transfer (codes 250 to 279).
    IDS_PORT_CONNECTION_FAILED = 307,
    IDS_DATA_STREAM_READ_FAILED = 308,
    IDS_PC_FILENAME_TOO_LONG = 309,
    IDS_REQUEST_TRANSMIT_FAILED = 310,
    IDS_DATA_STREAM_STAT_FAILED = 311,
    IDS_DISK_SPACE_NOT_SUFFICIENT = 312,
    IDS_OPEN_DIRECTORY_FAILED = 313,
    IDS_READ_DIRECTORY_FAILED = 314,
    IDS_GET_AVAILABLE_SPACE_FAILED = 315,
    IDS_UNABLE_TO_GET_FILE_ATTRIBUTES = 316,
    IDS_UNABLE_TO_SET_SYMBOLIC_LINK = 317,
    IDS_CLOSE_DIRECTORY_FAILED = 318,
    IDS_REMOVE_FILE_FAILED = 319,
    IDS_REMOVE_DIRECTORY_FAILED = 320,
    IDS_MAKE_DIRECTORY_FAILED = 321,
    IDS_CLOSE_FILE_FAILED = 322,
    IDS_OPEN_FILE_FAILED = 323,

    // Labels of the views, in the middle of the result texts.
    IDS_COLUMN_MODE = 324,
    IDS_COLUMN_LINKS = 325,
    IDS_COLUMN_ACCESSED = 326,
    IDS_COLUMN_STATUS_CHANGE = 327,
    IDS_CHANGE_MODE_FAILED = 328,
    IDS_TYPE_LINK = 329,

    IDS_OPEN_BOOT_LOADER_IMAGE_FAILED = 330,
    IDS_OPEN_ULMO_IMAGE_FAILED = 331,
    IDS_OPEN_FACTORY_IMAGE_FAILED = 332,
    IDS_OPEN_KIV2_DATA_FAILED = 333,
    IDS_READ_BOOT_LOADER_IMAGE_FAILED = 334,
    IDS_READ_ULMO_IMAGE_FAILED = 335,
    IDS_WRITE_FACTORY_IMAGE_FAILED = 336,
    IDS_WRITE_KIV2_DATA_FAILED = 337,
    IDS_NAND_INFORMATION_FAILED = 338,
    IDS_START_IMAGE_OUTPUT_FAILED = 339,
    IDS_END_IMAGE_OUTPUT_FAILED = 340,
    IDS_PREPARE_IMAGE_OUTPUT_FAILED = 341,

    // Further POSIX-style texts and those of the newer file system (codes 301 to 322).
    IDS_PHONE_OUT_OF_MEMORY = 342,
    IDS_CROSS_DEVICE = 343,
    IDS_NO_SUCH_DEVICE = 344,
    IDS_ALREADY_OPEN = 345,
    IDS_PARAMETER_OUT_OF_RANGE = 346,
    IDS_MEDIA_NOT_PRESENT = 347,
    IDS_BAD_OR_NO_FORMAT = 348,
    IDS_ITEM_OPERATION_ON_NON_ITEM = 349,
    IDS_QUOTA_EXCEEDED = 350,

    IDS_ITEM_FILE_ALREADY_PRESENT = 351,

    // Texts the control shows or raises that have no number of their own elsewhere; kept here so that no
    // text is written twice.
    IDS_SUBSYSTEM_NOT_SUPPORTED = 20000,
    IDS_BEGINNING_OPERATION = 20001,
    IDS_FILE_SYSTEM_UPDATED = 20002,
    IDS_BUSY_EXPLORING = 20003,
    IDS_BUSY_COMMAND = 20004,
    IDS_FOLDER_HOLDS_PHONE = 20005,
    IDS_EXPLORE_NEEDS_STARTUP = 20006,
    IDS_LINK_SUPPORT_UNKNOWN = 20007,
    IDS_DROP_STOPPED_PHONE_GONE = 20008,
    IDS_READ_STOPPED_PHONE_GONE = 20009,
    IDS_DELETE_STOPPED_PHONE_GONE = 20010,
    IDS_ITEM_FILES_STOPPED_PHONE_GONE = 20011,
    IDS_PROPERTIES_EXTENDED_UNKNOWN = 20012,

    // Texts of the file list and the entry formatters.
    IDS_INVALID_ITEM_TYPE = 20100,
    IDS_UNKNOWN_DATE_TIME = 20101,
    IDS_SIZE_FORMAT = 20102,

    // Texts of the wait and overwrite dialogs' templates.
    IDS_WAIT_HEADING_PLACEHOLDER = 20200,
    IDS_WAIT_BODY_PLACEHOLDER = 20201,
    // The overwrite question's caption, also the title of the save-file chooser.
    IDS_SELECT_SAVE_LOCATION = 20202,
    IDS_ALWAYS_OVERWRITE = 20203,
    IDS_CONFIRM_YES = 20204,
    IDS_CONFIRM_NO = 20205,
    // Follows the file's name in the overwrite question.
    IDS_ALREADY_EXISTS_REPLACE = 20206,

    // Texts of the copy-from-phone dialog's template, and the copy's and the open action's own messages.
    IDS_READ_FILE_CAPTION = 20300,
    IDS_READ_FILE_LABEL = 20301,
    IDS_READ_LOCAL_PATH_LABEL = 20302,
    IDS_READ_NO_SELECTION = 20303,
    IDS_READ_NO_ITEM_DATA = 20304,
    IDS_GET_LINK_TARGET_FAILED = 20305,
    IDS_LINK_TARGET_UNSUPPORTED = 20306,

    // Texts of the write-file dialog's template, its file chooser and its checks.
    IDS_WRITE_FILE_CAPTION = 20400,
    IDS_WRITE_LOCAL_FILE_LABEL = 20401,
    IDS_WRITE_PHONE_PATH_LABEL = 20402,
    IDS_BROWSE = 20403,
    IDS_OVERWRITE_ALLOWED = 20404,
    IDS_FILE_ATTRIBUTES_GROUP = 20405,
    IDS_ATTRIBUTE_MASK_GROUP = 20406,
    IDS_MASK_UNRESTRICTED = 20407,
    IDS_MASK_PERMANENT = 20408,
    IDS_MASK_READ_ONLY = 20409,
    IDS_MASK_SYSTEM_PERMANENT = 20410,
    IDS_MASK_REMOTE_LINK = 20411,
    IDS_BUFFERING_GROUP = 20412,
    IDS_BUFFERING_PROHIBIT = 20413,
    IDS_BUFFERING_ALLOW = 20414,
    IDS_CLEAN_UP_GROUP = 20415,
    IDS_CLEAN_UP_CLOSE = 20416,
    IDS_CLEAN_UP_DISCARD = 20417,
    IDS_CLEAN_UP_TRUNCATE = 20418,
    IDS_CLEAN_UP_REVERT = 20419,
    IDS_CHANGE_DATE_GROUP = 20420,
    IDS_DATE_USE_PHONE = 20421,
    IDS_DATE_USE_PC = 20422,
    IDS_DATE_CUSTOM_GROUP = 20423,
    IDS_DIALOG_OK = 20424,
    IDS_DIALOG_CANCEL = 20425,
    IDS_SELECT_FILE_TO_WRITE = 20426,
    IDS_ALL_FILES_FILTER = 20427,
    IDS_NO_DATE_OPTION = 20428,
    // A PC file too large for the phone's 32-bit sizes.
    IDS_LOCAL_FILE_TOO_LARGE = 20429,
    // The dialog framework's answer to an edit's text that is longer than its field takes.
    IDS_TEXT_TOO_LONG = 20430,
    // A custom date that a phone time cannot hold, in the write dialog or on the Time page.
    IDS_DATE_OUT_OF_RANGE = 20431,

    // Texts of the directory and link dialogs' templates, and the debug texts of the deleting commands.
    IDS_CREATE_DIR_CAPTION = 20500,
    IDS_CREATE_DIR_GROUP = 20501,
    IDS_CREATE_LINK_CAPTION = 20502,
    IDS_NEW_LINK_PATH_GROUP = 20503,
    IDS_EXISTING_PATH_GROUP = 20504,
    IDS_LIST_NOTHING_SELECTED = 20505,
    IDS_LIST_ITEM_WITHOUT_DATA = 20506,
    IDS_DELETE_FILE_STARTING = 20507,
    IDS_DELETE_FILE_DIRECTORY_SELECTED = 20508,
    IDS_DELETE_LINK_STARTING = 20509,
    IDS_DELETE_LINK_NOT_A_LINK = 20510,
    IDS_DELETE_LINK_FAILED = 20511,
    IDS_DELETE_TREE_DIRECTORY = 20512,
    IDS_TREE_NOTHING_SELECTED = 20513,
    IDS_TREE_ITEM_WITHOUT_DATA = 20514,
    IDS_DELETE_LIST_DIRECTORY = 20515,
    IDS_DELETE_DIR_FILE_SELECTED = 20516,
    // How the messages name the root directory, whose path is empty.
    IDS_ROOT_DIRECTORY_NAME = 20517,

    // Texts of the property sheet and its pages, and what it says of dates it cannot send. The first
    // follows the entry's name in the sheet's title.
    IDS_PROPERTIES_TITLE_SUFFIX = 20600,
    IDS_FILE_INFO_CAPTION = 20601,
    IDS_FILENAME_LABEL = 20602,
    IDS_SIZE_LABEL = 20603,
    IDS_DATE_LABEL = 20604,
    IDS_LINKS_LABEL = 20605,
    IDS_MODE_LABEL = 20606,
    IDS_TARGET_LABEL = 20607,
    // The target line of a link whose target the phone did not tell.
    IDS_LINK_TARGET_UNKNOWN = 20608,
    IDS_ATTRIBUTES_CAPTION = 20609,
    // The attribute choices as the page names them: without the write dialog's marks of the defaults.
    IDS_PAGE_MASK_UNRESTRICTED = 20610,
    IDS_PAGE_BUFFERING_ALLOW = 20611,
    IDS_PAGE_CLEAN_UP_CLOSE = 20612,
    IDS_TIME_CAPTION = 20613,
    IDS_DONT_CHANGE = 20614,
    IDS_MODIFIED_DATE_GROUP = 20615,
    IDS_ACCESSED_DATE_GROUP = 20616,
    IDS_DATES_NOT_SENT = 20617,

    // Texts of the two item-file dialogs' templates and of the item-file commands.
    IDS_WRITE_ITEM_FILE_CAPTION = 20700,
    IDS_COPY_ITEM_FILE_CAPTION = 20701,
    IDS_ITEM_LOCAL_FILE_LABEL = 20702,
    IDS_ITEM_PHONE_PATH_LABEL = 20703,
    IDS_ITEM_FILES_TRANSFER_COMPLETE = 20704,
    IDS_ITEM_FILE_TRANSFER_COMPLETE = 20705,
    IDS_WRITE_ITEM_FILE_FAILED = 20706,
    IDS_COPY_ITEM_FILE_FAILED = 20707,
    // A local-files text typed by hand: the command copies only files chosen through Browse....
    IDS_NO_ITEM_FILES_CHOSEN = 20708,
    IDS_LOCAL_ITEM_FILE_TOO_LARGE = 20709,

    // Texts of the drop operations.
    IDS_MOVE_INTO_SAME_DIRECTORY = 20800,

    // Texts of the transfers' added choices: dates kept, cancelling, one answer for the rest.
    IDS_KEPT_DATE_OUT_OF_RANGE = 20900,
    IDS_SAME_FOR_REST = 20901,
    IDS_ONLY_IF_NEWER = 20902,
    // The overwrite question naming both files: the path, then the existing file's size and date, then the
    // new file's.
    IDS_REPLACE_WITH_NEW_FILE = 20903,
    // The wait dialog's Cancel button, and its text once pressed.
    IDS_CANCEL_TRANSFER = 20904,
    IDS_CANCELLING_TRANSFER = 20905,
    // A cancelled command: the files done, of how many, and the names of those not done.
    IDS_READ_CANCELLED = 20906,
    // The pressed Cancel of a write that replaces a phone file, which is finished all the same.
    IDS_FINISHING_FILE = 20907,
    // Cancelled writes to the phone (Write File to Phone, drops) and opens, in the form of the copy's.
    IDS_WRITE_CANCELLED = 20908,
    IDS_OPEN_CANCELLED = 20909,
    IDS_DRAG_OUT_CANCELLED = 20910,

    // The module's application title: the caption of every message box.
    IDS_APP_TITLE = 57344,
};

struct StringResource {
    com::UINT id;
    std::u16string_view text;
};

// The whole table, sorted by id.
std::span<const StringResource> stringResources();

// The text of a string resource; an id without a text gives an empty text.
std::u16string loadString(com::UINT id);

} // namespace phone
