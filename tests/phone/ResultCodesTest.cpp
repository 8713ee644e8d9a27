/*
 * Pins the path from a failed call's HRESULT to the words shown for it. ResultCodeFromHResult
 * takes a code from the low word, errorTextId and GetErrorText turn that code into a string id and
 * a text, and formatFailureMessage puts code and text into the message of the failed operation.
 * kTable holds the expected mapping and serves twice: its rows must be found, and the numbers from
 * -3 to 400 that it leaves out must give "Unknown Error". The message tests compare whole strings,
 * so a changed space or colon fails them.
 */
#include "phone/ResultCodes.h"

#include "phone/StringTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// The HRESULT with which the phone server reports result code `code`.
constexpr com::HRESULT phoneFailure(com::LONG code)
{
    // Code 202 is 0xCA and gives 0x800420CA; 259 is 0x103 and gives 0x80042103. The sum is
    // unsigned because 0x80040000 does not fit a signed 32-bit value. A code above 0xDFFF would
    // carry into the upper word, and code 0 would leave the low word at exactly 0x2000, which
    // reads back as no code.
    return static_cast<com::HRESULT>(0x80040000u + 0x2000u + static_cast<com::ULONG>(code));
}

// The id and the text are both kept, so a failing row shows whether the code led to the wrong
// string or the string itself has changed.
struct CodeRow {
    com::LONG code;
    com::UINT textId;
    const char16_t* text;
};

// No single offset leads from code to id: 100 to 125 lie 158 below their ids, 250 to 266 lie 57
// below, 268 to 279 lie 62 below, and 201 to 240 keep no fixed distance. A code up to 400 that
// gains a text needs a row here as well, since the test for unknown codes takes its exceptions
// from this table.
constexpr CodeRow kTable[] = {
    {100, 258, u"Operation Successful"},
    {101, 259, u"File System Device Failure"},
    {102, 260, u"Reserved (busy)"},
    {103, 261, u"File Not Open"},
    {104, 262, u"File Open"},
    {105, 263, u"File Already Exists"},
    {106, 264, u"File Doesn't Exist"},
    {107, 265, u"Directory Already Exists"},
    {108, 266, u"Directory Doesn't Exist"},
    {109, 267, u"Directory Not Empty"},
    {110, 268, u"Unknown Operation Attempted"},
    {111, 269, u"Illegal Operation Attempted"},
    {112, 270, u"Parameter Error"},
    {113, 271, u"Bad File Name"},
    {114, 272, u"Reserved (bad file handle)"},
    {115, 273, u"Reserved (bad seek position)"},
    {116, 274, u"Reserved (bad truncate position)"},
    {117, 275, u"Invalid Remote File Operation Attempted"},
    {118, 276, u"Reserved (bad confirm code)"},
    {119, 277, u"End-Of-File Reached"},
    {120, 278, u"Reserved (more records exist)"},
    {121, 279, u"Reserved (garbage collection in progress)"},
    {122, 280, u"Out Of File System Space"},
    {123, 281, u"Block Full"},
    {124, 282, u"Out Of Master Directory Space"},
    {125, 283, u"Out of File Block List Space"},
    {201, 292, u"Operation not permitted"},
    {202, 293, u"No such file or directory"},
    // Left open by the table; it shows the POSIX-style text that no other code reaches.
    {206, 294, u"File exists"},
    {209, 304, u"Bad file descriptor"},
    {212, 342, u"Phone out of memory"},
    {213, 303, u"Permission denied"},
    {216, 300, u"Device or resource is busy"},
    {218, 343, u"Attempt to cross device"},
    {219, 344, u"No such device"},
    {220, 295, u"Not a directory"},
    {221, 302, u"Is a directory"},
    {222, 306, u"Invalid argument"},
    {224, 305, u"Too many open files"},
    {226, 345, u"File or directory already open"},
    {228, 296, u"No space left on device"},
    {229, 297, u"Seek is not permitted"},
    {234, 346, u"Parameter out of range"},
    {236, 298, u"File name too long"},
    {239, 299, u"Directory not empty"},
    {240, 301, u"Too many symbolic links encountered"},
    {250, 307, u"Port connection failed"},
    {251, 308, u"Failed to read from data stream"},
    {252, 309, u"Filename too long"},
    {253, 310, u"Failed to transmit request packet"},
    {254, 311, u"Failed to get stat of data stream"},
    {255, 312, u"Disk space not sufficient"},
    {256, 313, u"Could not open directory"},
    {257, 314, u"Unable to read directory"},
    {258, 315, u"Unable to get available disk space information"},
    {259, 316, u"Unable to get file attributes"},
    {260, 317, u"Unable to set symbolic link"},
    {261, 318, u"Unable to close directory"},
    {262, 319, u"Unable to remove file"},
    {263, 320, u"Unable to remove directory"},
    {264, 321, u"Unable to create directory"},
    {265, 322, u"Unable to close file"},
    {266, 323, u"Unable to open file"},
    {267, 328, u"Unable to change mode of the file"},
    {268, 330, u"Unable to open the boot loader image file"},
    {269, 331, u"Unable to open the ULMO image file"},
    {270, 332, u"Unable to open the factory image file"},
    {271, 333, u"Unable to open the KIV2 data file"},
    {272, 334, u"Unable to read the boot loader image file"},
    {273, 335, u"Unable to read the ULMO image file"},
    {274, 336, u"Unable to write to the factory image file"},
    {275, 337, u"Unable to write to the KIV2 data file"},
    {276, 338, u"Unable to get NAND Device information"},
    {277, 339, u"Unable to indicate to phone to start image output"},
    {278, 340, u"Unable to indicate to phone to end image output"},
    {279, 341, u"Unable to indicate to phone prepare for image output"},
    {301, 347, u"Removable media not present"},
    {302, 348, u"Bad or no format"},
    {303, 349, u"Item operation on non-item"},
    {322, 350, u"The file operation will exceed your file system quota"},
};

TEST(ResultCodes, EveryCodeOfTheTableFromItsHResultToItsText)
{
    for (const CodeRow& row : kTable) {
        // Builds the HRESULT and reads the code back, then looks up id and text with the code that
        // came back. For 202 the chain is 0x800420CA, 202, id 293, "No such file or directory".
        const com::LONG code = phone::ResultCodeFromHResult(phoneFailure(row.code));
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(phone::errorTextId(code), row.textId) << "code " << row.code;
        EXPECT_EQ(phone::GetErrorText(code), row.text) << "code " << row.code;
    }
}

// A low word above 0x2000 gives that word minus 0x2000; otherwise the answer is 65535, which
// stands for no code. E_FAIL is 0x80004005, and 0x4005 - 0x2000 is 0x2005, or 8197. E_OUTOFMEMORY
// is 0x8007000E, whose low word 0x000E is too small, so it gives 65535.
TEST(ResultCodes, CodeFromTheLowWordOnly)
{
    struct {
        com::HRESULT hr;
        com::LONG code;
    } const cases[] = {
        {phoneFailure(105), 105},
        {static_cast<com::HRESULT>(0x80042000u + 202), 202},
        // Facility and severity are not looked at: another facility, and even a success code.
        {static_cast<com::HRESULT>(0x80072000u + 202), 202},
        {static_cast<com::HRESULT>(0x00002000u + 202), 202},
        {static_cast<com::HRESULT>(0x80002001u), 1},
        // A low word of exactly 0x2000, or below it, carries no code.
        {static_cast<com::HRESULT>(0x80002000u), 65535},
        {static_cast<com::HRESULT>(0x80040000u), 65535},
        {com::E_OUTOFMEMORY, 65535},
        // A standard HRESULT whose low word exceeds 0x2000 yields a code nonetheless.
        {com::E_FAIL, 8197},
        {com::E_POINTER, 8195},
        {com::E_UNEXPECTED, 0xFFFF - 0x2000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phone::ResultCodeFromHResult(c.hr), c.code) << std::hex << "hr 0x" << static_cast<com::ULONG>(c.hr);
}

TEST(ResultCodes, EveryCodeOutsideTheTableIsUnknownError)
{
    // Built from kTable, so a new row there moves its code out of this test without a change here.
    std::set<com::LONG> listed;
    for (const CodeRow& row : kTable)
        listed.insert(row.code);
    // Covers below 100, the gaps 126-200, 241-249, 280-300 and 304-321, the codes missing inside the
    // families, and above 322.
    for (com::LONG code = -3; code <= 400; ++code) {
        if (!listed.contains(code)) {
            EXPECT_EQ(phone::GetErrorText(code), u"Unknown Error") << "code " << code;
        }
    }
    // 65535 and 8197 are what ResultCodeFromHResult returns for E_OUTOFMEMORY and E_FAIL, so the
    // text lookup has to cope with them. The two limits of LONG would expose a lookup whose
    // arithmetic on the code wraps round into the table.
    for (const com::LONG code : {65535, 8197, std::numeric_limits<com::LONG>::max(), std::numeric_limits<com::LONG>::min()})
        EXPECT_EQ(phone::GetErrorText(code), u"Unknown Error") << "code " << code;
}

// The messages punctuate the code differently, and each form has to survive: 215 has "Error Code:
// (202): ", 217 has a space before the second colon, 234 has no colon after "Code", and 243 puts
// the whole HRESULT first and the text in quotes. Merging them into one common ending would break
// these rows.
TEST(ResultCodes, EachFailureMessageWithItsOwnSpacing)
{
    const com::HRESULT noEntry = phoneFailure(202);
    struct {
        com::UINT id;
        const char16_t* expected;
    } const cases[] = {
        {215, u"An error occurred while trying to set the attributes and/or time/date for the file: nv/a.bin.  No "
              u"attributes changes were made.\n\nError Code: (202): No such file or directory"},
        {217, u"An error occurred while trying to read the file 'nv/a.bin' from the phone.\n\nError Code: (202) : No "
              u"such file or directory"},
        {224, u"An error occurred while trying to retrieve the list of subdirectories contained in the directory "
              u"'nv/a.bin' on the phone.\n\nError Code: (202) : No such file or directory"},
        {225, u"An error occurred while trying to retrieve the list of files contained in the directory 'nv/a.bin' on "
              u"the phone.\n\nError Code: (202) : No such file or directory"},
        {232, u"An error occurred while trying to delete the file 'nv/a.bin'.\n\nError Code: (202): No such file or "
              u"directory"},
        {234, u"An error occurred while trying to create the directory 'nv/a.bin'.\n\nError Code (202): No such file "
              u"or directory"},
        {237, u"An error occurred while trying to write the file 'nv/a.bin' to the phone.\n\nError Code (202): No such "
              u"file or directory"},
        {238, u"An error occurred while trying to set the creation date of the file 'nv/a.bin'.  The file was copied "
              u"successfully, however the creation date may not be accurate.\n\nError Code (202): No such file or "
              u"directory"},
        {240, u"An error occurred while trying to determine if the directory 'nv/a.bin' on the phone is empty.  The "
              u"directory cannot be deleted.\n\nError Code (202): No such file or directory"},
        {243, u"An error occurred while trying to delete the directory 'nv/a.bin' on the phone.\n\nError Code "
              u"(0x800420ca) (202): 'No such file or directory'"},
        {285, u"An error occurred while trying to retrieve the file attributes for the file 'nv/a.bin'.\n\nError Code: "
              u"(202) : No such file or directory"},
        {286, u"An error occurred while trying to issue a Phone Reset command to the phone.\n\nError Code: (202): No "
              u"such file or directory"},
        {287, u"An error occurred while trying to issue an Offline command to the phone.\n\nError Code: (202): No such "
              u"file or directory"},
        // Formatted like the others although they have no placeholders.
        {316, u"Unable to get file attributes"},
        {317, u"Unable to set symbolic link"},
    };
    // The path is passed for each id, also for 286, 287, 316 and 317, whose texts do not show it.
    // In 286 and 287 the code and its text must still land in the right places.
    for (const auto& c : cases)
        EXPECT_EQ(phone::formatFailureMessage(c.id, noEntry, u"nv/a.bin"), c.expected) << "message " << c.id;
}

TEST(ResultCodes, DirectoryDeletionShowsTheWholeHResultInLowerCaseHex)
{
    // 0x2000 + 0x103 is 0x2103, so the same failure appears as 0x80042103 and as the decimal code
    // 259. The hex form keeps the upper word, which the decimal code drops.
    EXPECT_EQ(phone::formatFailureMessage(phone::IDS_DELETE_DIRECTORY_FAILED, phoneFailure(259), u"nv/old"),
              u"An error occurred while trying to delete the directory 'nv/old' on the phone.\n\nError Code "
              u"(0x80042103) (259): 'Unable to get file attributes'");
}

TEST(ResultCodes, AFailureWithoutCodeShows65535AndUnknownError)
{
    // The low word 0x000E carries no code, yet the message is still complete: 65535 takes the
    // place of the code and "Unknown Error" that of the text.
    EXPECT_EQ(phone::formatFailureMessage(phone::IDS_WRITE_FILE_FAILED, com::E_OUTOFMEMORY, u"x.bin"),
              u"An error occurred while trying to write the file 'x.bin' to the phone.\n\nError Code (65535): Unknown "
              u"Error");
    // The path can be left out for an operation that concerns no file. E_FAIL does yield a number,
    // 8197, but the table has no text for it.
    EXPECT_EQ(phone::formatFailureMessage(phone::IDS_OFFLINE_COMMAND_FAILED, com::E_FAIL),
              u"An error occurred while trying to issue an Offline command to the phone.\n\nError Code: (8197): "
              u"Unknown Error");
}

} // namespace

namespace {

TEST(RootListingFailure, NamesTheCodeAndTextOnly)
{
    // Code 101 comes from the low word 0x2065. No path is given, because the message speaks of the
    // root directory in its own words.
    EXPECT_EQ(phone::formatFailureMessage(phone::IDS_LIST_ROOT_FAILED, static_cast<com::HRESULT>(0x80042000u + 101)),
        u"An error occurred while trying to retrieve the directory and file names in the root directory of the "
        u"embedded file system on the phone.  Please make sure that the phone is connected and ready, and try "
        u"again.\n\nError Code: (101) : File System Device Failure");
}

} // namespace
