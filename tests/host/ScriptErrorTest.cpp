/*
 * Runs kivexp on scripts and command lines that must fail, and compares the exit status and the
 * error text with what a person should read. An error at a line of the script ends with status 1,
 * something unusable on the command line with status 2. The tables go through loops that run one
 * entry and then compare, so a new failure needs just a new entry. Expected messages have <dir> in
 * the place of the test's own folder, which keeps them the same wherever that folder lies.
 */
#include "HostFixture.h"

#include <fstream>

namespace host::test {
namespace {

// What a fault that names no call of the phone is told.
const std::string kNoCall = "\"ReedFile\" is no call of the phone; its calls are CopyTo, CreateLink, DeleteFile, "
    "DeleteLink, DeleteTree, EnumDirectories, EnumFiles, EnumLinks, GetAvailable, GetExtendedFileInfo, GetFileInfo, "
    "GetFileSystemObject, GetItemFile, GetLinkTarget, GetProgress, IsDirectoryEmpty, IsExtendedFileSystem, "
    "MakeDirectory, Next, OpenFileStream, PrepareProbe, Probe, PutItemFile, ReadFile, ReadStartupValueA, "
    "ReadStartupValueB, RemoveDirectory, SendPhoneCommand, SendRequest, SetFileInfo, SetProgress, Stat, WriteFile";

// The scripts depend on these names and bytes: the delete question quotes data.bin, and a later
// check reads the content back to prove that the file was not deleted.
class ScriptErrorTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
    }
};

// A script stops at its first error with status 1 and a message naming the line; what it printed before
// stays printed.
TEST_F(ScriptErrorTest, TheFirstErrorStopsTheScriptAndNamesItsLine)
{
    // The error column holds only what follows the script's path; the loop adds the common start
    // and the final newline. It is a std::string because one entry is joined from a literal and
    // kNoCall.
    const struct {
        const char* script;
        std::string error;
    } cases[] = {
        {"select-dir nv\nselect data.bin\nDelete\nlist\n",
         "line 3: unexpected message box \"HARL KIV Explorer\" question Yes/No: Are you sure you want to delete the "
         "file data.bin? -> No"},
        // The answer that was given is named with the interaction that came instead.
        {"select-dir nv\nselect data.bin\ndialog 134\n  ok\nend\nDelete\n",
         "line 6: unexpected message box \"HARL KIV Explorer\" question Yes/No: Are you sure you want to delete the "
         "file data.bin? -> No\n(the next answer is the answer for dialog 134 of line 3)"},
        {"select-dir nv\nbox Yes \"Are you sure?\"\nselect data.bin\nDelete\n",
         "line 4: message box shows \"Are you sure you want to delete the file data.bin?\", the script expects \"Are you sure?\""},
        {"list\nbox OK\nlist\n", "line 2: the message box answer OK was never asked for"},
        {"select-dir nv/missing\n", "line 1: the tree has no directory \"nv/missing\" (no \"missing\" in \"nv\")"},
        {"frobnicate\n", "line 1: unknown command \"frobnicate\" (\"help\" at the prompt lists the commands)"},
        {"Explore\n", "line 1: Explore failed: 0x8002000E (wrong number of arguments)"},
        {"fail ReedFile path=nv/data.bin\n", "line 1: " + kNoCall},
        {"OptionMask = lots\n",
         "line 1: \"lots\" is no value: texts go in double quotes; values are numbers, TRUE, FALSE, null, phone and nothing"},
        {"list\necho \"unclosed\n", "line 2: the text \"unclosed has no closing quote"},
        {"menu \"Nothing\"\nright-click tree /\n",
         "line 2: the script chooses an entry the menu does not have:\n&New\n  &File... (32776)\n  &Directory... (32777)\n"
         "  &Link... (32778)\n&Delete (32775)"},
        {"select-dir nv\nheader Nothing\n", "line 2: the list has no column \"Nothing\""},
        {"header\n", "line 1: usage: header COLUMN"},
        {"ViewList\nheader Name\n", "line 2: the list shows its column headers only in the details view"},
        {"ViewSmallIcons\ncolumn-width Name 40\n", "line 2: the list shows its column headers only in the details view"},
        {"ViewLargeIcons\ncolumns\n", "line 2: the list shows its column headers only in the details view"},
        {"column-width Nothing 40\n", "line 1: the list has no column \"Nothing\""},
        {"column-width Name\n", "line 1: usage: column-width COLUMN PIXELS (0 to 10000)"},
        {"column-width Name -1\n", "line 1: usage: column-width COLUMN PIXELS (0 to 10000)"},
        // Its middle is within the divider's grip, as a person would find it.
        {"column-width Name 4\nheader Name\n", "line 2: the column \"Name\" is too narrow to click its heading"},
    };
    // SetUp runs once for the whole table, not once per entry, so an entry must not count on a
    // phone of its own.
    for (const auto& c : cases) {
        const KivexpRun result = run(c.script);
        EXPECT_EQ(result.status, 1) << c.script;
        EXPECT_EQ(result.err, "kivexp: <dir>/script.kiv: " + c.error + "\n") << c.script;
    }
}

TEST_F(ScriptErrorTest, WhatTheScriptPrintedBeforeItsErrorStays)
{
    const KivexpRun result = run("echo before\nselect-dir nv\nselect data.bin\nDelete\necho after\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "before\nDelete -> TRUE\n"); // Delete was done: the person said No
    EXPECT_EQ(result.err, "kivexp: <dir>/script.kiv: line 4: unexpected message box \"HARL KIV Explorer\" question "
                          "Yes/No: Are you sure you want to delete the file data.bin? -> No\n");
    // The harmless answer was given: the file is still there.
    EXPECT_EQ(phoneBytes("nv/data.bin"), "phone bytes");
}

TEST_F(ScriptErrorTest, TheCommandLineIsCheckedBeforeAnythingRuns)
{
    const KivexpRun unknown = runWith({"--frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    // Only the first line is compared, as more text may follow it. Without a newline find gives
    // npos, and substr then takes the whole text.
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "kivexp: unknown option \"--frobnicate\"");
    // Nothing in this test creates none.ocx, so the path names a file that does not exist.
    const KivexpRun noModule = runWith({"--registry", registry.string(), "--module", (folder / "none.ocx").string(), "-c", "list"});
    EXPECT_EQ(noModule.status, 2);
    EXPECT_EQ(noModule.err, "kivexp: the control's module <dir>/none.ocx is not there\n");
}

// What kivexp cannot use ends it with status 2 and a message naming it, before any command of the script.
TEST_F(ScriptErrorTest, AScriptFolderAFaultOfNoCallAndATooDeepRegistryAreRefused)
{
    // The folder has to exist: the refusal is about what the path is, and a missing path would not
    // test that.
    std::filesystem::create_directories(folder / "scripts");
    // "[k" is the first level and the loop adds 512 more, which makes 513: one level beyond the
    // 512 that the message names.
    std::string deepKey = "[k";
    for (int level = 1; level < 513; ++level)
        deepKey += "\\k";
    std::ofstream(folder / "deep-registry", std::ios::binary) << deepKey << "]\n";

    // Here error is the complete text, unlike in the table of script errors: these messages name
    // no script line.
    const struct {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        // A folder opens like a file and reads as nothing: it must not run as an empty script.
        {{"--registry", registry.string(), "--script", (folder / "scripts").string()},
         "kivexp: cannot read the script <dir>/scripts: it is a folder\n"},
        {{"--registry", registry.string(), "--fail", "ReedFile path=nv/data.bin", "-c", "list"},
         "kivexp: --fail: " + kNoCall + "\n"},
        {{"--registry", (folder / "deep-registry").string(), "-c", "list"},
         "kivexp: registry file <dir>/deep-registry: key deeper than 512 levels on line 1\n"},
    };
    for (const auto& c : cases) {
        const KivexpRun result = runWith(c.options);
        EXPECT_EQ(result.status, 2) << c.error;
        EXPECT_EQ(result.err, c.error);
        // Empty output shows that the list command given with -c did not run before the refusal.
        EXPECT_EQ(result.out, "") << c.error;
    }
}

} // namespace
} // namespace host::test
