/*
 * Starts drags from a filled list view and checks what a drop target can read from the data object
 * and what is left in the drag source. A test selects rows, queues the drop target's answer and
 * then calls startListDrag; the answer runs while the drag is in progress, so it copies its
 * findings into locals that are checked afterwards. The list rows come from a directory built by
 * hand, while file contents and dates come from the fixture's emulated phone through the drag
 * source. Queued answers and drags have to match one for one.
 */
#include "DragSourceFixture.h"

#include "dragdrop/StartListDrag.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OleDataObject.h"
#include "platform/win/Window.h"
#include "text/Utf8.h"
#include "views/DirContents.h"
#include "views/ExplorerServices.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <initializer_list>

namespace dragdrop::test {
namespace {

using Names = std::vector<std::u16string>;

// The scripted desktop, noting where each drag may begin.
class DragDesktop final : public desktop::ScriptedDesktop {
public:
    using ScriptedDesktop::ScriptedDesktop;

    // A null rectangle is noted as an empty optional, so startRects has one entry for each drag
    // either way. The rectangle is copied because the tests look at it after the drag, when the
    // pointer may no longer be valid.
    com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) override
    {
        startRects.push_back(startRect ? std::optional<ui::RECT>(*startRect) : std::nullopt);
        return ScriptedDesktop::doDragDrop(data, allowed, startRect);
    }

    std::vector<std::optional<ui::RECT>> startRects;
};

// The views under a window of their own, as the control holds them.
class ViewsHost final : public win::Window, public views::ExplorerServices {
public:
    // The views receive the host as their services while it is still being built. The desktop and
    // the records are declared before them, so both already exist at that point.
    ViewsHost() : tree_(*this), list_(*this)
    {
        // The host window comes first because both child views take its handle as their parent.
        create();
        tree_.create(hwnd(), views::kTreeControlId);
        list_.create(hwnd(), views::kListControlId);
        list_.MoveWindow(200, 0, 400, 400);
        list_.setupColumns(false);
    }
    // A destructor's body runs before the members go, so the rows are cleared while the list, the
    // records and the desktop still exist.
    ~ViewsHost() override { list_.clearRows(); }

    // The services hand out no phone interface. The phone is reached through the drag source
    // alone, which has its interfaces from the fixture.
    com::ComPtr<phone::IPhoneDevice> phoneDevice() const override { return {}; }
    com::ComPtr<phone::IPhoneFileSystem> currentFileSystem() const override { return {}; }
    com::ComPtr<phone::IPhoneFileSystem2> currentExtendedFileSystem() const override { return {}; }
    com::ComPtr<phone::IPhoneFileUtility> currentUtility() const override { return {}; }
    com::LONG optionMask() const override { return 0; }
    bool writeAllowed(bool) override { return true; }
    void raiseDebugMessage(const std::u16string&) override {}
    desktop::Desktop& desktop() override { return desk; }
    views::DirectoryRecords& records() override { return records_; }
    views::CKIVTreeCtrl& tree() override { return tree_; }
    views::CKIVListCtrl& list() override { return list_; }

    // A failure reported by the script becomes a failure of the running test. The member stands
    // before the views so that it is destroyed after them.
    DragDesktop desk{[](const std::u16string& failure) { ADD_FAILURE() << Lang::Platform::toUtf8(failure); }};

private:
    views::DirectoryRecords records_;
    views::CKIVTreeCtrl tree_;
    views::CKIVListCtrl list_;
};

// What a drop target found in the private format.
struct PrivateData {
    std::vector<std::uint8_t> block;
    Names names;
};

// Reads one block twice, as raw bytes and as a list of names. The caller owns the block that
// GetGlobalData returns, so it is freed here, after both results have been copied out of it.
PrivateData privateDataOf(com::IDataObject& data)
{
    const ui::COleDataObject view(&data);
    const com::HGLOBAL block = view.GetGlobalData(formatNamed(u"KIVExpFile"));
    PrivateData found{blockBytes(block), shell::droppedFileNames(block)};
    com::GlobalFree(block);
    return found;
}

// The directory dir listed with a file of each kind; the files a.txt and b.bin are on the phone.
class StartListDragTest : public DragSourceFixture {
protected:
    // The rows are appended in the order in which the tests expect the dragged paths. The record's
    // path, with "dir/" in front of the name, is what a drag offers, not the name shown in the
    // row.
    StartListDragTest()
    {
        using views::CDirItem;
        const phone::PhoneFileAttributes attributes;
        for (const auto& [type, name] : std::initializer_list<std::pair<std::uint32_t, std::u16string>>{
                 {views::kFile, u"a.txt"}, {views::kDirectory, u"sub"}, {views::kLink, u"tolink"},
                 {views::kItemFile, u"item.dat"}, {views::kFile, u"b.bin"}, {views::kFile, u"semi;colon.txt"}})
            directory.append(std::make_unique<CDirItem>(type, name, u"dir/" + name, attributes, 0, 5));
        list().populate(directory);
    }

    // Each press queues one answer and a drag uses it up, so a count other than zero shows a press
    // that returned without dragging.
    ~StartListDragTest() override { EXPECT_EQ(host.desk.pendingAnswers(), 0u) << "a drag that never started"; }

    views::CKIVListCtrl& list() { return host.list(); }

    // An unknown name is recorded as a failure but does not end the test; the caller goes on with
    // -1.
    int rowOf(std::u16string_view name)
    {
        for (int row = 0; row < list().GetItemCount(); ++row) {
            if (list().recordAt(row)->name == name)
                return row;
        }
        ADD_FAILURE() << "no row " << Lang::Platform::toUtf8(name);
        return -1;
    }

    void select(std::initializer_list<std::u16string_view> names)
    {
        // Row -1 addresses all rows at once, so the previous selection is gone before the named
        // rows are added.
        list().SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (std::u16string_view name : names)
            list().SetItemState(rowOf(name), ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }

    // Presses `name`; the drop target plays `answer`.
    void press(std::u16string_view name, desktop::ScriptedDesktop::DragDropAnswer answer, CDragEx* source)
    {
        // The answer must be queued before the call, since the desktop plays it while
        // startListDrag is still running.
        host.desk.answerDragDrop(std::move(answer));
        startListDrag(list(), rowOf(name), source, formatNamed(u"KIVExpFile"), host.desk);
    }

    Names dragSourceFiles() const
    {
        Names paths;
        for (const CFileEntry& file : drag.files())
            paths.push_back(file.path().str());
        return paths;
    }

    ViewsHost host;
    views::CDirContents directory{u"dir", nullptr};
};

// The type of the pressed row decides what goes along. Pressing b.bin with all six rows selected
// drags three paths, because sub, tolink and item.dat are not plain files; pressing item.dat takes
// the other kinds too. A pressed row outside the selection is added to it: a.txt pressed with sub
// and b.bin selected gives dir/a.txt and dir/b.bin, in row order.
TEST_F(StartListDragTest, APressOnAFileDragsTheSelectedFilesAndOnAnItemFileEverySelectedRow)
{
    struct Case {
        const char* name;
        std::u16string_view pressed;
        std::initializer_list<std::u16string_view> selected;
        Names expected;
    };
    const Case cases[] = {
        {"a file", u"b.bin", {u"a.txt", u"sub", u"tolink", u"item.dat", u"b.bin", u"semi;colon.txt"},
            {u"dir/a.txt", u"dir/b.bin", u"dir/semi;colon.txt"}},
        {"an item file", u"item.dat", {u"a.txt", u"sub", u"tolink", u"item.dat", u"b.bin"},
            {u"dir/a.txt", u"dir/sub", u"dir/tolink", u"dir/item.dat", u"dir/b.bin"}},
        {"a file outside the selection joins it", u"a.txt", {u"sub", u"b.bin"}, {u"dir/a.txt", u"dir/b.bin"}},
        {"an item file outside the selection joins it", u"item.dat", {u"sub"}, {u"dir/sub", u"dir/item.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stale entry that must not turn up in the result: the drag source has to be emptied
        // before the new paths go in.
        drag.AddFile(u"dir/left over from the last drag");
        select(c.selected);
        std::optional<PrivateData> dropped;
        press(c.pressed, [&](com::IDataObject& data, com::DROPEFFECT allowed) {
            EXPECT_EQ(allowed, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE);
            dropped = privateDataOf(data);
            return com::DROPEFFECT_MOVE;
        }, &drag);
        // The optional stays empty if the answer never ran, and reading it below would then be
        // undefined.
        ASSERT_TRUE(dropped);
        EXPECT_EQ(dropped->names, c.expected);
        // The private format and the drag source must hold the same paths in the same order.
        EXPECT_EQ(dragSourceFiles(), c.expected);
        EXPECT_EQ(list().GetItemState(rowOf(c.pressed), ui::LVIS_SELECTED), ui::LVIS_SELECTED);
    }
}

TEST_F(StartListDragTest, ThePrivateFormatIsADroppedFileListOfThePhonePaths)
{
    select({u"a.txt", u"semi;colon.txt"});
    std::optional<PrivateData> dropped;
    press(u"a.txt", [&](com::IDataObject& data, com::DROPEFFECT) {
        dropped = privateDataOf(data);
        return com::DROPEFFECT_COPY;
    }, &drag);
    ASSERT_TRUE(dropped);
    // Each path and its NUL, then one more NUL: a ";" inside a path is kept.
    const std::u16string names = std::u16string(u"dir/a.txt") + u'\0' + u"dir/semi;colon.txt" + u'\0' + u'\0';
    // The DROPFILES header: the names start at offset 20, the point and the non-client flag are
    // zero, and the final 1 says that the names are wide. The names take 10 + 19 + 1 = 30 units,
    // or 60 bytes, so the whole block is 80 bytes with no padding allowed.
    std::vector<std::uint8_t> expected{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // Each UTF-16 unit is stored low byte first, so the "d" of "dir" becomes 0x64, 0x00.
    for (const char16_t unit : names) {
        expected.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        expected.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    EXPECT_EQ(dropped->block, expected);
}

// The start rectangle handed to the desktop must be the pressed row's own bounds. Nothing moves
// the list in between, so they can still be measured after the drag.
TEST_F(StartListDragTest, TheDragBeginsOnceThePointerLeavesThePressedRow)
{
    select({u"b.bin"});
    press(u"b.bin", [](com::IDataObject&, com::DROPEFFECT) { return com::DROPEFFECT_NONE; }, &drag);
    ui::RECT bounds;
    ASSERT_TRUE(list().GetItemRect(rowOf(u"b.bin"), &bounds));
    ASSERT_EQ(host.desk.startRects.size(), 1u);
    // Comparing the optional with a rectangle also fails if no rectangle was passed.
    EXPECT_EQ(host.desk.startRects[0], bounds);
}

// The decision not to drag has to come before any change: neither the files of the last drag nor
// the selection may be touched, and the pressed row must not join the selection.
TEST_F(StartListDragTest, APressOnADirectoryOrALinkStartsNoDrag)
{
    drag.AddFile(u"dir/a.txt");
    for (std::u16string_view name : {u"sub", u"tolink"}) {
        select({u"a.txt"});
        // No drag answer is queued: a drag would be an unexpected interaction.
        startListDrag(list(), rowOf(name), &drag, formatNamed(u"KIVExpFile"), host.desk);
        EXPECT_EQ(dragSourceFiles(), Names{u"dir/a.txt"}) << "the last drag's files stay";
        EXPECT_EQ(list().GetSelectedCount(), 1u);
    }
    EXPECT_TRUE(host.desk.startRects.empty());
}

// A null drag source takes away the virtual files but not the private format. The descriptor
// format must then be refused when queried, so that a target does not expect contents nobody can
// supply.
TEST_F(StartListDragTest, WithoutADragSourceOnlyThePhonePathsAreOffered)
{
    select({u"a.txt"});
    std::optional<PrivateData> dropped;
    press(u"a.txt", [&](com::IDataObject& data, com::DROPEFFECT) {
        dropped = privateDataOf(data);
        const com::FORMATETC descriptorRequest = request(u"FileGroupDescriptorW", com::TYMED_HGLOBAL);
        EXPECT_EQ(data.QueryGetData(&descriptorRequest), com::DV_E_FORMATETC);
        return com::DROPEFFECT_COPY;
    }, nullptr);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->names, Names{u"dir/a.txt"});
}

// The two ways differ only in the creation time expected for a.txt. Through the utility it is the
// phone's epoch itself, 315,982,800 seconds from 1970 in this zone; through the file system it is
// 86,400 seconds later, the date the fixture gave the file.
TEST_F(StartListDragTest, TheShellReceivesTheDraggedFilesBothWays)
{
    struct Case {
        const char* name;
        bool utility;
        std::uint64_t createdA;
    };
    const Case cases[] = {
        // Each file's contents cross a worker, which waits a second first.
        {"through the utility", true, fileTimeOfUnix(kPhoneEpochInZone)},
        {"through the file system", false, fileTimeOfUnix(kPhoneEpochInZone + kDateOfA)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useUtility(c.utility);
        select({u"a.txt", u"b.bin"});
        shell::ReceivedVirtualFiles received;
        press(u"a.txt", [&](com::IDataObject& data, com::DROPEFFECT) {
            received = shell::receiveVirtualFiles(data);
            return com::DROPEFFECT_COPY;
        }, &drag);
        EXPECT_EQ(received.descriptorResult, com::S_OK);
        EXPECT_EQ(received.descriptorError, u"");
        ASSERT_EQ(received.files.size(), 2u);
        EXPECT_EQ(received.files[0].name, u"a.txt");
        EXPECT_EQ(received.files[0].size, 5u);
        EXPECT_EQ(ticks(received.files[0].creationTime), c.createdA);
        EXPECT_EQ(received.files[0].contentsResult, com::S_OK);
        EXPECT_EQ(received.files[0].contents, bytes("alpha"));
        EXPECT_EQ(received.files[1].name, u"b.bin");
        EXPECT_EQ(received.files[1].size, 9u);
        EXPECT_EQ(received.files[1].contentsResult, com::S_OK);
        // The length 9 is given explicitly because the contents hold a NUL after the first byte;
        // without it the text would end there.
        EXPECT_EQ(received.files[1].contents, bytes(std::string_view("b\0\x01\xff" "bytes", 9)));
        EXPECT_EQ(received.preferredEffectResult, com::S_OK);
        // Copying is the preferred effect even though the drag allows a move as well.
        EXPECT_EQ(received.preferredEffect, com::DROPEFFECT_COPY);
    }
}

// One file that cannot be examined fails the descriptor block as a whole. The fault is set on
// b.bin alone, yet a.txt is not received either, and the error text names the file at fault.
TEST_F(StartListDragTest, TheShellCopiesNothingOfAFileInUse)
{
    emu.faults().add({.method = "Stat", .path = u"dir/b.bin", .object = "stream", .hresult = static_cast<std::int32_t>(0x80042010u)});
    select({u"a.txt", u"b.bin"});
    shell::ReceivedVirtualFiles received;
    press(u"b.bin", [&](com::IDataObject& data, com::DROPEFFECT) {
        received = shell::receiveVirtualFiles(data);
        return com::DROPEFFECT_NONE;
    }, &drag);
    EXPECT_TRUE(com::FAILED(received.descriptorResult));
    EXPECT_EQ(received.descriptorError,
        u"Unable to get stat on KIV File stream dir/b.bin - most likely reason is that the file is in use by "
        u"another process");
    EXPECT_TRUE(received.files.empty());
}

} // namespace
} // namespace dragdrop::test
