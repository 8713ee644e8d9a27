#include "HostFixture.h"

#include <filesystem>
#include <string>

namespace host::test {
namespace {

// A throttled phone that moves 4 KiB a call and holds a transfer at the chosen byte count until the bar
// has seen it, so that the Cancel lands exactly there. It keeps what arrived of a write that breaks off,
// as a phone does that writes a file where it is: a replaced file stopped half way would be lost.
constexpr std::size_t kBigSize = 640 * 1024;
constexpr std::uint32_t kTenPercent = kBigSize / 10;
constexpr std::uint32_t kNinetyPercent = kBigSize / 10 * 9;

std::vector<std::string> heldPhone(std::uint32_t holdAt)
{
    return {"--throttle", "655360", "--chunk", "4096", "--hold-at", std::to_string(holdAt), "--partial-writes",
            "--cancel"};
}

std::string bigBytes(char fill) { return std::string(kBigSize, fill); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CancelTransfersTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        pcFile("big.bin", bigBytes('n'));
    }
};

struct WriteCase {
    const char* name;
    std::uint32_t pressAt;
    bool phoneFileExists;
};

// Write File to Phone with a Cancel: a new file stops at the press and what the phone kept of it is
// deleted again, so neither the phone nor the list has any of it; a file that replaces one is finished
// (the button says so), since stopping it would leave the phone with neither the old file nor the new.
TEST_F(CancelTransfersTest, ANewPhoneFileIsRemovedAndAReplacedOneIsFinished)
{
    const WriteCase cases[] = {
        {"new file at 10%", kTenPercent, false},
        {"new file at 90%", kNinetyPercent, false},
        {"replaced file at 10%", kTenPercent, true},
        {"replaced file at 90%", kNinetyPercent, true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(phone / "nv" / "big.bin");
        if (c.phoneFileExists)
            phoneFile("nv/big.bin", "the old phone file");
        const KivexpRun result = run("ShowXferProgBar = TRUE\nselect-dir nv\ndialog 135\n  type 1029 \"C:\\big.bin\"\n"
                                     "  ok\nend\ncancel-wait " + std::to_string(c.pressAt) +
                                         "\nNewFile\nboxes\nwaits\nevents\ncalls WriteFile DeleteFile\nlist\n",
                                     heldPhone(c.pressAt));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(contains(result.out, "message box \"")) << result.out;
        EXPECT_TRUE(contains(result.out, "268 position " + std::to_string(c.pressAt) + "\n")) << result.out;
        EXPECT_TRUE(pcBytes("big.bin") == bigBytes('n'));
        if (c.phoneFileExists) {
            EXPECT_TRUE(contains(result.out, "NewFile -> TRUE\n")) << result.out;
            EXPECT_TRUE(contains(result.out, "2 text \"Finishing this file...\"\n")) << result.out;
            EXPECT_FALSE(contains(result.out, "cancelled")) << result.out;
            EXPECT_TRUE(contains(result.out, "fs14.WriteFile(\"nv/big.bin\", 1, 0x000100FF) -> 0x00000000\n--- list"))
                << result.out;
            EXPECT_TRUE(contains(result.out, "  big.bin  655360 bytes  File")) << result.out;
            EXPECT_TRUE(phoneBytes("nv/big.bin") == bigBytes('n'));
        } else {
            EXPECT_TRUE(contains(result.out, "NewFile -> FALSE\n")) << result.out;
            EXPECT_TRUE(contains(result.out, "2 text \"Cancelling...\"\n")) << result.out;
            EXPECT_TRUE(contains(result.out,
                                 "DebugMessage __FSU\nDebugMessage Write to phone cancelled: 0 of 1 files written; "
                                 "not written: big.bin.\n"))
                << result.out;
            EXPECT_TRUE(contains(result.out, "fs14.WriteFile(\"nv/big.bin\", 1, 0x000100FF) -> 0x80004004\n"
                                             "fs14.DeleteFile(\"nv/big.bin\") -> 0x00000000\n--- list: 0 rows"))
                << result.out;
            EXPECT_EQ(phoneBytes("nv/big.bin"), "<missing>");
        }
    }
}

// With the bit clear Write File to Phone is what it was: no Cancel, no worker, no question to the phone
// whether the file is there.
TEST_F(CancelTransfersTest, WithoutTheBitWriteFileToPhoneHasNoCancel)
{
    const KivexpRun result = run("ShowXferProgBar = TRUE\nselect-dir nv\ndialog 135\n  type 1029 \"C:\\big.bin\"\n"
                                 "  ok\nend\ncancel-wait 0\nNewFile\nwaits\ncalls GetFileInfo WriteFile\n",
                                 {"--throttle", "6553600"});
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(contains(result.out, "NewFile -> TRUE\n")) << result.out;
    EXPECT_FALSE(contains(result.out, "window 296")) << result.out;
    EXPECT_TRUE(contains(result.out, "--- calls\nfs14.WriteFile(\"nv/big.bin\", 1, 0x000100FF) -> 0x00000000\n"))
        << result.out;
    EXPECT_TRUE(phoneBytes("nv/big.bin") == bigBytes('n'));
}

struct DropCase {
    const char* name;
    std::string dropped;
    int dialog; // the wait dialog the large file is written under: each entry of a folder gets its own
    bool replaces; // the large file replaces one on the phone: it is finished, and the drop stops after it
    std::string message;
};

// A drop stops before the file after the one cancelled; the message counts the files of dropped folders
// and names a folder whose entries it did not get to by its PC path. Only the third file is large, so
// the press lands during it.
TEST_F(CancelTransfersTest, ADropStopsAtTheFileCancelled)
{
    for (const char* small : {"a.bin", "b.bin", "d.bin", "e.bin"})
        pcFile(std::string("in/") + small, std::string(1000, small[0]));
    pcFile("in/c.bin", bigBytes('c'));
    pcFile("in/sub/c.bin", bigBytes('c'));
    pcFile("in/later/f.bin", "f");
    const DropCase cases[] = {
        {"five files", "C:\\in\\a.bin C:\\in\\b.bin C:\\in\\c.bin C:\\in\\d.bin C:\\in\\e.bin",
         1, false, "2 of 5 files written; not written: c.bin, d.bin, e.bin."},
        {"the large file replaces one", "C:\\in\\a.bin C:\\in\\b.bin C:\\in\\c.bin C:\\in\\d.bin C:\\in\\e.bin",
         1, true, "3 of 5 files written; not written: d.bin, e.bin."},
        {"a folder among them", "C:\\in\\a.bin C:\\in\\b.bin C:\\in\\sub C:\\in\\later C:\\in\\e.bin",
         // The events dump doubles each backslash.
         2, false, "2 of 5 files written; not written: c.bin, C:\\\\in\\\\later, e.bin."},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(phone / "nv");
        phoneDirectory("nv");
        if (c.replaces)
            phoneFile("nv/c.bin", "the old c.bin");
        const std::string replace = c.replaces ? "dialog 285\n  click \"YES\"\nend\n" : "";
        const KivexpRun result = run("OptionMask = 0x2001\nShowXferProgBar = TRUE\nselect-dir nv\n" + replace + "cancel-wait " +
                                         std::to_string(kTenPercent) + " " + std::to_string(c.dialog) +
                                         "\ndrop list - " + c.dropped +
                                         "\nboxes\nevents\n",
                                     heldPhone(kTenPercent));
        EXPECT_EQ(result.err, "");
        EXPECT_FALSE(contains(result.out, "message box \"")) << result.out;
        EXPECT_TRUE(contains(result.out, "DebugMessage Write to phone cancelled: " + c.message + "\n")) << result.out;
        EXPECT_EQ(phoneBytes("nv/a.bin"), std::string(1000, 'a'));
        EXPECT_EQ(phoneBytes("nv/b.bin"), std::string(1000, 'b'));
        if (c.replaces) {
            EXPECT_TRUE(phoneBytes("nv/c.bin") == bigBytes('c')) << "the replaced file was not finished";
        }
        for (const char* notWritten : {"nv/c.bin", "nv/sub/c.bin", "nv/later", "nv/d.bin", "nv/e.bin"}) {
            if (!(c.replaces && std::string(notWritten) == "nv/c.bin")) {
                EXPECT_FALSE(std::filesystem::exists(phone / notWritten)) << notWritten;
            }
        }
    }
}

struct PhoneDropCase {
    const char* name;
    const char* ctrl; // held for a copy; without it the files move
    int dialog; // 1: the copies to the PC, 2: the writes to the phone
    std::string message;
    bool aWritten;
};

// Phone files dragged onto another phone directory are copied to the PC first, then written: a Cancel
// while the copies are made writes none of them and moves none; one during the writes stops before the
// next file as any drop does. Neither leaves a copy behind. Only the second file is large, so the press
// lands during it.
TEST_F(CancelTransfersTest, ACancelledPhoneToPhoneDropStopsAndLeavesNoCopy)
{
    const PhoneDropCase cases[] = {
        {"move, copying", "", 1, "0 of 3 files written; not written: a.bin, big.bin, c.bin.", false},
        {"copy, copying", " ctrl", 1, "0 of 3 files written; not written: a.bin, big.bin, c.bin.", false},
        {"move, writing", "", 2, "1 of 3 files written; not written: big.bin, c.bin.", true},
    };
    for (const PhoneDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(phone / "nv");
        std::filesystem::remove_all(phone / "dst");
        phoneDirectory("dst");
        phoneFile("nv/a.bin", std::string(1000, 'a'));
        phoneFile("nv/big.bin", bigBytes('p'));
        phoneFile("nv/c.bin", std::string(1000, 'c'));
        const KivexpRun result = run("OptionMask = 0x2001\nShowXferProgBar = TRUE\nselect-dir nv\ncancel-wait " +
                                         std::to_string(kTenPercent) + " " + std::to_string(c.dialog) +
                                         "\ndrag a.bin big.bin c.bin to tree dst" + c.ctrl +
                                         "\nboxes\nevents\ncalls ReadFile WriteFile DeleteFile\n"
                                         // While the control lives: it deletes every copy left when it goes.
                                         "pc-files \"" + (folder / "tmp").string() + "\"\n",
                                     heldPhone(kTenPercent));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(contains(result.out, "message box \"")) << result.out;
        EXPECT_TRUE(contains(result.out, "DebugMessage Write to phone cancelled: " + c.message + "\n")) << result.out;
        const std::string copies = "--- calls\nfs14.ReadFile(\"nv/a.bin\") -> 0x00000000\nfs14.ReadFile(\"nv/big.bin\") -> ";
        if (c.aWritten) {
            EXPECT_TRUE(contains(result.out, copies + "0x00000000\nfs14.ReadFile(\"nv/c.bin\") -> 0x00000000\n"
                                             "fs14.WriteFile(\"dst/a.bin\", 1, 0x000100FF) -> 0x00000000\n"
                                             "fs14.DeleteFile(\"nv/a.bin\") -> 0x00000000\n"
                                             "fs14.WriteFile(\"dst/big.bin\", 1, 0x000100FF) -> 0x80004004\n"
                                             "fs14.DeleteFile(\"dst/big.bin\") -> 0x00000000\n--- pc files"))
                << result.out;
            EXPECT_EQ(phoneBytes("dst/a.bin"), std::string(1000, 'a'));
            EXPECT_EQ(phoneBytes("nv/a.bin"), "<missing>");
        } else {
            EXPECT_TRUE(contains(result.out, copies + "0x80004004\n--- pc files")) << result.out;
            EXPECT_TRUE(std::filesystem::is_empty(phone / "dst"));
            EXPECT_EQ(phoneBytes("nv/a.bin"), std::string(1000, 'a'));
        }
        EXPECT_TRUE(phoneBytes("nv/big.bin") == bigBytes('p'));
        EXPECT_EQ(phoneBytes("nv/c.bin"), std::string(1000, 'c'));
        EXPECT_EQ(phoneBytes("dst/big.bin"), "<missing>");
        EXPECT_EQ(phoneBytes("dst/c.bin"), "<missing>");
        const std::size_t temporary = result.out.find("--- pc files\n");
        ASSERT_NE(temporary, std::string::npos) << result.out;
        EXPECT_FALSE(contains(result.out.substr(temporary), "\nfile ")) << result.out.substr(temporary);
    }
}

// A cancelled Open opens nothing (no request to the shell: the script answers none) and leaves nothing in
// the temporary folder.
TEST_F(CancelTransfersTest, ACancelledOpenOpensNothingAndLeavesNoCopy)
{
    phoneFile("nv/big.bin", bigBytes('p'));
    const KivexpRun result = run("ShowXferProgBar = TRUE\nselect-dir nv\nselect big.bin\ncancel-wait " +
                                     std::to_string(kNinetyPercent) + "\nOpenSelectedFile\nboxes\nevents\n",
                                 heldPhone(kNinetyPercent));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(contains(result.out, "OpenSelectedFile -> FALSE\n")) << result.out;
    EXPECT_FALSE(contains(result.out, "message box \"")) << result.out;
    EXPECT_TRUE(contains(result.out, "DebugMessage Open cancelled: 0 of 1 files opened; not opened: big.bin.\n"))
        << result.out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "tmp"))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

// Dragged out with a Cancel: the receiver gets the files fetched before the press, a failure for the one
// cancelled and for every later one (the phone is not asked for them), and no part of the cancelled file.
TEST_F(CancelTransfersTest, ACancelledDragOutHandsOverNoPartOfTheFileAndStopsTheDrag)
{
    phoneFile("nv/a.bin", std::string(1000, 'a'));
    phoneFile("nv/big.bin", bigBytes('p'));
    phoneFile("nv/c.bin", std::string(1000, 'c'));
    std::filesystem::create_directories(pc / "out");
    // The first file's wait dialog never reaches the count; the press is for the second one's.
    const KivexpRun result = run("ShowXferProgBar = TRUE\nselect-dir nv\ncancel-wait " + std::to_string(kTenPercent) +
                                     " 2\ndrag-out a.bin big.bin c.bin to C:\\out\nboxes\nevents\ncalls ReadFile\n",
                                 heldPhone(kTenPercent));
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(contains(result.out, "--- drag out\nfile a.bin (1000 bytes)\nfile big.bin: its contents failed with "))
        << result.out;
    EXPECT_TRUE(contains(result.out, "\nfile c.bin: its contents failed with ")) << result.out;
    EXPECT_FALSE(contains(result.out, "message box \"")) << result.out;
    EXPECT_TRUE(contains(result.out, "DebugMessage Drag out cancelled: 1 of 3 files copied; not copied: big.bin, c.bin.\n"))
        << result.out;
    EXPECT_TRUE(contains(result.out, "--- calls\nfs14.ReadFile(\"nv/a.bin\") -> 0x00000000\n"
                                     "fs14.ReadFile(\"nv/big.bin\") -> 0x80004004\n"))
        << result.out;
    EXPECT_FALSE(contains(result.out, "ReadFile(\"nv/c.bin\")")) << result.out;
    EXPECT_EQ(pcBytes("out/a.bin"), std::string(1000, 'a'));
    EXPECT_EQ(pcBytes("out/big.bin"), "<missing>");
    EXPECT_EQ(pcBytes("out/c.bin"), "<missing>");
}

} // namespace
} // namespace host::test
