/*
 * Checks that copying a phone file to the PC either delivers the whole file or leaves the PC as it
 * was. The tests call CopyPhoneFileToLocal with or without a wait dialog and break one stage at a
 * time: moving the call to a worker, memory, creating the PC file, the phone call, the stream's
 * length and the disk write. They then compare the PC directory with the message boxes, the debug
 * messages and the last status text. A file system wrapper and a process-wide file size limit,
 * both defined here, produce the stream and disk failures.
 */
#include "CopyFixture.h"

#include "platform/com/GlobalMemory.h"
#include "platform/com/Implements.h"
#include "platform/com/Marshal.h"
#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "views/WaitDialog.h"

#include <csignal>
#include <sys/resource.h>

namespace operations::copytest {
namespace {

using desktop::Shown;
using views::CWaitDialog;

std::string pattern(std::size_t size)
{
    std::string data(size, '\0');
    // i * 7 alone would repeat every 256 bytes, and a block written at the wrong place could go
    // unseen. The second term shifts it: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 as a
    // byte. The whole pattern repeats only after 251 * 256 = 64256 bytes.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 7 + i / 251);
    return data;
}

// Builds the complete recorded line, so a comparison covers the caption, the icon and the answer
// along with the text.
std::u16string errorBox(const std::u16string& text)
{
    return u"message box \"HARL KIV Explorer\" error OK: " + text + u" -> OK";
}

// A phone whose ReadFile reports more bytes than it put into the stream.
class OverstatingFileSystem final : public com::Implements<phone::IPhoneFileSystem> {
public:
    // Keeps its own reference to the real file system, which therefore stays alive when the host's
    // pointer is replaced by this wrapper.
    explicit OverstatingFileSystem(com::ComPtr<phone::IPhoneFileSystem> inner) : inner_(std::move(inner)) {}

    com::HRESULT MakeDirectory(com::BSTR path) override { return inner_->MakeDirectory(path); }
    com::HRESULT RemoveDirectory(com::BSTR path) override { return inner_->RemoveDirectory(path); }
    com::HRESULT DeleteFile(com::BSTR path) override { return inner_->DeleteFile(path); }
    com::HRESULT Reserved6() override { return com::E_NOTIMPL; }
    com::HRESULT EnumDirectories(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count) override
    {
        return inner_->EnumDirectories(directory, names, count);
    }
    com::HRESULT EnumFiles(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count) override
    {
        return inner_->EnumFiles(directory, names, count);
    }
    com::HRESULT GetFileInfo(com::BSTR path, com::ULONG* attributes, com::ULONG* phoneTime, com::ULONG* size) override
    {
        return inner_->GetFileInfo(path, attributes, phoneTime, size);
    }
    com::HRESULT SetFileInfo(com::BSTR path, com::ULONG attributes, com::ULONG phoneTime) override
    {
        return inner_->SetFileInfo(path, attributes, phoneTime);
    }
    com::HRESULT Reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT WriteFile(com::BSTR path, com::LONG overwrite, com::ULONG attributes, com::IStream* stream) override
    {
        return inner_->WriteFile(path, overwrite, attributes, stream);
    }
    com::HRESULT ReadFile(com::BSTR path, com::LONG* count, com::IStream* stream) override
    {
        // The real bytes reach the stream and the result is passed on unchanged; only the count is
        // raised. For the five bytes of "alpha" the caller is told 10, so the read looks
        // successful and the shortage shows only when the stream is checked.
        const com::HRESULT hr = inner_->ReadFile(path, count, stream);
        *count += 5;
        return hr;
    }
    com::HRESULT IsDirectoryEmpty(com::BSTR path, com::LONG* empty) override { return inner_->IsDirectoryEmpty(path, empty); }
    com::HRESULT Probe(com::LONG* result) override { return inner_->Probe(result); }
    com::HRESULT GetAvailable(com::LONG* available) override { return inner_->GetAvailable(available); }
    com::HRESULT Reserved17() override { return com::E_NOTIMPL; }

private:
    com::ComPtr<phone::IPhoneFileSystem> inner_;
};

// Files of this process may not grow beyond a few bytes while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default this signal ends the process, so it has to be ignored before the limit is
        // lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
        // again, and the destructor could then not restore it.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse order. With the handler restored first, a write in between
    // would meet the low limit with the old signal action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

class CopyToLocalTest : public CopyFixture {
protected:
    CopyToLocalTest() { std::filesystem::create_directories(drive.path() / "out"); }

    // Copies with an open wait dialog whose progress bar is shown. The dialog is what makes the
    // copy ask for the file's size; with nullptr there is no GetFileInfo call.
    win::BOOL copyWithDialog(const std::u16string& phonePath, const std::u16string& localPath)
    {
        CWaitDialog wait(host.desktop(), host.hwnd());
        wait.Open(CWaitDialog::animateRead, phone::IDS_WAIT_TITLE, u"file", phone::IDS_WAIT_COPYING_FROM_PHONE,
                  CWaitDialog::Display::now, CWaitDialog::ProgressBar::shown);
        return copy.CopyPhoneFileToLocal(phonePath, localPath, &wait);
    }
};

TEST_F(CopyToLocalTest, ThePcFileHoldsThePhonesBytesAndTheBarReachesTheirCount)
{
    const std::string data = pattern(300'000);
    putPhoneFile(u"nv/big.bin", data);
    // The leading slash and the trailing blank are there to be removed before the phone is called.
    EXPECT_EQ(copyWithDialog(u"/nv/big.bin ", u"C:\\out\\big.bin"), win::TRUE);
    EXPECT_EQ(pcFile("out/big.bin"), data);
    EXPECT_EQ(phoneCalls("ReadFile"), (std::vector<std::string>{"fs14.ReadFile(\"nv/big.bin\")"})); // normalised
    EXPECT_EQ(phoneCalls("GetFileInfo"), (std::vector<std::string>{"fs14.GetFileInfo(\"nv/big.bin\")"}));
    const std::vector<std::u16string> changes = shownOf(Shown::Kind::windowChanged);
    // front() and back() need a filled vector, hence the assertion. Only the first and last
    // changes are compared, as the steps between depend on how the bytes are portioned.
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes.front(), u"window 246 \"HARL KIV Explorer\": 268 range 0..300000");
    EXPECT_EQ(changes.back(), u"window 246 \"HARL KIV Explorer\": 268 position 300000");
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Read from phone succeeded."}));
    EXPECT_EQ(copy.lastStatusText(), u"Read from phone succeeded.");
    EXPECT_EQ(listing(drive.path() / "out"), "big.bin");
}

TEST_F(CopyToLocalTest, AnEmptyPhoneFileGivesAnEmptyPcFile)
{
    // The old content must go even though no byte arrives: an empty file is a success, not a
    // failed read.
    writePcFile("out/empty.bin", "old");
    EXPECT_EQ(copy.CopyPhoneFileToLocal(u"nv/empty.bin", u"C:\\out\\empty.bin", nullptr), win::TRUE);
    EXPECT_EQ(pcFile("out/empty.bin"), "");
    EXPECT_TRUE(phoneCalls("GetFileInfo").empty()); // no wait dialog, no size
    EXPECT_TRUE(host.scripted().shown().empty());
}

TEST_F(CopyToLocalTest, WhenTheCallCannotMoveToAWorkerItIsMadeHere)
{
    // When the file system pointer cannot be handed to the worker thread, the copy makes the call
    // on the thread it is on. The single ReadFile shows that nothing is read twice.
    com::failNextMarshal(com::E_FAIL);
    EXPECT_EQ(copyWithDialog(u"nv/data.bin", u"C:\\out\\data.bin"), win::TRUE);
    // The length is given because of the zero byte inside: 10 characters of text and 3 further
    // bytes make 13. Without it the string would end after "data bytes".
    EXPECT_EQ(pcFile("out/data.bin"), std::string("data bytes\0\x01\xff", 13));
    EXPECT_EQ(phoneCalls("ReadFile").size(), 1u);
}

TEST_F(CopyToLocalTest, AFailedReadShowsItsCodeAndTextAndLeavesThePcFileAlone)
{
    struct Case {
        std::uint32_t hresult;
        std::u16string codeAndText;
    };
    // The code shown is the low word less 0x2000: 0x206A is 8298, and 8298 - 8192 = 106. For
    // 0x80040005 the low word is only 5, so the text shows 65535.
    const Case cases[] = {
        {0x80042006u, u"(6) : Unknown Error"}, // 0x2000 + 6; the table has no text for 6
        {0x8004206Au, u"(106) : File Doesn't Exist"},
        {0x80042000u, u"(65535) : Unknown Error"}, // a low word of 0x2000 or less carries no code
        {0x80040005u, u"(65535) : Unknown Error"},
    };
    writePcFile("out/a.txt", "old");
    for (const Case& c : cases) {
        // The fault applies to a single call, so each pass meets its own code and not one left
        // from the pass before.
        host.phone.faults().add({"ReadFile", u"nv/a.txt", std::nullopt, 0, emulator::FaultRepeat::Once,
                                 static_cast<std::int32_t>(c.hresult)});
        host.scripted().answerMessageBox(ui::IDOK);
        // The debug messages are emptied for each pass, but the shown boxes pile up, which is why
        // only the last box is compared.
        host.debugMessages.clear();
        EXPECT_EQ(copyWithDialog(u"nv/a.txt", u"C:\\out\\a.txt"), win::FALSE);
        const std::u16string text =
            u"An error occurred while trying to read the file 'nv/a.txt' from the phone.\n\nError Code: " + c.codeAndText;
        EXPECT_EQ(shownOf(Shown::Kind::messageBox).back(), errorBox(text));
        EXPECT_EQ(host.debugMessages, (std::vector<std::string>{narrow(text)}));
        EXPECT_EQ(copy.lastStatusText(), text);
    }
    EXPECT_EQ(pcFile("out/a.txt"), "old");
    // A single name in the directory shows that none of the failed reads left a partial file
    // behind.
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt");
}

TEST_F(CopyToLocalTest, WithoutAFileSystemTheReadFailsAsAnAbsentPointer)
{
    // Both the size query and the read lack their pointer, yet only the read is reported. Its
    // E_POINTER is 0x80004003, and 0x4003 less 0x2000 is 0x2003, the 8195 in the text.
    host.fileSystem = nullptr;
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copyWithDialog(u"nv/a.txt", u"C:\\out\\a.txt"), win::FALSE); // the size query fails quietly
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{errorBox(u"An error occurred while trying to read the file 'nv/a.txt' from "
                                                    u"the phone.\n\nError Code: (8195) : Unknown Error")}));
}

TEST_F(CopyToLocalTest, AFailedSizeQueryOnlyLeavesTheBarStill)
{
    // The size serves only the bar, so losing it neither stops the copy nor opens a message box.
    host.phone.faults().add({"GetFileInfo", u"nv/a.txt"});
    EXPECT_EQ(copyWithDialog(u"nv/a.txt", u"C:\\out\\a.txt"), win::TRUE);
    EXPECT_EQ(pcFile("out/a.txt"), "alpha");
    EXPECT_TRUE(shownOf(Shown::Kind::messageBox).empty());
}

TEST_F(CopyToLocalTest, OutOfMemoryIsOnlyTraced)
{
    // One refused allocation ends the copy before the phone is read. No box is queued here, and
    // none may appear; the debug message is the only sign.
    com::failNextGlobalAllocations(1);
    EXPECT_EQ(copy.CopyPhoneFileToLocal(u"nv/a.txt", u"C:\\out\\a.txt", nullptr), win::FALSE);
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Unable to allocate memory from the heap."}));
    EXPECT_TRUE(host.scripted().shown().empty());
    EXPECT_TRUE(phoneCalls("ReadFile").empty());
    EXPECT_EQ(pcFile("out/a.txt"), std::nullopt);
}

// The file is made before the phone is asked anything, even the size the bar needs.
TEST_F(CopyToLocalTest, APcFileThatCannotBeMadeIsReportedBeforeAnyPhoneCall)
{
    std::filesystem::create_directories(drive.path() / "out" / "dir");
    // Both ways of calling matter, since with a dialog the size query would be the first thing to
    // reach the phone.
    for (const bool withDialog : {false, true}) {
        // Three ways for creation to fail: a missing parent directory, a drive that does not
        // exist, and a name already taken by a directory.
        for (const std::u16string path : {u"C:\\missing\\a.txt", u"Q:\\a.txt", u"C:\\out\\dir"}) {
            host.scripted().answerMessageBox(ui::IDOK);
            EXPECT_EQ(withDialog ? copyWithDialog(u"nv/a.txt", path) : copy.CopyPhoneFileToLocal(u"nv/a.txt", path, nullptr),
                      win::FALSE);
            EXPECT_EQ(shownOf(Shown::Kind::messageBox).back(), errorBox(u"Unable to create the local file " + path + u"."));
            EXPECT_EQ(host.debugMessages.back(), "Unable to create the local file " + narrow(path) + ".");
            EXPECT_EQ(host.phone.callLog().calls(), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(listing(drive.path() / "out"), "dir");
}

TEST_F(CopyToLocalTest, AStreamShortOfTheReportedCountIsReported)
{
    writePcFile("out/a.txt", "old");
    // The wrapper takes the current file system before the assignment replaces it, so the calls
    // still end at the emulator.
    host.fileSystem = com::make<OverstatingFileSystem>(host.fileSystem);
    host.scripted().answerMessageBox(ui::IDOK);
    EXPECT_EQ(copyWithDialog(u"nv/a.txt", u"C:\\out\\a.txt"), win::FALSE);
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{errorBox(u"Unable to read file stream obtained from the phone.")}));
    EXPECT_EQ(copy.lastStatusText(), u"Unable to read file stream obtained from the phone.");
    // The length is checked before the old file is replaced, so a short stream costs nothing on
    // the PC.
    EXPECT_EQ(pcFile("out/a.txt"), "old");
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt");
}

TEST_F(CopyToLocalTest, AFailedWriteLeavesTheOldFileAndNoPartOfTheNewOne)
{
    writePcFile("out/a.txt", "old");
    putPhoneFile(u"nv/big.bin", pattern(10'000));
    host.scripted().answerMessageBox(ui::IDOK);
    {
        // The limit binds the whole process, the test's own output included, so the block closes
        // before the checks. The old file was written before it began.
        FileSizeLimit limit(100);
        EXPECT_EQ(copy.CopyPhoneFileToLocal(u"nv/big.bin", u"C:\\out\\a.txt", nullptr), win::FALSE);
    }
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{errorBox(u"Unable to write to the local file C:\\out\\a.txt.")}));
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Unable to write to the local file C:\\out\\a.txt."}));
    EXPECT_EQ(pcFile("out/a.txt"), "old");
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt");
}

// The PC file fills as the phone delivers: when it cannot take more half way, the phone is stopped, the
// person is told of the PC file (not of the phone), the old file stays and no part of the new one is left.
TEST_F(CopyToLocalTest, AWriteFailingHalfWayStopsThePhoneAndKeepsTheOldFile)
{
    writePcFile("out/a.txt", "old");
    // Twice the limit set below, so many bytes are already on the disk when the write fails; the
    // 10'000 byte case fails at 100.
    putPhoneFile(u"nv/big.bin", pattern(3'000'000));
    host.scripted().answerMessageBox(ui::IDOK);
    {
        FileSizeLimit limit(1'500'000);
        EXPECT_EQ(copyWithDialog(u"nv/big.bin", u"C:\\out\\a.txt"), win::FALSE);
    }
    EXPECT_EQ(shownOf(Shown::Kind::messageBox),
              (std::vector<std::u16string>{errorBox(u"Unable to write to the local file C:\\out\\a.txt.")}));
    EXPECT_EQ(host.debugMessages, (std::vector<std::string>{"Unable to write to the local file C:\\out\\a.txt."}));
    EXPECT_EQ(copy.lastStatusText(), u"Unable to write to the local file C:\\out\\a.txt.");
    std::vector<std::string> reads;
    // The records are read directly because their text includes the result of the call, which
    // phoneCalls leaves out. The result is what shows that the read itself was broken off.
    for (const emulator::CallRecord& record : host.phone.callLog().records())
        if (record.method == "ReadFile")
            reads.push_back(record.text());
    EXPECT_EQ(reads, std::vector<std::string>{"fs14.ReadFile(\"nv/big.bin\") -> 0x8003001D"}); // stopped by the write fault
    EXPECT_EQ(pcFile("out/a.txt"), "old");
    EXPECT_EQ(listing(drive.path() / "out"), "a.txt");
}

} // namespace
} // namespace operations::copytest
