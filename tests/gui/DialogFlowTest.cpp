// The commands that ask a person through the control's dialogs, done in the window as a person does them:
// the dialog's widgets are found by the names the dialog renderers give them ("dlg-CAPTION" for a dialog,
// "ctl-ID" for each of its controls), typed into and clicked with real input.
#include "WindowFixture.h"

#include "emulator/PhoneEmulator.h"
#include "host/core/ViewDriver.h"

#include <gmock/gmock.h>

#include <ctime>

#include "gui/dialogs/AnimationView.h"

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace guitest {
namespace {

using ::testing::ElementsAre;

class DialogFlowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
    }

    // Runs a menu command of the Phone menu as a person choosing it.
    void chooseMenu(const char* entry)
    {
        const int id = frame().GetMenuBar()->FindMenuItem("Phone", entry);
        ASSERT_NE(id, wxNOT_FOUND) << entry;
        ASSERT_TRUE(frame().GetMenuBar()->IsEnabled(id)) << entry << " is grayed";
        wxCommandEvent chosen(wxEVT_MENU, id);
        frame().GetEventHandler()->ProcessEvent(chosen);
        settleBriefly();
    }

    // Replaces an edit's text as a person does: a click into it, everything selected, the new text typed.
    void typeInto(wxWindow& dialog, const std::string& control, const std::string& text)
    {
        wxWindow* edit = findWidget(dialog, control);
        ASSERT_NE(edit, nullptr) << "no " << control << " in " << dialog.GetName().utf8_string();
        clickAt(*edit, {5, edit->GetClientSize().y / 2});
        pressKey('A', wxMOD_CONTROL);
        type(text);
        auto* field = dynamic_cast<wxTextCtrl*>(edit);
        ASSERT_NE(field, nullptr) << control << " is no edit";
        ASSERT_EQ(field->GetValue().utf8_string(), text);
    }

    void openDirectory(const std::string& name)
    {
        const wxTreeItemId item = treeItem(name);
        ASSERT_TRUE(item.IsOk()) << name;
        clickAt(tree(), treePoint(item));
    }
};

TEST_F(DialogFlowTest, CopyingAFileFromThePhoneWritesItOnThePc)
{
    clickAt(list(), listPoint(listRow("readme.txt")));
    const std::string destination = (pc() / "copied.txt").string();
    whenShown("dlg-Copy File from Phone", [&](wxWindow& dialog) {
        typeInto(dialog, "ctl-1030", destination);
        screenshot("copy-from-phone");
        clickButton(dialog, "OK");
    });
    chooseMenu("Copy from phone...");
    ASSERT_TRUE(settle([&] { return answered() && std::filesystem::exists(destination); }));
    EXPECT_EQ(readFile(destination), "hello phone");
}

TEST_F(DialogFlowTest, WritingAPcFileAndMakingADirectoryChangeThePhone)
{
    writeFile(pc() / "from-pc.txt", "written from the PC");
    openDirectory("/docs");
    whenShown("dlg-Write File to Phone", [&](wxWindow& dialog) {
        typeInto(dialog, "ctl-1029", (pc() / "from-pc.txt").string());
        typeInto(dialog, "ctl-1030", "/docs/from-pc.txt");
        screenshot("write-to-phone");
        clickButton(dialog, "OK");
    });
    chooseMenu("Write file to phone...");
    ASSERT_TRUE(settle([&] { return answered() && std::filesystem::exists(phone() / "docs" / "from-pc.txt"); }));
    EXPECT_EQ(readFile(phone() / "docs" / "from-pc.txt"), "written from the PC");
    ASSERT_TRUE(settle([&] { return listRow("from-pc.txt") >= 0; }));

    whenShown("dlg-Create Directory", [&](wxWindow& dialog) {
        typeInto(dialog, "ctl-1028", "/docs/made/here");
        clickButton(dialog, "OK");
    });
    chooseMenu("New directory...");
    ASSERT_TRUE(settle([&] { return answered() && std::filesystem::is_directory(phone() / "docs" / "made" / "here"); }));
    EXPECT_TRUE(settle([&] { return treeItem("/docs/made").IsOk() || listRow("made") >= 0; }));
    screenshot("made-directory");
}

// A transfer of 96 KB at 24 KB a second: the wait dialog's bar moves while the control waits for its
// worker, and the window is repainted meanwhile.
TEST_F(DialogFlowTest, ADateChangedInThePropertySheetIsTheEntrysTimeOnThePhone)
{
    clickAt(list(), listPoint(listRow("readme.txt")));
    whenShown("dlg-readme.txt Properties", [&](wxWindow& sheet) {
        auto* tabs = dynamic_cast<wxNotebook*>(findWidget(sheet, "page-0")->GetParent());
        ASSERT_NE(tabs, nullptr);
        tabs->SetSelection(2);
        settleBriefly();
        wxWindow* page = findWidget(sheet, "page-2");
        ASSERT_NE(page, nullptr);
        wxWindow* custom = findWidget(*page, "ctl-261");
        ASSERT_NE(custom, nullptr);
        clickAt(*custom, {6, custom->GetClientSize().y / 2});
        settleBriefly();
        auto* date = dynamic_cast<wxDatePickerCtrl*>(findWidget(*page, "ctl-263"));
        ASSERT_NE(date, nullptr);
        ASSERT_TRUE(date->IsEnabled()) << "the date stays grayed after choosing a time of one's own";
        // The toolkit's date picker opens a calendar no input can be aimed at reliably: the pick is
        // given to it as its calendar would.
        const wxDateTime day(1, wxDateTime::Mar, 2025);
        date->SetValue(day);
        wxDateEvent picked(date, day, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(picked);
        typeInto(*page, "ctl-262", "08:30:00");
        screenshot("properties-date");
        wxWindow* ok = findWidget(sheet, "sheet-ok");
        ASSERT_NE(ok, nullptr);
        clickAt(*ok, {ok->GetClientSize().x / 2, ok->GetClientSize().y / 2});
    });
    chooseMenu("Properties...");
    ASSERT_TRUE(settle([&] { return answered() && !shownWindow("dlg-readme.txt Properties") && !frame().busy(); }));
    emulator::FileInfo info;
    ASSERT_EQ(frame().host().phone().fileSystem().fileInfo(u"/readme.txt", info), emulator::FsError::None);
    // 2025-03-01 08:30:00 by this machine's clock, counted from the phone's epoch (1980-01-06).
    std::tm wall{};
    wall.tm_year = 2025 - 1900;
    wall.tm_mon = 2;
    wall.tm_mday = 1;
    wall.tm_hour = 8;
    wall.tm_min = 30;
    wall.tm_isdst = -1;
    EXPECT_EQ(info.phoneTime, static_cast<std::uint32_t>(std::mktime(&wall) - 315'964'800));
    EXPECT_EQ(readFile(phone() / "readme.txt"), "hello phone");
}

class ThrottledTransferTest : public DialogFlowTest {
protected:
    void makePhone() override
    {
        WindowTest::makePhone();
        writeFile(phone() / "video.bin", std::string(96 * 1024, 'v'));
    }
    void addOptions(host::HostOptions& options) override { options.throttle = 24 * 1024; }
};

// Runs `look` every few ticks of whichever loop runs: the control's waits for its worker let the
// toolkit's timers and repaints through, as a person watching the screen would need.
class Watch : public wxTimer {
public:
    explicit Watch(std::function<void()> look) : look_(std::move(look)) { Start(20); }
    void Notify() override { look_(); }

private:
    std::function<void()> look_;
};

TEST_F(ThrottledTransferTest, TheWaitDialogsBarMovesAndTheWindowRepaintsDuringTheTransfer)
{
    clickAt(list(), listPoint(listRow("video.bin")));
    const std::string destination = (pc() / "video.bin").string();
    whenShown("dlg-Copy File from Phone", [&](wxWindow& dialog) {
        typeInto(dialog, "ctl-1030", destination);
        clickButton(dialog, "OK");
    });
    int listPaints = 0;
    list().rowsWindow()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++listPaints;
        event.Skip();
    });
    // While the wait dialog is up: where its bar stands, how many frames of its animation have been
    // painted; and the list is asked to be painted again each time.
    std::vector<int> bar;
    unsigned framesPainted = 0;
    int paintsDuringTheWait = -1;
    bool barShown = true;
    int ticksAtThisPosition = 0;
    const Watch watch([&] {
        wxWindow* wait = shownWindow("dlg-HARL KIV Explorer");
        if (!wait)
            return;
        const auto* gauge = dynamic_cast<wxGauge*>(findWidget(*wait, "ctl-268"));
        const auto* animation = dynamic_cast<gui::AnimationView*>(findWidget(*wait, "ctl-253"));
        if (!gauge || !animation)
            return;
        barShown = barShown && gauge->IsShownOnScreen();
        if (bar.empty() || bar.back() != gauge->GetValue()) {
            bar.push_back(gauge->GetValue());
            ticksAtThisPosition = 0;
        }
        // A few ticks after the bar moved, its new place has reached the screen.
        if (bar.size() == 2 && ++ticksAtThisPosition == 5)
            screenshotAsItIs("wait-dialog");
        framesPainted = animation->framesPainted();
        if (paintsDuringTheWait < 0)
            paintsDuringTheWait = listPaints;
        list().rowsWindow()->Refresh();
    });
    chooseMenu("Copy from phone...");
    ASSERT_TRUE(settle([&] { return std::filesystem::exists(destination) && !frame().busy(); }));
    EXPECT_EQ(readFile(destination).size(), 96u * 1024);
    ASSERT_GE(paintsDuringTheWait, 0) << "no wait dialog was seen during the transfer";
    EXPECT_TRUE(barShown) << "the bar is left out of the wait dialog";
    ASSERT_GE(bar.size(), 3u) << "the bar did not move during the transfer";
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GE(framesPainted, 3u) << "the animation did not advance during the transfer";
    EXPECT_GT(listPaints - paintsDuringTheWait, 2) << "the window did not repaint during the transfer";
}

} // namespace
} // namespace guitest
