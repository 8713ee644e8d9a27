/*
 * Explores small emulated phones and checks the walk from both ends: the calls it makes to the
 * phone, and the records, tree rows and list rows it leaves behind. Most tests build the phone's
 * content, start the control and explore in one step; those that compare a log or desktop record
 * start it separately, so that they can clear what start-up wrote before calling Explore. The
 * records matter beyond display, because a later Delete takes the phone's name from them. Two
 * tests inject a failed directory listing, one at the root and one below it.
 */
#include "ControlFixture.h"

#include "platform/win/Input.h"

#include "phone/StringTable.h"

#include <stdexcept>

namespace control::test {
namespace {

using emulator::FaultRepeat;
using emulator::FaultRule;

// 0x80040000 + 0x2000 + code: a phone failure with that result code.
constexpr com::HRESULT failure(int code)
{
    // For code 101 this gives 0x80042000 + 0x65 = 0x80042065, and the control's message then shows
    // (101).
    return static_cast<com::HRESULT>(0x80042000u + static_cast<unsigned>(code));
}

class ExploreTest : public ControlTest {
protected:
    // abc/ (sub/, x.bin), top.txt, lnk -> abc/x.bin
    void buildSmallPhone()
    {
        // Parents are added before their children, and the link after the file it points to. The
        // root thus has one entry of each kind, which the tests below rely on when they index its
        // entries: 0 is abc, 1 is top.txt, 2 is lnk.
        addDirectory(u"abc");
        addDirectory(u"abc/sub");
        addFile(u"abc/x.bin", "0123456789");
        addFile(u"top.txt");
        ASSERT_EQ(phone.fileSystem().createLink(u"abc/x.bin", u"lnk"), emulator::FsError::None);
    }
};

// Pins the exact call sequence. Subdirectories are fetched one name at a time and each is walked
// to its end before the next name is asked for, so the Next that ends abc's subdirectory listing
// comes after all the calls for abc/sub. A directory's files and then its links follow its
// subdirectories. Any added, dropped or reordered phone call fails this test.
TEST_F(ExploreTest, WalksDepthFirstInThePhonesOrderWithTheCallsOfEachEntry)
{
    buildSmallPhone();
    ASSERT_TRUE(startup());
    // Drops the calls made during start-up, so the expected list can begin with the walk's first
    // call.
    phone.callLog().clear();
    call(u"Explore", {com::Variant(u"")});
    EXPECT_EQ(joined(calls()), joined({
                           "fs14.EnumDirectories(\"\")",
                           "enum.Next(1)",
                           "fs14.EnumDirectories(\"abc\")",
                           "enum.Next(1)",
                           "fs14.EnumDirectories(\"abc/sub\")",
                           "enum.Next(1)",
                           "fs14.EnumFiles(\"abc/sub\")",
                           "enum.Next(1)",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.EnumLinks(\"abc/sub\")",
                           "enum.Next(1)",
                           "enum.Next(1)",
                           "fs14.EnumFiles(\"abc\")",
                           "enum.Next(1)",
                           "fs14.GetFileInfo(\"abc/x.bin\")",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.GetExtendedFileInfo(\"abc/x.bin\")",
                           "enum.Next(1)",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.EnumLinks(\"abc\")",
                           "enum.Next(1)",
                           "enum.Next(1)",
                           "fs14.EnumFiles(\"\")",
                           "enum.Next(1)",
                           "fs14.GetFileInfo(\"top.txt\")",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.GetExtendedFileInfo(\"top.txt\")",
                           "enum.Next(1)",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.EnumLinks(\"\")",
                           "enum.Next(1)",
                           "fs14.GetFileInfo(\"lnk\")",
                           "fs14.IsExtendedFileSystem()",
                           "fs14.GetExtendedFileInfo(\"lnk\")",
                           "enum.Next(1)",
                           // the root is selected: the list asks again for its file row
                           "fs14.IsExtendedFileSystem()",
                       }));
    // The lines are indented by two spaces per level, and the empty root path is shown as "/".
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  abc", "    sub"}));
    // The root is selected and the list shows its entries: directories, files, links.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"abc", "top.txt", "lnk"}));
    EXPECT_EQ(control->rootDirectory(), u"");
}

TEST_F(ExploreTest, RecordsCarryThePathRulesAndTheValuesOfTheirKind)
{
    buildSmallPhone();
    // A second file in abc, three bytes long and stored as an item file, so that the two file
    // kinds can be compared within one record.
    ASSERT_EQ(phone.fileSystem().putItemFile(u"abc/item.dat", {1, 2, 3}), emulator::FsError::None);
    startAndExplore();
    const views::CDirContents* root = control->records().find(u"");
    const views::CDirContents* abc = control->records().find(u"abc");
    ASSERT_TRUE(root && abc);
    ASSERT_TRUE(control->records().find(u"abc/sub"));
    // Looks an entry up by name, because the order of x.bin and item.dat is not what is tested
    // here. It returns a reference into the record, and throws when the name is missing as there
    // is then nothing to refer to.
    const auto entry = [&](const views::CDirContents& record, std::u16string_view name) -> const views::CDirItem& {
        for (const auto& candidate : record.entries()) {
            if (candidate->name == name)
                return *candidate;
        }
        throw std::logic_error("no such entry");
    };
    ASSERT_EQ(abc->entries().size(), 3u);
    const views::CDirItem& sub = *abc->entries()[0]; // directories come first
    EXPECT_EQ(sub.type, views::kDirectory);
    EXPECT_EQ(sub.path, u"abc/sub");
    // The walk asks for no file information on directories, as the call list in the test above
    // shows, so the mode stays unknown.
    EXPECT_EQ(sub.mode, views::kUnknownValue);
    const views::CDirItem& file = entry(*abc, u"x.bin");
    EXPECT_EQ(file.type, views::kFile);
    EXPECT_EQ(file.path, u"abc/x.bin");
    // The ten characters "0123456789" written by buildSmallPhone.
    EXPECT_EQ(file.size, 10u);
    EXPECT_EQ(file.timeOrigin, views::TimeOrigin::unix);
    EXPECT_EQ(file.attributes.word(), 0x000100FFu);
    EXPECT_EQ(entry(*abc, u"item.dat").type, views::kItemFile);
    EXPECT_EQ(entry(*abc, u"item.dat").size, 3u);
    // Below an empty root a file's path keeps its leading "/".
    ASSERT_EQ(root->entries().size(), 3u);
    // The path is joined as root, "/" and name, which gives "/top.txt" for the empty root, while
    // the phone itself is asked for "top.txt" without the slash.
    EXPECT_EQ(root->entries()[1]->path, u"/top.txt");
    EXPECT_EQ(root->entries()[2]->type, views::kLink);
    EXPECT_EQ(root->entries()[2]->path, u"/lnk");
}

TEST_F(ExploreTest, NonExtendedFileSystemListsNoLinksAndAsksForNoExtendedInformation)
{
    buildSmallPhone();
    // The options are copied, changed and set back before the control starts, so the walk sees a
    // plain file system from its first call.
    auto options = phone.options();
    options.primary.extended = false;
    phone.setOptions(options);
    startAndExplore();
    for (const std::string& call : calls()) {
        EXPECT_EQ(call.find("GetExtendedFileInfo"), std::string::npos) << call;
        EXPECT_EQ(call.find("EnumLinks"), std::string::npos) << call;
    }
    // lnk exists on the phone but does not appear, since links are not asked for here.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"abc", "top.txt"}));
    const views::CDirItem& top = *control->records().find(u"")->entries()[1];
    // Without the extended query the time counts from the phone's own origin, where x.bin in the
    // extended case above has the unix one, and the mode is left unknown.
    EXPECT_EQ(top.timeOrigin, views::TimeOrigin::phone);
    EXPECT_EQ(top.mode, views::kUnknownValue);
}

TEST_F(ExploreTest, ANamedRootKeepsItsPathAndASlashRootGivesTrimmedChildPaths)
{
    addDirectory(u"abc");
    addDirectory(u"abc/sub");
    startAndExplore(u"abc");
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"abc", "  sub"}));
    EXPECT_TRUE(control->records().find(u"abc/sub"));
    // Slashes at either end are ignored in the lookup: "/abc/sub/" finds the item recorded as
    // "abc/sub", which is the root's first child.
    EXPECT_EQ(control->tree().findItemByPath(u"/abc/sub/"), control->tree().GetChildItem(control->rootTreeItem()));

    // Explores again on the same control. The children must come out as "abc" and "abc/sub", not
    // "/abc", although the root's own record is kept under "/".
    call(u"Explore", {com::Variant(u"/")});
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  abc", "    sub"}));
    EXPECT_TRUE(control->records().find(u"/")); // the root keeps the text it was given
    EXPECT_TRUE(control->records().find(u"abc/sub"));
    EXPECT_EQ(sink->debugMessages().back(), "Resetting tree ctrl."); // the second walk started afresh
}

TEST_F(ExploreTest, NamesWithADirectoryPartAreShownBareAndQueriedAsListed)
{
    addDirectory(u"abc");
    addFile(u"abc/x.bin");
    startAndExplore();
    // The phone lists the file with its directory, as "abc/x.bin". That text goes into the query
    // unchanged; adding the directory again would ask for "abc/abc/x.bin".
    EXPECT_EQ(phone.callLog().calls("GetFileInfo"), (std::vector<std::string>{"fs14.GetFileInfo(\"abc/x.bin\")"}));
    const views::CDirItem& file = *control->records().find(u"abc")->entries()[0];
    EXPECT_EQ(file.name, u"x.bin");
    EXPECT_EQ(file.path, u"abc/x.bin");
}

TEST_F(ExploreTest, LinkNamesShowTheirWindows1252FormAndKeepTheirPhoneNames)
{
    addFile(u"t.txt");
    ASSERT_EQ(phone.fileSystem().createLink(u"t.txt", u"\u4E2D\u20AC"), emulator::FsError::None);
    startAndExplore();
    const auto& entries = control->records().find(u"")->entries();
    ASSERT_EQ(entries.size(), 2u);
    // U+4E2D has no Windows-1252 byte: its reference is shown as text; the euro sign survives. The path is
    // the phone's own name.
    EXPECT_EQ(entries[1]->name, u"&#x4E2D;\u20AC");
    EXPECT_EQ(entries[1]->path, u"/\u4E2D\u20AC");
    // The expected bytes are the UTF-8 form of the two characters U+4E2D and U+20AC. Sending the
    // displayed text "&#x4E2D;" instead would name a link the phone does not have.
    EXPECT_EQ(phone.callLog().calls("GetFileInfo").back(), "fs14.GetFileInfo(\"\xE4\xB8\xAD\xE2\x82\xAC\")");

    // So the link can be deleted by its row.
    win::SetFocus(control->list().hwnd());
    // Delete is given no path, so its target comes from the control's state: the list has the
    // focus and row 1, the link after t.txt, is selected.
    control->list().SetItemState(1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    desktop.answerMessageBox(ui::IDYES);
    EXPECT_TRUE(call(u"Delete").asBool());
    EXPECT_EQ(phone.callLog().calls("DeleteLink").back(), "fs14.DeleteLink(\"\xE4\xB8\xAD\xE2\x82\xAC\")");
    EXPECT_FALSE(phone.fileSystem().entry(u"\u4E2D\u20AC"));
    // Deleting the link leaves the file it pointed to in place.
    EXPECT_EQ(listNames(), std::vector<std::string>{"t.txt"});
}

// An unreadable phone must not look empty: the root is marked as not listed, and the person is told once,
// after the host.
TEST_F(ExploreTest, RootThatCannotBeListedIsMarkedAndToldOnce)
{
    addDirectory(u"abc");
    // With no path the rule is not tied to one directory; the root's is the first such call, and
    // the walk ends there.
    phone.faults().add(FaultRule{.method = "EnumDirectories", .hresult = failure(101)});
    desktop.answerMessageBox(ui::IDOK);
    startAndExplore();
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/ [4]"}));
    EXPECT_TRUE(listNames().empty());
    const std::vector<std::string> messages = sink->debugMessages();
    ASSERT_FALSE(messages.empty());
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(messages.front().rfind("An error occurred while trying to retrieve the directory and file names in the "
                                     "root directory of the embedded file system on the phone.", 0),
              0u);
    EXPECT_NE(messages.front().find("Error Code: (101) : File System Device Failure"), std::string::npos);
    ASSERT_EQ(desktop.messageBoxes().size(), 1u);
    EXPECT_EQ(narrow(desktop.messageBoxes()[0].text), messages.front());
    // The mask 0xF0 keeps the icon bits of the flags and drops the button choice.
    EXPECT_EQ(desktop.messageBoxes()[0].flags & 0xF0u, static_cast<unsigned>(ui::MB_ICONERROR));
    EXPECT_EQ(phone.callLog().calls("EnumFiles").size(), 0u);
}

TEST_F(ExploreTest, SubdirectoryThatCannotBeListedIsMarkedAndItsSiblingsAreComplete)
{
    addDirectory(u"a");
    addDirectory(u"b");
    addDirectory(u"b/inner");
    addFile(u"b/f.txt");
    addDirectory(u"c");
    phone.faults().add(FaultRule{.method = "EnumDirectories", .path = u"b", .hresult = failure(108)});
    startAndExplore();
    // b's child inner is missing because its name was never received, while c, which follows b, is
    // walked as usual.
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  a", "  b [4]", "  c"}));
    const views::CDirItem& b = *control->records().find(u"")->entries()[1];
    EXPECT_EQ(b.listingFailed, 1);
    EXPECT_TRUE(control->records().find(u"b")->entries().empty());
    // A failed subdirectory listing below the start is logged without a box. This differs from a
    // failed file listing, which ExploreFailureTest expects to be told even for a directory below
    // the root.
    EXPECT_TRUE(desktop.messageBoxes().empty());
    EXPECT_EQ(sink->debugMessages(),
              (std::vector<std::string>{
                  "An error occurred while trying to retrieve the list of subdirectories contained in the directory "
                  "'b' on the phone.\n\nError Code: (108) : Directory Doesn't Exist",
              }));
}

} // namespace
} // namespace control::test

namespace control::test {
namespace {

// ExploreTest is visible here because unnamed namespaces reopened in one source file are the same
// namespace.
TEST_F(ExploreTest, TheWaitDialogIsUpWhileTheTreeIsWalked)
{
    addDirectory(u"abc");
    ASSERT_TRUE(startup());
    // Removes what start-up recorded, so that exactly two entries are left: the dialog with its
    // controls as one text, and its closing. Explore has finished when it returns, so both are
    // already there.
    desktop.clearRecord();
    call(u"Explore", {com::Variant(u"")});
    std::vector<std::string> record;
    for (const std::u16string& line : desktop.record())
        record.push_back(narrow(line));
    EXPECT_EQ(joined(record), joined({
                                  "window 246 \"HARL KIV Explorer\" shown at 140,141 321x119\n"
                                  "  251 static \"Please Wait...\"\n"
                                  "  253 animation 248 playing\n"
                                  "  252 static \"Retrieving directory and file information from the phone's "
                                  "embedded file system.  This may take several seconds.\"\n"
                                  "  268 progress 0..100 at 0 hidden\n",
                                  "window 246 \"HARL KIV Explorer\" closed",
                              }));
}

} // namespace
} // namespace control::test
