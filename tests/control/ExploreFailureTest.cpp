/*
 * Runs the control's walk over an emulated phone whose file system calls are made to fail, and
 * checks what is still recorded, marked, logged and told. A test adds its fault rules first,
 * queues an answer where it expects a message box, explores, then compares the tree lines, the
 * records, the sink's debug messages and the desktop's boxes. A directory whose listing failed
 * carries the suffix [4] in the tree, while entries skipped for unreadable attributes leave no
 * such mark.
 */
#include "ControlFixture.h"

namespace control::test {
namespace {

using emulator::FaultRepeat;
using emulator::FaultRule;

// The code is added to the base, so failure(109) is 0x80042000 + 0x6D = 0x8004206D, and the
// control's message gives it back as "Error Code: (109)".
constexpr com::HRESULT failure(int code)
{
    return static_cast<com::HRESULT>(0x80042000u + static_cast<unsigned>(code));
}

class ExploreFailureTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        addDirectory(u"d");
        addFile(u"d/a.txt");
        addFile(u"d/b.txt");
        addFile(u"d/c.txt");
        // The link lies in d beside its target, so d holds three files and one link. The count of
        // Next calls in the test of a listing that breaks off depends on exactly this content.
        ASSERT_EQ(phone.fileSystem().createLink(u"d/a.txt", u"d/l1"), emulator::FsError::None);
        addDirectory(u"e");
    }

    // Gives the names in recorded order. The directory must have a record, since the result of
    // find() is dereferenced at once; a directory that failed to list, like d in the first test,
    // has an empty record rather than none.
    std::vector<std::string> names(const char16_t* directory)
    {
        std::vector<std::string> result;
        for (const auto& entry : control->records().find(directory)->entries())
            result.push_back(narrow(entry->name));
        return result;
    }
};

TEST_F(ExploreFailureTest, FilesThatCannotBeListedAreShownAndTheDirectoryIsMarked)
{
    phone.faults().add(FaultRule{.method = "EnumFiles", .path = u"d", .hresult = failure(109)});
    const std::u16string text = u"An error occurred while trying to retrieve the list of files contained in the "
                                u"directory 'd' on the phone.\n\nError Code: (109) : Directory Not Empty";
    desktop.answerMessageBox(ui::IDOK, text);
    startAndExplore();
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  d [4]", "  e"}));
    EXPECT_EQ(desktop.messageBoxes().at(0).flags, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_EQ(desktop.messageBoxes().at(0).caption, u"HARL KIV Explorer");
    EXPECT_EQ(sink->debugMessages(), std::vector<std::string>{narrow(text)});
    // The link l1 is missing too, although no fault was set for links: a failed file listing
    // leaves the directory without either.
    EXPECT_TRUE(names(u"d").empty());
}

TEST_F(ExploreFailureTest, LinksThatCannotBeListedKeepTheFilesGathered)
{
    // Links are listed after files, so the three files are already recorded when this call fails.
    // They stay, but d is still marked because its listing is incomplete.
    phone.faults().add(FaultRule{.method = "EnumLinks", .path = u"d", .hresult = failure(101)});
    desktop.answerMessageBox(ui::IDOK);
    startAndExplore();
    EXPECT_EQ(names(u"d"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  d [4]", "  e"}));
}

TEST_F(ExploreFailureTest, EntriesWhoseAttributesCannotBeReadAreSkipped)
{
    phone.faults().add(FaultRule{.method = "GetFileInfo", .path = u"d/a.txt", .hresult = failure(106)});
    // The same failure is logged differently by kind: for the file b.txt the message is just the
    // short text, for the link l1 it is the full sentence with path and code.
    phone.faults().add(FaultRule{.method = "GetExtendedFileInfo", .path = u"d/b.txt", .hresult = failure(259)});
    phone.faults().add(FaultRule{.method = "GetExtendedFileInfo", .path = u"d/l1", .hresult = failure(259)});
    startAndExplore();
    EXPECT_EQ(names(u"d"), (std::vector<std::string>{"c.txt"}));
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  d", "  e"})); // the listing itself succeeded
    EXPECT_TRUE(desktop.messageBoxes().empty());
    EXPECT_EQ(sink->debugMessages(),
              (std::vector<std::string>{
                  "An error occurred while trying to retrieve the file attributes for the file 'd/a.txt'.\n\n"
                  "Error Code: (106) : File Doesn't Exist",
                  "Unable to get file attributes",
                  "An error occurred while trying to retrieve the file attributes for the file 'd/l1'.\n\n"
                  "Error Code: (259) : Unable to get file attributes",
              }));
}

TEST_F(ExploreFailureTest, AListingThatBreaksOffCountsAsNotListed)
{
    // The root's second name: after "d" (1), d's subdirectories (1), files (4) and links (2).
    phone.faults().add(FaultRule{.method = "Next", .object = "enum", .after = 8, .hresult = failure(101)});
    desktop.answerMessageBox(ui::IDOK); // the root could not be listed
    startAndExplore();
    // The root's directory listing broke off after "d": the root gets no files and its mark, d stays as it was.
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/ [4]", "  d"}));
    // Once its directory listing has failed, the root is not asked for files, and e is not reached
    // at all.
    EXPECT_EQ(phone.callLog().calls("EnumFiles"), (std::vector<std::string>{"fs14.EnumFiles(\"d\")"}));
    EXPECT_NE(sink->debugMessages().at(0).find("root directory"), std::string::npos);
}

// The directory the walk starts at, the phone's root or a directory explored as the root, that cannot be
// listed is marked as not listed and told in a box, after its DebugMessage: it would otherwise look empty,
// or complete.
TEST_F(ExploreFailureTest, TheExploredDirectoryThatCannotBeListedIsMarkedAndTold)
{
    struct Case {
        const char* name;
        const char16_t* root;
        FaultRule fault;
        std::vector<std::string> tree;
        std::string told;
    };
    // Shared by two cases: refusing the enumerator and failing its first Next must give the same
    // message.
    const std::string dSubdirectories = "An error occurred while trying to retrieve the list of subdirectories contained "
                                        "in the directory 'd' on the phone.\n\nError Code: (250) : Port connection failed";
    const Case cases[] = {
        {"d's subdirectories", u"d", {.method = "EnumDirectories", .path = u"d", .hresult = failure(250)},
            {"d [4]"}, dSubdirectories},
        // d has no subdirectories: its first Next ends the listing, and fails here.
        {"d's listing breaking off", u"d", {.method = "Next", .object = "enum", .hresult = failure(250)}, {"d [4]"},
            dSubdirectories},
        {"d's files", u"d", {.method = "EnumFiles", .path = u"d", .hresult = failure(250)}, {"d [4]"},
            "An error occurred while trying to retrieve the list of files contained in the directory 'd' on the "
            "phone.\n\nError Code: (250) : Port connection failed"},
        {"the root's files", u"", {.method = "EnumFiles", .path = u"", .hresult = failure(250)}, {"/ [4]", "  d", "  e"},
            "An error occurred while trying to retrieve the list of files contained in the directory '' on the "
            "phone.\n\nError Code: (250) : Port connection failed"},
    };
    // One started control serves all the cases, so the loop has to clear the faults, events and
    // desktop record before each Explore.
    ASSERT_TRUE(startup());
    put(u"PhoneReady", com::Variant(true));
    put(u"PhoneLocked", com::Variant(true));
    for (const Case& c : cases) {
        phone.faults().clear();
        phone.faults().add(c.fault);
        sink->events.clear();
        desktop.clearRecord();
        std::vector<std::size_t> boxesAtMessage;
        // Notes how many boxes had been shown when the expected message arrived. The handler holds
        // references to locals of this pass, so it is removed again right after Explore.
        sink->onEvent = [&](const std::string& event) {
            if (event == "DebugMessage " + c.told)
                boxesAtMessage.push_back(desktop.messageBoxes().size());
        };
        desktop.answerMessageBox(ui::IDOK, Lang::Platform::fromUtf8(c.told));
        call(u"Explore", {com::Variant(c.root)});
        sink->onEvent = {};
        EXPECT_EQ(treeLines(), c.tree) << c.name;
        // The braces make a vector with one element of value 0: the message came exactly once, and
        // no box had been shown by then.
        EXPECT_EQ(boxesAtMessage, std::vector<std::size_t>{0}) << c.name << ": the DebugMessage, then its box";
        EXPECT_EQ(desktop.messageBoxes().size(), 1u) << c.name;
    }
}

} // namespace
} // namespace control::test
