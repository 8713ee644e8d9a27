/*
 * Plays the PC side of drag and drop without a mouse or a file manager. The first part checks a
 * data object that offers a list of file paths, the second drops it on a window whose
 * ScriptedTarget logs each call, and the third receives virtual files from VirtualFilesSource. The
 * sources and targets here record what they are asked, so both the order of requests and the
 * result are compared. Ownership is watched throughout: media handed to the receiver must be
 * released by it, which the source can tell from its counters and kept streams.
 */
#include "platform/shell/DragDropPlayers.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/Implements.h"
#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"
#include "platform/shell/DropFiles.h"
#include "platform/shell/FileDescriptor.h"
#include "platform/ui/OleDataSource.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/DropTargetRegistry.h"
#include "shell/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using com::DROPEFFECT;
using com::DROPEFFECT_COPY;
using com::DROPEFFECT_LINK;
using com::DROPEFFECT_MOVE;
using com::DROPEFFECT_NONE;
using com::FORMATETC;
using com::HRESULT;
using com::STGMEDIUM;

// Cuts each character to one byte, which suits the plain ASCII names used here.
std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// An index of -1 asks for the data as a whole; 0 and above pick one file's contents.
FORMATETC request(com::CLIPFORMAT format, com::DWORD tymed, com::LONG index = -1)
{
    FORMATETC result;
    result.cfFormat = format;
    result.lindex = index;
    result.tymed = tymed;
    return result;
}

// --- The PC's file manager as a drag source ---

TEST(ShellDropDataTest, OffersTheDroppedFileListInABlock)
{
    const std::vector<std::u16string> paths{u"C:\\one.txt", u"C:\\dir"};
    const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(paths);
    ASSERT_NE(data, nullptr);
    const FORMATETC asked = request(win::CF_HDROP, com::TYMED_HGLOBAL);
    EXPECT_EQ(data->QueryGetData(&asked), com::S_OK);
    com::UniqueStgMedium first;
    com::UniqueStgMedium second;
    ASSERT_EQ(data->GetData(&asked, first.put()), com::S_OK);
    ASSERT_EQ(data->GetData(&asked, second.put()), com::S_OK);
    EXPECT_EQ(first->tymed, com::TYMED_HGLOBAL);
    EXPECT_NE(first->hGlobal, second->hGlobal); // each receiver frees its own
    EXPECT_EQ(shell::droppedFileNames(first->hGlobal), paths);
    EXPECT_EQ(shell::droppedFileNames(second->hGlobal), paths);

    struct Case {
        const char* what;
        FORMATETC asked;
        HRESULT result;
    };
    // Differs from the accepted request in the aspect alone, so the refusal can have no other
    // cause.
    FORMATETC icon = request(win::CF_HDROP, com::TYMED_HGLOBAL);
    icon.dwAspect = 4;
    // The medium types are bits, so a request may name several: the last row accepts a block or a
    // stream and is served because the block is among them. Its index of 3 makes no difference to
    // a file list.
    const Case cases[] = {
        {"in a stream", request(win::CF_HDROP, com::TYMED_ISTREAM), com::DV_E_TYMED},
        {"another format", request(0xC000, com::TYMED_HGLOBAL), com::DV_E_FORMATETC},
        {"another aspect", icon, com::DV_E_FORMATETC},
        {"any index", request(win::CF_HDROP, com::TYMED_HGLOBAL | com::TYMED_ISTREAM, 3), com::S_OK},
    };
    // QueryGetData must promise exactly what GetData then does, so both are held to the same
    // result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(data->QueryGetData(&c.asked), c.result);
        com::UniqueStgMedium medium;
        EXPECT_EQ(data->GetData(&c.asked, medium.put()), c.result);
    }
    // The list needs a global block, and when that cannot be allocated the maker returns null
    // instead of an object without data.
    com::failNextGlobalAllocations(1);
    EXPECT_EQ(shell::makeShellDropData(paths), nullptr);
}

// --- The pointer dropping on a window ---

// A window's target that logs each call with what GetKeyState says of Ctrl, and answers as scripted.
class ScriptedTarget : public com::Implements<com::IDropTarget> {
public:
    // One line per call, in the order received, with the arguments as they arrived.
    std::vector<std::string> calls;
    HRESULT enterResult = com::S_OK;
    // The three effects below are what each call writes back in place of the allowed effects it
    // was given.
    DROPEFFECT enterEffect = DROPEFFECT_COPY;
    DROPEFFECT overEffect = DROPEFFECT_COPY;
    DROPEFFECT dropEffect = DROPEFFECT_COPY;

    HRESULT DragEnter(com::IDataObject* data, com::DWORD keyState, com::POINTL point, com::DWORD* effect) override
    {
        EXPECT_NE(data, nullptr);
        // Must come before the effect is overwritten, because on entry it holds what the source
        // allows.
        log("enter", keyState, point, *effect);
        *effect = enterEffect;
        return enterResult;
    }
    HRESULT DragOver(com::DWORD keyState, com::POINTL point, com::DWORD* effect) override
    {
        log("over", keyState, point, *effect);
        *effect = overEffect;
        return com::S_OK;
    }
    HRESULT DragLeave() override
    {
        calls.push_back("leave");
        return com::S_OK;
    }
    HRESULT Drop(com::IDataObject* data, com::DWORD keyState, com::POINTL point, com::DWORD* effect) override
    {
        EXPECT_NE(data, nullptr);
        log("drop", keyState, point, *effect);
        *effect = dropEffect;
        return com::S_OK;
    }

private:
    void log(const char* what, com::DWORD keyState, com::POINTL point, DROPEFFECT allowed)
    {
        // GetKeyState reports a pressed key in the sign bit, so a negative value means Ctrl is
        // down at the moment of the call.
        const bool control = win::GetKeyState(static_cast<int>(win::VK_CONTROL)) < 0;
        calls.push_back(std::string(what) + " keys " + std::to_string(keyState) + " at " + std::to_string(point.x) +
                        "," + std::to_string(point.y) + " allowing " + std::to_string(allowed) +
                        (control ? " ctrl" : ""));
    }
};

// Registers a fresh target for the window handle before each test and revokes it afterwards, since
// the registry is shared by the tests and refuses a second target for the same handle.
class DropOnWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(win::RegisterDragDrop(window_, target_.get()), com::S_OK); }
    void TearDown() override { (void)win::RevokeDragDrop(window_); }

    // Plays one whole drag at a fixed point. Copy and move are allowed by default, which the log
    // shows as 3, from 1 and 2.
    DROPEFFECT play(com::DWORD keyState, DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE)
    {
        return shell::dropOnWindow(window_, *data_, keyState, {7, 9}, allowed);
    }

    // The registry keys on the handle only.
    const win::HWND window_ = reinterpret_cast<win::HWND>(0x7E580001);
    const com::ComPtr<ScriptedTarget> target_ = com::make<ScriptedTarget>();
    const com::ComPtr<com::IDataObject> data_ = shell::makeShellDropData({u"C:\\a"});
};

TEST_F(DropOnWindowTest, EnterOverAndDropWithCtrlHeldWhileItPlays)
{
    // Link is not allowed but move is, so one allowed effect remains and the drop goes ahead.
    target_->overEffect = DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target_->dropEffect = DROPEFFECT_MOVE;
    EXPECT_EQ(play(com::MK_LBUTTON | com::MK_CONTROL), DROPEFFECT_MOVE);
    // Keys 9 is the left button, 1, plus Ctrl, 8. The trailing "ctrl" comes from GetKeyState, so
    // code that reads the keyboard instead of the argument sees the same state.
    EXPECT_EQ(target_->calls, (std::vector<std::string>{
                                  "enter keys 9 at 7,9 allowing 3 ctrl",
                                  "over keys 9 at 7,9 allowing 3 ctrl",
                                  "drop keys 9 at 7,9 allowing 3 ctrl",
                              }));
    // The key is let go once the play is over, so it cannot leak into later tests.
    EXPECT_GE(win::GetKeyState(static_cast<int>(win::VK_CONTROL)), 0);
}

TEST_F(DropOnWindowTest, WithoutCtrlInTheKeyStateCtrlIsUp)
{
    EXPECT_EQ(play(com::MK_LBUTTON), DROPEFFECT_COPY);
    EXPECT_EQ(target_->calls.back(), "drop keys 1 at 7,9 allowing 3");
}

TEST_F(DropOnWindowTest, WhenOverChoosesNothingTheDragLeaves)
{
    // Link is not allowed: nothing that is allowed was chosen.
    target_->overEffect = DROPEFFECT_LINK;
    EXPECT_EQ(play(0), DROPEFFECT_NONE);
    // Enter, over and leave: no drop was sent.
    EXPECT_EQ(target_->calls.size(), 3u);
    EXPECT_EQ(target_->calls.back(), "leave");
}

TEST_F(DropOnWindowTest, TheEffectIsWhatTheDropChoseAndTheSourceAllows)
{
    // The drop is delivered this time, but its answer of none is what the source gets.
    target_->dropEffect = DROPEFFECT_NONE; // not accepted
    EXPECT_EQ(play(0), DROPEFFECT_NONE);
    // Copy and link make 5; only copy, 1, is allowed, so the link bit is masked away from the
    // result.
    target_->dropEffect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    EXPECT_EQ(play(0, DROPEFFECT_COPY), DROPEFFECT_COPY);
}

TEST_F(DropOnWindowTest, ATargetThatFailsToEnterHearsNothingMore)
{
    target_->enterResult = com::E_FAIL;
    EXPECT_EQ(play(0), DROPEFFECT_NONE);
    // The failed enter is the one call: neither over nor leave follows, as the target never took
    // part in the drag.
    EXPECT_EQ(target_->calls.size(), 1u);
}

TEST_F(DropOnWindowTest, AWindowWithoutATargetTakesNothing)
{
    // Another handle, for which no target is registered. The registered target must not hear of it
    // either.
    EXPECT_EQ(shell::dropOnWindow(reinterpret_cast<win::HWND>(0x7E580002), *data_, 0, {}, DROPEFFECT_COPY),
              DROPEFFECT_NONE);
    EXPECT_TRUE(target_->calls.empty());
}

// --- The PC's file manager receiving virtual files ---

struct VirtualFile {
    std::u16string name;
    // The upper 32 bits of the size in the descriptor. It lets a test announce a file of over 4 GB
    // while its contents stay a few bytes long.
    shell::DWORD sizeHigh = 0;
    std::string contents;
    std::uint64_t streamPosition = 0; // where the stream is handed over
};

// Frees a block handed out for reading when the receiver releases the medium, and counts that.
class BlockRelease : public com::Implements<com::IUnknown> {
public:
    // Takes over the block and frees it when the last reference goes. The counter is held by
    // reference, so the source that owns it must outlive each medium it handed out.
    BlockRelease(com::HGLOBAL block, int& released) : block_(block), released_(released) {}
    ~BlockRelease() override
    {
        com::GlobalFree(block_);
        ++released_;
    }

private:
    com::HGLOBAL block_;
    int& released_;
};

// A source of virtual files, as a drag from a phone offers them. It logs each request and follows
// everything it hands out, so a test sees what the receiver released.
class VirtualFilesSource : public ui::COleDataSource {
public:
    // Tests fill the files and the switches below before the receiver runs, as they are read only
    // when data is requested.
    std::vector<VirtualFile> files;
    std::vector<std::string> requests;
    int blocksHandedOut = 0;
    int blocksReleased = 0;
    // A second reference to each stream handed out, which keeps the stream alive for counting
    // after the receiver is done.
    std::vector<com::ComPtr<com::IStream>> streams;
    bool failDescriptor = false;
    // The index of the file whose contents are refused; -1 refuses none.
    int failContentsOf = -1;
    com::DWORD countShown = 0; // the count written into the descriptor, when not the number of files

    // Offers the formats without any data, which is made in OnRenderData when a receiver asks. The
    // descriptor and the preferred effect come in blocks, the contents in streams.
    VirtualFilesSource()
    {
        for (const com::CLIPFORMAT format : {descriptorFormat, preferredFormat}) {
            const FORMATETC offer = request(format, com::TYMED_HGLOBAL);
            DelayRenderData(format, &offer);
        }
        // Offered once with index -1, yet requests for each file's index reach OnRenderData, which
        // uses the index to find the file.
        const FORMATETC contents = request(contentsFormat, com::TYMED_ISTREAM);
        DelayRenderData(contentsFormat, &contents);
    }

    bool OnRenderData(const FORMATETC* asked, STGMEDIUM* medium) override
    {
        // Logged before anything can fail, so refused requests are in the list too. The parts are
        // the format's name, the index and the medium type.
        requests.push_back(narrow(win::clipboardFormatName(asked->cfFormat)) + " " + std::to_string(asked->lindex) +
                           " " + std::to_string(asked->tymed));
        if (asked->cfFormat == descriptorFormat)
            return renderDescriptor(*medium);
        if (asked->cfFormat == contentsFormat)
            return renderContents(asked->lindex, *medium);
        // Neither of the two formats above, so this is the preferred effect, the one other format
        // offered: a single DWORD in a block.
        handOut(*medium, sizeof(com::DWORD));
        const com::DWORD effect = DROPEFFECT_COPY;
        std::memcpy(com::LockedBlock(medium->hGlobal).bytes(), &effect, sizeof effect);
        return true;
    }

    // These ids are assigned by name at run time, and registering a name again gives the same id.
    // That is how source and receiver agree on them without sharing a constant.
    static inline const com::CLIPFORMAT descriptorFormat =
        static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"FileGroupDescriptorW"));
    static inline const com::CLIPFORMAT contentsFormat =
        static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"FileContents"));
    static inline const com::CLIPFORMAT preferredFormat =
        static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"Preferred DropEffect"));

private:
    // Allocates a block and makes a BlockRelease its owner. With pUnkForRelease set, releasing the
    // medium calls Release on that object instead of freeing the handle directly, so each release
    // can be counted. Detaching passes the sole reference to the medium.
    void handOut(STGMEDIUM& medium, std::size_t size)
    {
        medium.tymed = com::TYMED_HGLOBAL;
        medium.hGlobal = com::GlobalAlloc(com::GHND, size);
        medium.pUnkForRelease = com::make<BlockRelease>(medium.hGlobal, blocksReleased).detach();
        ++blocksHandedOut;
    }

    bool renderDescriptor(STGMEDIUM& medium)
    {
        // Leaves a description in the thread's error information before refusing, because a plain
        // false could not tell the receiver why.
        if (failDescriptor) {
            com::ComPtr<com::ICreateErrorInfo> created;
            EXPECT_EQ(com::CreateErrorInfo(created.put()), com::S_OK);
            EXPECT_EQ(created->SetDescription(u"Unable to get stat on KIV File stream /a.txt"), com::S_OK);
            EXPECT_EQ(com::SetErrorInfo(0, created.as<com::IErrorInfo>().get()), com::S_OK);
            return false;
        }
        // The size for n files is also the offset of descriptor n, which the loop uses to place
        // each one after the count and those before it.
        handOut(medium, shell::fileGroupDescriptorSize(files.size()));
        const com::LockedBlock locked(medium.hGlobal);
        // A test may claim more files than the block has room for: with countShown 2 and one file,
        // the second descriptor would lie beyond the data.
        const com::DWORD count = countShown ? countShown : static_cast<com::DWORD>(files.size());
        std::memcpy(locked.bytes(), &count, sizeof count);
        for (std::size_t i = 0; i < files.size(); ++i) {
            shell::FILEDESCRIPTORW descriptor{};
            descriptor.dwFlags = shell::FD_ATTRIBUTES | shell::FD_FILESIZE | shell::FD_CREATETIME;
            descriptor.dwFileAttributes = shell::FILE_ATTRIBUTE_NORMAL;
            // The low part depends on the index, so descriptors mixed up by the receiver would
            // show: file 0 gets 10 and file 1 gets 11.
            descriptor.ftCreationTime = {static_cast<com::DWORD>(i + 10), 1};
            descriptor.nFileSizeHigh = files[i].sizeHigh;
            descriptor.nFileSizeLow = static_cast<com::DWORD>(files[i].contents.size());
            // No terminator is copied; the descriptor was zeroed above, so the name ends in a
            // null.
            std::copy(files[i].name.begin(), files[i].name.end(), descriptor.cFileName);
            std::memcpy(locked.bytes() + shell::fileGroupDescriptorSize(i), &descriptor, sizeof descriptor);
        }
        return true;
    }

    bool renderContents(com::LONG index, STGMEDIUM& medium)
    {
        // The negative check comes first, so that the cast sees only indexes that keep their
        // value.
        if (index < 0 || static_cast<std::size_t>(index) >= files.size() || index == failContentsOf)
            return false;
        const VirtualFile& file = files[static_cast<std::size_t>(index)];
        com::ComPtr<com::IStream> stream;
        // Given no block, the stream allocates its own; the 1 makes it free that block with its
        // last reference.
        EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
        com::ULONG written = 0;
        EXPECT_EQ(stream->Write(file.contents.data(), static_cast<com::ULONG>(file.contents.size()), &written),
                  com::S_OK);
        // Writing leaves the position at the end, so it is set explicitly. With "written" and
        // position 3, the receiver reads "tten".
        EXPECT_EQ(stream->Seek(com::LARGE_INTEGER{static_cast<std::int64_t>(file.streamPosition)},
                               com::STREAM_SEEK_SET, nullptr),
                  com::S_OK);
        // The kept copy adds a reference, and the local one is then detached into the medium. Once
        // the receiver releases the medium, the kept one should be the last.
        streams.push_back(stream);
        medium.tymed = com::TYMED_ISTREAM;
        medium.pstm = stream.detach();
        return true;
    }
};

std::string contentsOf(const shell::ReceivedVirtualFile& file)
{
    return std::string(file.contents.begin(), file.contents.end());
}

class ReceiveVirtualFilesTest : public ::testing::Test {
protected:
    // The folder the tests pass as C:\out, which is read back through the scratch folder. It
    // exists beforehand, so the receiver has only files to create.
    void SetUp() override { std::filesystem::create_directory(scratch_.root() / "out"); }

    // Every block handed out was freed and every stream released by the receiver.
    void expectAllReleased() const
    {
        EXPECT_EQ(source_.blocksReleased, source_.blocksHandedOut);
        for (const com::ComPtr<com::IStream>& stream : source_.streams) {
            // AddRef returns the new count, so 2 means the source's own reference and this one. A
            // receiver still holding the stream would make it 3.
            EXPECT_EQ(stream->AddRef(), 2u);
            stream->Release();
        }
    }

    shell::test::ScratchFolder scratch_{"receive-virtual-files-test"};
    VirtualFilesSource source_;
};

TEST_F(ReceiveVirtualFilesTest, DescriptorsThenEachFilesContentsThenThePreferredEffect)
{
    // The second file sets the upper size word to 1, so the announced size and the bytes delivered
    // differ on purpose.
    source_.files = {{u"a.txt", 0, "alpha", 0}, {u"big.bin", 1, "beta", 0}};
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject(), u"C:\\out");
    EXPECT_EQ(source_.requests, (std::vector<std::string>{
                                    "FileGroupDescriptorW -1 1",
                                    "FileContents 0 4", // one request per file, by its index, in a stream
                                    "FileContents 1 4",
                                    "Preferred DropEffect -1 1",
                                }));
    EXPECT_EQ(received.descriptorResult, com::S_OK);
    EXPECT_EQ(received.descriptorError, u"");
    EXPECT_EQ(received.preferredEffectResult, com::S_OK);
    EXPECT_EQ(received.preferredEffect, DROPEFFECT_COPY);
    ASSERT_EQ(received.files.size(), 2u);
    const shell::ReceivedVirtualFile& big = received.files[1];
    EXPECT_EQ(big.name, u"big.bin");
    EXPECT_EQ(big.flags, shell::FD_ATTRIBUTES | shell::FD_FILESIZE | shell::FD_CREATETIME);
    EXPECT_EQ(big.attributes, shell::FILE_ATTRIBUTE_NORMAL);
    // The high word 1 stands for 4294967296, and the low word is the 4 bytes of "beta".
    EXPECT_EQ(big.size, (std::uint64_t{1} << 32) + 4);
    EXPECT_EQ(big.creationTime.dwLowDateTime, 11u);
    EXPECT_EQ(big.creationTime.dwHighDateTime, 1u);
    EXPECT_EQ(big.contentsResult, com::S_OK);
    EXPECT_EQ(contentsOf(received.files[0]), "alpha");
    EXPECT_EQ(contentsOf(big), "beta");
    EXPECT_TRUE(received.files[0].written);
    EXPECT_TRUE(big.written);
    EXPECT_EQ(scratch_.read("out/a.txt"), "alpha");
    EXPECT_EQ(scratch_.read("out/big.bin"), "beta");
    // The descriptor and the preferred effect; the two files' contents came as streams.
    EXPECT_EQ(source_.blocksHandedOut, 2);
    EXPECT_EQ(source_.streams.size(), 2u);
    expectAllReleased();
}

TEST_F(ReceiveVirtualFilesTest, AStreamIsReadFromWhereItIsHandedOver)
{
    // A source that forgot to rewind its stream hands over nothing but the tail, or nothing at all.
    source_.files = {{u"at-end", 0, "written", 7}, {u"in-between", 0, "written", 3}};
    // The positions are 7, the full length of "written", and 3. No folder is passed, so the
    // contents are kept in memory only.
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject());
    ASSERT_EQ(received.files.size(), 2u);
    EXPECT_EQ(received.files[0].contentsResult, com::S_OK);
    // Reading at the end of a stream succeeds with no bytes, so the result is S_OK and the file is
    // simply empty.
    EXPECT_EQ(contentsOf(received.files[0]), "");
    EXPECT_EQ(contentsOf(received.files[1]), "tten");
    EXPECT_FALSE(received.files[0].written); // no folder given
    EXPECT_EQ(scratch_.listing(), "out");
    expectAllReleased();
}

TEST_F(ReceiveVirtualFilesTest, AFailedDescriptorCarriesItsDescriptionAndNothingIsCopied)
{
    source_.files = {{u"a.txt", 0, "alpha", 0}};
    source_.failDescriptor = true;
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject(), u"C:\\out");
    // The refusal in OnRenderData reaches the receiver as this code; the reason travels
    // separately, as the description.
    EXPECT_EQ(received.descriptorResult, com::DV_E_FORMATETC);
    EXPECT_EQ(received.descriptorError, u"Unable to get stat on KIV File stream /a.txt");
    EXPECT_TRUE(received.files.empty());
    // No contents are requested without descriptors, but the preferred effect still is.
    EXPECT_EQ(source_.requests,
              (std::vector<std::string>{"FileGroupDescriptorW -1 1", "Preferred DropEffect -1 1"}));
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.root() / "out"));
    expectAllReleased();
}

TEST_F(ReceiveVirtualFilesTest, ErrorInformationLeftFromEarlierIsNotTakenForTheDescriptors)
{
    // Puts an unrelated description into the thread's error information, as an earlier failed call
    // might have left it.
    com::ComPtr<com::ICreateErrorInfo> stale;
    ASSERT_EQ(com::CreateErrorInfo(stale.put()), com::S_OK);
    ASSERT_EQ(stale->SetDescription(u"stale"), com::S_OK);
    ASSERT_EQ(com::SetErrorInfo(0, stale.as<com::IErrorInfo>().get()), com::S_OK);
    // Offers no format, so it refuses without setting error information. The empty descriptorError
    // below shows that the stale text was dropped before the request.
    ui::COleDataSource empty;
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*empty.GetDataObject());
    EXPECT_EQ(received.descriptorResult, com::DV_E_FORMATETC);
    EXPECT_EQ(received.descriptorError, u"");
    EXPECT_EQ(received.preferredEffectResult, com::DV_E_FORMATETC);
}

TEST_F(ReceiveVirtualFilesTest, AFileWhoseContentsFailedIsNotWritten)
{
    source_.files = {{u"good", 0, "g", 0}, {u"bad", 0, "b", 0}};
    // The second file, index 1. The failure must not stop the first from being written, nor leave
    // an empty file behind for the second.
    source_.failContentsOf = 1;
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject(), u"C:\\out");
    ASSERT_EQ(received.files.size(), 2u);
    EXPECT_EQ(received.files[1].contentsResult, com::DV_E_FORMATETC);
    EXPECT_FALSE(received.files[1].written);
    EXPECT_TRUE(received.files[0].written);
    EXPECT_EQ(scratch_.listing(), "out");
    EXPECT_EQ(scratch_.read("out/good"), "g");
    EXPECT_FALSE(std::filesystem::exists(scratch_.root() / "out" / "bad"));
}

TEST_F(ReceiveVirtualFilesTest, OnlyPlainNewNamesAreWrittenAndOnlyInsideTheFolder)
{
    // Already in the folder under a name that is also offered, to show that existing files are not
    // overwritten.
    scratch_.write("out/exists", "old");
    // All but the last are refused: the two dot names, both kinds of separator, the name already
    // taken and the empty name. "a..b" has dots too, but inside a plain name, where they lead
    // nowhere.
    source_.files = {{u"..", 0, "x", 0},       {u".", 0, "x", 0},         {u"..\\up", 0, "x", 0},
                     {u"sub/down", 0, "x", 0}, {u"exists", 0, "new", 0},  {u"", 0, "x", 0},
                     {u"a..b", 0, "fine", 0}};
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject(), u"C:\\out");
    ASSERT_EQ(received.files.size(), 7u);
    // Stops before the last file, the one that is written.
    for (std::size_t i = 0; i + 1 < received.files.size(); ++i) {
        SCOPED_TRACE(narrow(received.files[i].name));
        // A refused name prevents just the writing: the contents are still fetched.
        EXPECT_EQ(received.files[i].contentsResult, com::S_OK);
        EXPECT_FALSE(received.files[i].written);
    }
    EXPECT_TRUE(received.files.back().written);
    EXPECT_EQ(scratch_.listing(), "out");
    EXPECT_EQ(scratch_.read("out/exists"), "old");
    EXPECT_EQ(scratch_.read("out/a..b"), "fine");
    // The old "exists" and the new "a..b", and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.root() / "out"), {}), 2);
}

TEST_F(ReceiveVirtualFilesTest, ADescriptorBlockShorterThanItsCountIsRefused)
{
    source_.files = {{u"a", 0, "a", 0}};
    // The block has room for one descriptor but announces two, so the count must be checked
    // against the block's size before reading.
    source_.countShown = 2;
    const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(*source_.GetDataObject());
    EXPECT_EQ(received.descriptorResult, com::E_UNEXPECTED);
    EXPECT_TRUE(received.files.empty());
    // Refusing the block does not excuse the receiver from releasing it.
    expectAllReleased();
}

} // namespace
