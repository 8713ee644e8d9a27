/*
 * Turns the HRESULT of a failed phone call into a file-system result code, and that code into text
 * for the user. ResultCodeFromHResult takes the code out of the HRESULT, errorTextId finds its
 * string id by binary search in a sorted table, and GetErrorText loads the string.
 * formatFailureMessage runs this whole chain and puts the outcome into a message resource,
 * choosing the arguments by message id. saysNothingThere uses the same code to tell a missing path
 * from other failures.
 */
#include "phone/ResultCodes.h"

#include "phone/MessageFormat.h"
#include "phone/StringTable.h"

#include <algorithm>
#include <array>

namespace phone {

namespace {

// Pairs one result code with the id of its text; the text itself is in the string table.
struct CodeText {
    com::LONG code;
    com::UINT textId;
};

// One table for every file subsystem; its code families (100-125, 201-240, 250-279, 301-322) do not
// overlap. Sorted by code.
constexpr std::array kCodeTexts = std::to_array<CodeText>({
    {100, IDS_OPERATION_SUCCESSFUL},
    {101, IDS_DEVICE_FAILURE},
    {102, IDS_RESERVED_BUSY},
    {103, IDS_FILE_NOT_OPEN},
    {104, IDS_FILE_OPEN},
    {105, IDS_FILE_ALREADY_EXISTS},
    {106, IDS_FILE_DOESNT_EXIST},
    {107, IDS_DIRECTORY_ALREADY_EXISTS},
    {108, IDS_DIRECTORY_DOESNT_EXIST},
    {109, IDS_DIRECTORY_NOT_EMPTY_FS},
    {110, IDS_UNKNOWN_OPERATION},
    {111, IDS_ILLEGAL_OPERATION},
    {112, IDS_PARAMETER_ERROR},
    {113, IDS_BAD_FILE_NAME},
    {114, IDS_RESERVED_BAD_FILE_HANDLE},
    {115, IDS_RESERVED_BAD_SEEK_POSITION},
    {116, IDS_RESERVED_BAD_TRUNCATE_POSITION},
    {117, IDS_INVALID_REMOTE_OPERATION},
    {118, IDS_RESERVED_BAD_CONFIRM_CODE},
    {119, IDS_END_OF_FILE},
    {120, IDS_RESERVED_MORE_RECORDS},
    {121, IDS_RESERVED_GARBAGE_COLLECTION},
    {122, IDS_OUT_OF_FS_SPACE},
    {123, IDS_BLOCK_FULL},
    {124, IDS_OUT_OF_MASTER_DIRECTORY_SPACE},
    {125, IDS_OUT_OF_FILE_BLOCK_LIST_SPACE},
    {201, IDS_NOT_PERMITTED},
    {202, IDS_NO_SUCH_FILE_OR_DIRECTORY},
    // Code 206 has an entry of its own, but no error text of its own: it shows the one POSIX-style text
    // that no other code reaches.
    {206, IDS_FILE_EXISTS},
    {209, IDS_BAD_FILE_DESCRIPTOR},
    {212, IDS_PHONE_OUT_OF_MEMORY},
    {213, IDS_PERMISSION_DENIED},
    {216, IDS_DEVICE_BUSY},
    {218, IDS_CROSS_DEVICE},
    {219, IDS_NO_SUCH_DEVICE},
    {220, IDS_NOT_A_DIRECTORY},
    {221, IDS_IS_A_DIRECTORY},
    {222, IDS_INVALID_ARGUMENT},
    {224, IDS_TOO_MANY_OPEN_FILES},
    {226, IDS_ALREADY_OPEN},
    {228, IDS_NO_SPACE_LEFT},
    {229, IDS_SEEK_NOT_PERMITTED},
    {234, IDS_PARAMETER_OUT_OF_RANGE},
    {236, IDS_FILE_NAME_TOO_LONG},
    {239, IDS_DIRECTORY_NOT_EMPTY},
    {240, IDS_TOO_MANY_SYMBOLIC_LINKS},
    {250, IDS_PORT_CONNECTION_FAILED},
    {251, IDS_DATA_STREAM_READ_FAILED},
    {252, IDS_PC_FILENAME_TOO_LONG},
    {253, IDS_REQUEST_TRANSMIT_FAILED},
    {254, IDS_DATA_STREAM_STAT_FAILED},
    {255, IDS_DISK_SPACE_NOT_SUFFICIENT},
    {256, IDS_OPEN_DIRECTORY_FAILED},
    {257, IDS_READ_DIRECTORY_FAILED},
    {258, IDS_GET_AVAILABLE_SPACE_FAILED},
    {259, IDS_UNABLE_TO_GET_FILE_ATTRIBUTES},
    {260, IDS_UNABLE_TO_SET_SYMBOLIC_LINK},
    {261, IDS_CLOSE_DIRECTORY_FAILED},
    {262, IDS_REMOVE_FILE_FAILED},
    {263, IDS_REMOVE_DIRECTORY_FAILED},
    {264, IDS_MAKE_DIRECTORY_FAILED},
    {265, IDS_CLOSE_FILE_FAILED},
    {266, IDS_OPEN_FILE_FAILED},
    {267, IDS_CHANGE_MODE_FAILED},
    {268, IDS_OPEN_BOOT_LOADER_IMAGE_FAILED},
    {269, IDS_OPEN_ULMO_IMAGE_FAILED},
    {270, IDS_OPEN_FACTORY_IMAGE_FAILED},
    {271, IDS_OPEN_KIV2_DATA_FAILED},
    {272, IDS_READ_BOOT_LOADER_IMAGE_FAILED},
    {273, IDS_READ_ULMO_IMAGE_FAILED},
    {274, IDS_WRITE_FACTORY_IMAGE_FAILED},
    {275, IDS_WRITE_KIV2_DATA_FAILED},
    {276, IDS_NAND_INFORMATION_FAILED},
    {277, IDS_START_IMAGE_OUTPUT_FAILED},
    {278, IDS_END_IMAGE_OUTPUT_FAILED},
    {279, IDS_PREPARE_IMAGE_OUTPUT_FAILED},
    {301, IDS_MEDIA_NOT_PRESENT},
    {302, IDS_BAD_OR_NO_FORMAT},
    {303, IDS_ITEM_OPERATION_ON_NON_ITEM},
    {322, IDS_QUOTA_EXCEEDED},
});

// Shows at compile time that the table suits the binary search in errorTextId, which could miss
// listed codes if an entry stood out of order.
constexpr bool strictlyAscending()
{
    // Looks for the first neighbouring pair that does not rise; reaching the end means there is
    // none. Because equal codes match as well, a code entered twice is caught.
    return std::ranges::adjacent_find(kCodeTexts, [](const CodeText& a, const CodeText& b) {
               return a.code >= b.code;
           }) == kCodeTexts.end();
}
static_assert(strictlyAscending(), "result codes must be sorted, each code once");

} // namespace

com::LONG ResultCodeFromHResult(com::HRESULT hr)
{
    const com::LONG low = static_cast<com::LONG>(com::HRESULT_CODE(hr));
    // A low word of 0x206A gives 0x6A, which is 106. The comparison is strict, so 0x2000 itself
    // gives kNoResultCode instead of 0. The largest difference is 0xDFFF, so a derived code cannot
    // be mistaken for kNoResultCode.
    return low > 0x2000 ? low - 0x2000 : kNoResultCode;
}

bool saysNothingThere(com::HRESULT hr)
{
    // The missing-path answers come from two code families, 100-125 and 201-240, so testing one
    // family alone would miss the other's. A failure without a code arrives as kNoResultCode and
    // counts as false.
    switch (ResultCodeFromHResult(hr)) {
    case 106: // File Doesn't Exist
    case 108: // Directory Doesn't Exist
    case 202: // No such file or directory
        return true;
    default:
        return false;
    }
}

com::UINT errorTextId(com::LONG code)
{
    const auto found = std::ranges::lower_bound(kCodeTexts, code, {}, &CodeText::code);
    // lower_bound gives the first entry not below the code. For 203 that is the entry for 206, so
    // the codes must be compared; for kNoResultCode it is the end, which must be tested before it
    // is dereferenced.
    if (found == kCodeTexts.end() || found->code != code)
        return IDS_UNKNOWN_ERROR;
    return found->textId;
}

std::u16string GetErrorText(com::LONG code)
{
    return loadString(errorTextId(code));
}

std::u16string formatFailureMessage(com::UINT messageId, com::HRESULT hr, std::u16string_view subject)
{
    const std::u16string format = loadString(messageId);
    const com::LONG code = ResultCodeFromHResult(hr);
    const std::u16string text = GetErrorText(code);
    // The arguments of each case must match the placeholders of its message in number, order and
    // kind. A new message with a different layout needs its own case here, and rewording a text in
    // the string table must keep its placeholders in step.
    switch (messageId) {
    case IDS_RESET_COMMAND_FAILED:
    case IDS_OFFLINE_COMMAND_FAILED:
    case IDS_LIST_ROOT_FAILED:
    // These texts hold a number and then a string, so `subject` is ignored for them.
    case IDS_LINK_SUPPORT_UNKNOWN: return formatMessage(format, {code, text});
    case IDS_DELETE_DIRECTORY_FAILED:
        // The cast makes the HRESULT unsigned for the hexadecimal placeholder; a failing HRESULT
        // is negative as a signed number.
        return formatMessage(format, {subject, static_cast<std::uint32_t>(hr), code, text});
    // The usual layout is path, code, text. For "abc/x.bin" and a low word of 0x206A the arguments
    // are "abc/x.bin", 106 and "File Doesn't Exist".
    default: return formatMessage(format, {subject, code, text});
    }
}

} // namespace phone
