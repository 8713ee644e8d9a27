// The clipboard with another program (peer/ClipboardPeer.cpp, raw Xlib): files it copied pasted into the
// phone with Ctrl+V, and rows copied with Ctrl+C pasted by it, whose files must hold the phone's bytes.
#include "PeerProgram.h"
#include "WindowFixture.h"

#include "gui/UriList.h"
#include "host/core/ViewDriver.h"
#include "platform/ui/TreeCtrl.h"
#include "text/Utf8.h"

#include <gmock/gmock.h>

#include <wx/msgdlg.h>

#include <algorithm>

namespace guitest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Compared for equality with a debug message whose event prefix has been removed, so the wording
// must match in full.
const std::string kRefused = "Another command is still running; the command was not run.";

// Names a shell, a URI and a file manager each treat in their own way.
const std::string kSpaces = "two words.txt";
const std::string kAccents = "été à Zürich.txt";
const std::string kPercent = "100% sure %41.txt";

// Two programs meet in these tests: the window under test and a peer that owns or reads the
// clipboard. The helpers wait through settle, because the window has to keep running its loop
// while the peer works. Results are checked on disk, in the folder that stands for the phone, and
// not only in the window.
class ClipboardTest : public WindowTest {
protected:
    void makePhone() override
    {
        WindowTest::makePhone();
        writeFile(phone() / "docs" / kSpaces, "phone spaces");
        // The length is given because the text holds a zero byte: 6 + 2 + 1 + 6 = 15 bytes.
        // Without it the string would end after 8, and a copy cut off at the zero would go
        // unnoticed.
        writeFile(phone() / "docs" / kAccents, std::string("phone \xC3\xA9\0 bytes", 15));
        writeFile(phone() / "docs" / kPercent, std::string(5000, 'p'));
    }

    void openDirectory(const std::string& path)
    {
        clickAt(tree(), treePoint(treeItem(path)));
        const host::ViewDriver views(frame().host().control().window());
        // The wait ends once the tree's selected path is the one asked for; treePath gives no
        // leading slash, hence the "/" put before it. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(settle([&] {
            return "/" + Lang::Platform::toUtf8(views.treePath(views.tree().GetSelectedItem())) == path;
        }));
    }

    void selectRows(const std::vector<std::string>& names)
    {
        // The first click starts a new selection and the Ctrl-clicks extend it; a plain click on a
        // later row would drop the earlier ones.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const wxPoint point = listPoint(listRow(names[i]));
            if (i == 0)
                clickAt(list(), point);
            else
                ctrlClickAt(point);
        }
    }

    void ctrlClickAt(const wxPoint& point)
    {
        wxUIActionSimulator person;
        // The pause lets the pointer arrive before the button goes down. Control is released
        // afterwards, or later keys and clicks would count as Ctrl combinations.
        person.MouseMove(list().ClientToScreen(point));
        settleBriefly();
        person.KeyDown(WXK_CONTROL);
        person.MouseClick();
        person.KeyUp(WXK_CONTROL);
        settleBriefly();
    }

    // Another program owns the clipboard with these files, as a file manager's Copy leaves it.
    std::unique_ptr<PeerProgram> ownClipboard(const std::vector<std::string>& uris)
    {
        std::string list;
        for (const std::string& uri : uris)
            list += (list.empty() ? "" : "\n") + uri;
        auto peer = std::make_unique<PeerProgram>(std::vector<std::string>{CLIPBOARD_PEER, "own", list});
        std::string line;
        // "owned" tells that the peer holds the clipboard; a Ctrl+V sent earlier could still meet
        // the former contents. The tests keep the returned program until they end.
        EXPECT_TRUE(settle([&] { return peer->takeLine(line); }));
        EXPECT_EQ(line, "owned");
        return peer;
    }

    // The other program pastes `target`: its lines, up to "done" or its last.
    std::vector<std::string> pasteInPeer(const std::string& target, const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        PeerProgram peer({CLIPBOARD_PEER, "paste", target, folder.string()});
        std::vector<std::string> said;
        bool over = false;
        // The window answers from its loop, reading the phone the first time.
        EXPECT_TRUE(settle([&] {
            std::string line;
            // One poll can find several lines ready, so it takes them until none is left or an
            // ending word comes. The ending word stays in the result, which is why callers expect
            // "done" among the lines.
            while (!over && peer.takeLine(line)) {
                said.push_back(line);
                over = line == "done" || line == "refused" || line == "no answer";
            }
            return over;
        })) << "the paste never ended";
        return said;
    }

    std::vector<std::string> phoneNames(const std::string& folder)
    {
        // Directory order is unspecified, so tests that expect several names compare them without
        // regard to order.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(phone() / folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The host paths the clipboard's uri-list named, as the other program read them.
    std::vector<std::string> namedFiles(const std::filesystem::path& folder)
    {
        return gui::localFilesOf(readFile(folder / "selection")).paths;
    }

    std::vector<std::string> debugMessages()
    {
        std::vector<std::string> messages;
        // rfind with position 0 matches only at the start of the event, and 13 is the length of
        // "DebugMessage " with its space.
        for (const std::string& event : frame().host().events().events())
            if (event.rfind("DebugMessage ", 0) == 0)
                messages.push_back(event.substr(13));
        return messages;
    }
};

TEST_F(ClipboardTest, FilesCopiedInAFileManagerArePastedIntoTheTreesDirectory)
{
    writeFile(pc() / "in" / kSpaces, "pc spaces");
    writeFile(pc() / "in" / kAccents, "pc accents");
    writeFile(pc() / "in" / kPercent, "pc percent");
    openDirectory("/music");
    const std::unique_ptr<PeerProgram> peer = ownClipboard({
        gui::fileUriOf((pc() / "in" / kSpaces).string()),
        gui::fileUriOf((pc() / "in" / kAccents).string()),
        // Raw UTF-8 and a literal percent sign escaped, as some programs write them.
        "file://" + (pc() / "in").string() + "/100%25 sure %2541.txt",
    });
    pressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(settle([&] { return phoneNames("music").size() == 4; })) << ::testing::PrintToString(phoneNames("music"));
    EXPECT_THAT(phoneNames("music"), UnorderedElementsAre("song.mp3", kSpaces, kAccents, kPercent));
    EXPECT_EQ(readFile(phone() / "music" / kSpaces), "pc spaces");
    EXPECT_EQ(readFile(phone() / "music" / kAccents), "pc accents");
    // The URI has to be decoded exactly once: "%2541" becomes "%41", as in kPercent. A second pass
    // would turn that into "A" and look for another file.
    EXPECT_EQ(readFile(phone() / "music" / kPercent), "pc percent");
    EXPECT_THAT(listNames(), UnorderedElementsAre("song.mp3", kSpaces, kAccents, kPercent));
    // The PC's files stay where they were.
    EXPECT_EQ(readFile(pc() / "in" / kSpaces), "pc spaces");
    screenshot("pasted");
}

TEST_F(ClipboardTest, AListWithAUriThatIsNotALocalFileIsRefusedAndNothingIsWritten)
{
    writeFile(pc() / "in" / "a.txt", "pc a");
    openDirectory("/music");
    // The first URI names a good local file, which must not be copied either: the list is refused
    // as a whole.
    const std::unique_ptr<PeerProgram> peer =
        ownClipboard({gui::fileUriOf((pc() / "in" / "a.txt").string()), "sftp://elsewhere/home/b.txt"});
    std::vector<std::string> texts;
    whenShown("message-box", [&](wxWindow& box) {
        texts.push_back(static_cast<wxMessageDialogBase&>(box).GetMessage().utf8_string());
        screenshot("paste-refused");
        clickButton(box, "OK");
    });
    pressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(settle([&] { return answered(); })) << "no box";
    EXPECT_THAT(texts, ElementsAre("Only local files can be dropped: sftp://elsewhere/home/b.txt"));
    // A write that should not happen can only be ruled out after giving it time to happen.
    settleBriefly();
    EXPECT_THAT(phoneNames("music"), ElementsAre("song.mp3"));
}

TEST_F(ClipboardTest, APasteWhileTheControlAsksAboutAnEarlierOneIsRefusedByTheControl)
{
    // The phone's docs directory already has an a.txt, so the drop stops to ask, and the first
    // command is still running when the second paste comes.
    writeFile(pc() / "in" / "a.txt", "new a");
    openDirectory("/docs");
    const std::unique_ptr<PeerProgram> peer = ownClipboard({gui::fileUriOf((pc() / "in" / "a.txt").string())});
    std::size_t refusalsBefore = 0;
    std::size_t refusalsAfter = 0;
    whenShown("dlg-Select Save Location and File", [&](wxWindow& question) {
        // The drop of the first paste runs and asks; a second paste comes now.
        const std::vector<std::string> before = debugMessages();
        refusalsBefore = static_cast<std::size_t>(std::count(before.begin(), before.end(), kRefused));
        // Pasted by a direct call while the question is open. The refusals are counted before and
        // after it, so that only the one added by this call matters.
        frame().paste();
        const std::vector<std::string> after = debugMessages();
        refusalsAfter = static_cast<std::size_t>(std::count(after.begin(), after.end(), kRefused));
        screenshot("paste-while-asking");
        clickButton(question, "NO");
    });
    pressKey('V', wxMOD_CONTROL);
    // Answering the question does not end the drop, so the wait also asks for the frame to be no
    // longer busy.
    ASSERT_TRUE(settle([&] { return answered() && !frame().busy(); }));
    EXPECT_EQ(refusalsAfter, refusalsBefore + 1);
    EXPECT_EQ(readFile(phone() / "docs" / "a.txt"), "alpha") << "No keeps the phone's file";
    // Nothing of the refused paste came later either.
    settleBriefly();
    EXPECT_EQ(readFile(phone() / "docs" / "a.txt"), "alpha");
}

TEST_F(ClipboardTest, CopiedRowsArePastedByAnotherProgramAsFilesWithThePhonesBytes)
{
    openDirectory("/docs");
    selectRows({kSpaces, kAccents, kPercent, "old"});
    pressKey('C', wxMOD_CONTROL);
    EXPECT_THAT(statusText(0), HasSubstr("Copied to the clipboard"));

    const TempFolder received("received");
    const std::vector<std::string> asList = pasteInPeer("text/uri-list", received.path() / "list");
    // The directory is left out, as a drag leaves it out.
    EXPECT_THAT(asList, UnorderedElementsAre("file " + kSpaces + " 12", "file " + kAccents + " 15",
                                             "file " + kPercent + " 5000", "done"));
    const std::vector<std::string> asCopied = pasteInPeer("x-special/gnome-copied-files", received.path() / "copied");
    EXPECT_THAT(asCopied, UnorderedElementsAre("file " + kSpaces + " 12", "file " + kAccents + " 15",
                                               "file " + kPercent + " 5000", "done"));
    for (const char* as : {"list", "copied"}) {
        SCOPED_TRACE(as);
        EXPECT_EQ(readFile(received.path() / as / kSpaces), "phone spaces");
        EXPECT_EQ(readFile(received.path() / as / kAccents), std::string("phone \xC3\xA9\0 bytes", 15));
        EXPECT_EQ(readFile(received.path() / as / kPercent), std::string(5000, 'p'));
    }
    EXPECT_THAT(readFile(received.path() / "copied" / "selection"), ::testing::StartsWith("copy\nfile://"));
    // Both pastes were handed the same files, made once.
    const std::vector<std::string> made = namedFiles(received.path() / "list");
    ASSERT_EQ(made.size(), 3u);
    // This format starts with "copy" and a newline; cutting those five characters leaves URIs that
    // localFilesOf can read. Equal paths in equal order show that the second paste made no new set
    // of files.
    std::vector<std::string> copiedUris = gui::localFilesOf(readFile(received.path() / "copied" / "selection").substr(5)).paths;
    EXPECT_EQ(copiedUris, made);
    for (const std::string& file : made)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    // Another program copies something: the files made for the pastes go.
    const std::unique_ptr<PeerProgram> other = ownClipboard({"file:///etc/hostname"});
    ASSERT_TRUE(settle([&] {
        return std::none_of(made.begin(), made.end(), [](const std::string& file) { return std::filesystem::exists(file); });
    })) << "the copy's files stayed after the clipboard was taken";
    EXPECT_TRUE(std::filesystem::exists(phone() / "docs" / kSpaces)) << "the phone's own files stay";
}

TEST_F(ClipboardTest, TheFilesMadeForAPasteGoWhenTheWindowCloses)
{
    clickAt(list(), listPoint(listRow("readme.txt")));
    pressKey('C', wxMOD_CONTROL);
    const TempFolder received("received");
    EXPECT_THAT(pasteInPeer("text/uri-list", received.path()), ElementsAre("file readme.txt 11", "done"));
    const std::vector<std::string> made = namedFiles(received.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(readFile(made.front()), "hello phone");
    frame().Close();
    // Closing is completed in the event loop, so the files are looked at only after the last
    // top-level window is gone.
    ASSERT_TRUE(settle([] { return wxTopLevelWindows.empty(); })) << "the window did not close";
    // The frame no longer exists here, so the fixture has to let go of it.
    forgetFrame();
    EXPECT_FALSE(std::filesystem::exists(made.front()));
    // The folder that held the file must go too, or each copy would leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(made.front()).parent_path()));
}

TEST_F(ClipboardTest, ACopyOfOnlyADirectoryOffersNothingAndSaysSo)
{
    // A single name means one plain click, so the directory is the whole selection. Among files a
    // directory is just left out; here nothing remains to offer.
    selectRows({"docs"});
    pressKey('C', wxMOD_CONTROL);
    EXPECT_EQ(statusText(0), "Only files can be copied to the clipboard: no file is selected.");
}

} // namespace
} // namespace guitest
