// The selected rows copied for the clipboard (IKIVExpClipboard): the same virtual files a drag offers, read
// from the phone only when a paste asks, kept apart from later drags, and refused while a command runs.
#include "ControlFixture.h"

#include "control/IKIVExpClipboard.h"
#include "platform/shell/DragDropPlayers.h"
#include "platform/shell/DropFiles.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OleDataObject.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Messages.h"

#include <gmock/gmock.h>

namespace control::test {
namespace {

using ::testing::ElementsAre;

// The count in the busy test compares whole messages with this text, so any change of wording
// makes that count 0.
const std::string kRefused = "Another command is still running; the command was not run.";

// Built from the byte range, not from a C string, so zero bytes and 0xff reach the comparison
// unchanged.
std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// nv holds a.txt, b.bin and the directory sub; nv is shown.
class ClipboardCopyTest : public ControlTest {
protected:
    // The base class makes the control first. The entries go onto the phone before the control
    // explores it, so no reload is needed for the list to show them. The queue is pumped last, so
    // that pending messages are handled before a test takes its baseline of phone calls.
    void SetUp() override
    {
        ControlTest::SetUp();
        addDirectory(u"nv");
        addFile(u"nv/a.txt", "alpha");
        // The explicit length 4 keeps the leading zero byte; built from the bare literal, the
        // string would end there and be empty.
        addFile(u"nv/b.bin", std::string("\0\1\2\xff", 4));
        addDirectory(u"nv/sub");
        startAndExplore();
        control->tree().selectDirectory(u"nv");
        win::pumpPending();
    }

    // Makes the selection exactly `names`. An empty list leaves nothing selected, and a name
    // without a row is passed over silently.
    void select(std::initializer_list<std::u16string_view> names)
    {
        views::CKIVListCtrl& list = control->list();
        // Row -1 addresses all rows at once, so an earlier selection is cleared before the new one
        // is set.
        list.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (std::u16string_view name : names)
            for (int row = 0; row < list.GetItemCount(); ++row)
                if (list.recordAt(row)->name == name)
                    list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }

    com::HRESULT copy(com::ComPtr<com::IDataObject>& data)
    {
        const com::ComPtr<IKIVExpClipboard> clipboard = control.as<IKIVExpClipboard>();
        EXPECT_TRUE(clipboard);
        return clipboard->CopySelectedRows(data.put());
    }

    // Takes the whole paste path, descriptor first and then the contents of each file, so calling
    // this makes the data object read from the phone.
    std::vector<std::string> namesAndContents(com::IDataObject& data)
    {
        std::vector<std::string> found;
        const shell::ReceivedVirtualFiles received = shell::receiveVirtualFiles(data);
        EXPECT_EQ(received.descriptorResult, com::S_OK);
        for (const shell::ReceivedVirtualFile& file : received.files)
            found.push_back(narrow(file.name) + "=" + text(file.contents));
        return found;
    }

    // Reads only the names offered under the private format, which needs no file contents. The
    // block belongs to the caller, so it is freed here once the names have been copied out;
    // without a block the result is empty.
    std::vector<std::u16string> privateNames(com::IDataObject& data)
    {
        const ui::COleDataObject view(&data);
        const com::HGLOBAL block = view.GetGlobalData(static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"KIVExpFile")));
        std::vector<std::u16string> names = block ? shell::droppedFileNames(block) : std::vector<std::u16string>{};
        com::GlobalFree(block);
        return names;
    }

    // The phone calls that name `path`.
    std::size_t callsOn(const std::string& path)
    {
        // The quotes on both sides make the match exact: "nv/a.txt" does not count a call on
        // "nv/a.txt.bak". A call that names the path twice counts once.
        std::size_t named = 0;
        for (const std::string& call : calls())
            if (call.find("\"" + path + "\"") != std::string::npos)
                ++named;
        return named;
    }
};

TEST_F(ClipboardCopyTest, TheSelectedFilesAreOfferedAndReadFromThePhoneOnlyWhenAsked)
{
    // Exploring may already have named the file, so later counts are compared with this baseline
    // and not with zero.
    const std::size_t listed = callsOn("nv/a.txt");
    select({u"a.txt", u"sub", u"b.bin"});
    com::ComPtr<com::IDataObject> data;
    ASSERT_EQ(copy(data), com::S_OK);
    ASSERT_TRUE(data);
    EXPECT_EQ(callsOn("nv/a.txt"), listed) << "nothing is read before a paste asks";
    // The directory is left out, as a drag leaves it out.
    EXPECT_THAT(privateNames(*data), ElementsAre(u"nv/a.txt", u"nv/b.bin"));
    // Length 10 is the 6 characters of "b.bin=" plus the 4 bytes of the file, which start with a
    // zero.
    EXPECT_THAT(namesAndContents(*data), ElementsAre("a.txt=alpha", std::string("b.bin=\0\1\2\xff", 10)));
    EXPECT_GT(callsOn("nv/a.txt"), listed);

    // The same data again, as a second paste gets it.
    EXPECT_THAT(namesAndContents(*data), ElementsAre("a.txt=alpha", std::string("b.bin=\0\1\2\xff", 10)));
}

TEST_F(ClipboardCopyTest, OnlyDirectoriesSelectedCopyNothing)
{
    select({u"sub"});
    com::ComPtr<com::IDataObject> data;
    // S_FALSE is a success code, so a caller that tests only for failure would go on with a null
    // data object.
    EXPECT_EQ(copy(data), com::S_FALSE);
    EXPECT_FALSE(data);
    // With nothing selected at all the answer is the same as with directories alone.
    select({});
    EXPECT_EQ(copy(data), com::S_FALSE);
}

TEST_F(ClipboardCopyTest, ALaterDragKeepsTheCopysFilesAndALaterCopyReplacesIt)
{
    select({u"a.txt"});
    com::ComPtr<com::IDataObject> first;
    ASSERT_EQ(copy(first), com::S_OK);

    // A drag of b.bin, dropped nowhere.
    desktop.answerDragDrop([](com::IDataObject&, com::DROPEFFECT) { return com::DROPEFFECT_NONE; });
    const win::POINT at = listRowPoint(control->list(), u"b.bin");
    // The press on the row's name begins the drag, and the queued answer ends it without a drop.
    // The drag offers b.bin, which must not displace the files held by the earlier copy.
    win::SendMessageW(control->list().hwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(at.x, at.y));
    win::pumpPending();
    EXPECT_THAT(namesAndContents(*first), ElementsAre("a.txt=alpha"));

    select({u"b.bin"});
    com::ComPtr<com::IDataObject> second;
    ASSERT_EQ(copy(second), com::S_OK);
    com::FORMATETC format{static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"FileGroupDescriptorW")), nullptr,
        com::DVASPECT_CONTENT, -1, com::TYMED_HGLOBAL};
    com::STGMEDIUM medium{};
    // The second copy has taken the place of the first, so the first object must refuse even its
    // descriptor instead of offering b.bin under an old copy.
    EXPECT_EQ(first->GetData(&format, &medium), com::OLE_E_NOTRUNNING);
    EXPECT_THAT(namesAndContents(*second), ElementsAre(std::string("b.bin=\0\1\2\xff", 10)));

    // Once the control is gone its data says so; nothing reads a phone that was let go.
    control->SetClientSite(nullptr);
    // The test still holds `second` here, so the data object outlives the control it came from.
    // TearDown accepts the null control.
    control = nullptr;
    EXPECT_EQ(second->GetData(&format, &medium), com::OLE_E_NOTRUNNING);
}

TEST_F(ClipboardCopyTest, ACopyAndAPasteOfAnEarlierCopyAreRefusedWhileACommandRuns)
{
    select({u"a.txt"});
    com::ComPtr<com::IDataObject> earlier;
    ASSERT_EQ(copy(earlier), com::S_OK);
    const std::size_t listed = callsOn("nv/a.txt");

    // Both results start as S_OK, so a hook that never reached its calls cannot pass for a
    // refusal.
    com::HRESULT copyWhileBusy = com::S_OK;
    com::HRESULT contentsWhileBusy = com::S_OK;
    std::size_t messagesBefore = 0;
    bool fired = false;
    // The hook runs inside the ReadFile command, at its first message, which is how the test gets
    // to act while the control is busy. The refusals raise messages of their own and enter the
    // hook again; `fired` turns those away. It captures locals by reference, so it has to be
    // removed before the test returns.
    sink->onEvent = [&](const std::string& event) {
        if (fired || event != "DebugMessage Beginning the ReadFile operation")
            return;
        fired = true;
        ASSERT_TRUE(control->busy());
        // Only messages after this point are searched for refusals, so earlier ones cannot raise
        // the count.
        messagesBefore = sink->debugMessages().size();
        com::ComPtr<com::IDataObject> during;
        copyWhileBusy = copy(during);
        EXPECT_FALSE(during);
        // Index 0 asks for the contents of the first file in the earlier copy, a.txt, as a stream.
        com::FORMATETC contents{static_cast<com::CLIPFORMAT>(win::RegisterClipboardFormatW(u"FileContents")), nullptr,
            com::DVASPECT_CONTENT, 0, com::TYMED_ISTREAM};
        com::STGMEDIUM medium{};
        contentsWhileBusy = earlier->GetData(&contents, &medium);
    };
    // Copy from Phone with only a directory selected: it runs and copies nothing.
    select({u"sub"});
    call(u"ReadFile");
    ASSERT_TRUE(fired);
    EXPECT_EQ(copyWhileBusy, com::E_ACCESSDENIED);
    // The paste fails with a format error, not with the access error the copy gets, so the two
    // refusals are told apart by their codes and matched by the same message.
    EXPECT_EQ(contentsWhileBusy, com::DV_E_FORMATETC);
    const std::vector<std::string> messages = sink->debugMessages();
    // One refusal comes from the copy and one from the paste, so the text must appear exactly
    // twice.
    EXPECT_EQ(std::count(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore), messages.end(), kRefused), 2);
    EXPECT_EQ(callsOn("nv/a.txt"), listed) << "the refused paste read nothing";

    // Once the command is over the earlier copy answers again.
    sink->onEvent = nullptr;
    EXPECT_THAT(namesAndContents(*earlier), ElementsAre("a.txt=alpha"));
}

} // namespace
} // namespace control::test
