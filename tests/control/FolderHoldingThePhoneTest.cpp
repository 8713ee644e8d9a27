// A phone that keeps its files in a PC folder, and that folder (or one above it) dropped onto the phone:
// copying it would copy the copy for ever.

#include "ControlFixture.h"

#include "platform/shell/DragDropPlayers.h"
#include "platform/win/Message.h"
#include "System/Io/HostPath.h"

#include <filesystem>
#include <fstream>

namespace control::test {
namespace {

class FolderHoldingThePhoneTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "phone/nv");
        std::ofstream(folder / "phone/nv/a.txt", std::ios::binary) << "a";
        std::ofstream(folder / "other.txt", std::ios::binary) << "other";
        System::Io::mapDrive(u'C', folder.string());
        ASSERT_TRUE(phone.mount(folder / "phone").empty());
        startAndExplore();
        control->tree().selectDirectory(u"nv");
    }

    void TearDown() override
    {
        System::Io::unmapDrive(u'C');
        std::filesystem::remove_all(folder);
        ControlTest::TearDown();
    }

    void drop(std::vector<std::u16string> names)
    {
        const com::ComPtr<com::IDataObject> data = shell::makeShellDropData(names);
        shell::dropOnWindow(control->list().hwnd(), *data, com::MK_LBUTTON, listRowPoint(control->list(), u"a.txt"));
        win::pumpPending();
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kiv-self-" + std::to_string(::getpid()));
};

std::u16string refusal(std::u16string_view folder)
{
    return u"The folder '" + std::u16string(folder) +
        u"' holds the phone's own files, so it cannot be copied to the phone.";
}

TEST_F(FolderHoldingThePhoneTest, ThePhonesOwnFolderIsRefusedWithItsNameAndTheRestOfTheDropGoesOn)
{
    desktop.answerMessageBox(ui::IDOK, refusal(u"C:\\phone"));
    drop({u"C:\\phone", u"C:\\other.txt"});
    EXPECT_FALSE(phone.fileSystem().entry(u"nv/phone"));
    EXPECT_FALSE(std::filesystem::exists(folder / "phone/nv/phone"));
    EXPECT_EQ(phone.fileSystem().entry(u"nv/other.txt")->size, 5u);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a.txt", "other.txt"}));
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"nv"));
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  nv"}));
}

// A drive root is copied into the directory itself: what comes before the phone's folder is copied, the
// phone's folder is not, and the copy ends.
TEST_F(FolderHoldingThePhoneTest, ADriveRootHoldingThePhoneStopsAtThePhonesFolder)
{
    desktop.answerMessageBox(ui::IDOK, refusal(u"C:\\"));
    drop({u"C:\\"});
    EXPECT_FALSE(phone.fileSystem().entry(u"nv/phone"));
    EXPECT_FALSE(std::filesystem::exists(folder / "phone/nv/phone"));
    EXPECT_TRUE(phone.fileSystem().entry(u"nv/other.txt"));
    EXPECT_EQ(treeLines(), (std::vector<std::string>{"/", "  nv"}));
}

} // namespace
} // namespace control::test
