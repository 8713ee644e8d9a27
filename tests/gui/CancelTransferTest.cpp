// The transfers' Cancel in the window: the Options menu that sets the control's bits, and the wait
// dialog's Cancel button pressed with the pointer during a throttled copy.

#include "WindowFixture.h"

#include "gui/OptionsMenu.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>

namespace guitest {
namespace {

constexpr int kFileSize = 96 * 1024;
// The phone holds the copy here until the bar has shown it, so that the press lands at this point.
constexpr int kPressAt = 32 * 1024;

class CancelTransferTest : public WindowTest {
protected:
    void makePhone() override
    {
        WindowTest::makePhone();
        writeFile(phone() / "video.bin", std::string(kFileSize, 'v'));
    }
    void addOptions(host::HostOptions& options) override
    {
        options.throttle = 32 * 1024;
        options.chunk = 4096;
        options.holdAt = kPressAt;
        options.optionBits |= 0x2000; // --cancel
    }

    void chooseMenu(const char* menu, const char* entry)
    {
        const int id = frame().GetMenuBar()->FindMenuItem(menu, entry);
        ASSERT_NE(id, wxNOT_FOUND) << entry;
        ASSERT_TRUE(frame().GetMenuBar()->IsEnabled(id)) << entry << " is grayed";
        wxCommandEvent chosen(wxEVT_MENU, id);
        frame().GetEventHandler()->ProcessEvent(chosen);
        settleBriefly();
    }

    bool checked(int id) { return frame().GetMenuBar()->IsChecked(id); }

    std::uint32_t optionMask()
    {
        return static_cast<std::uint32_t>(frame().host().control().call(u"OptionMask", {}).value.asLong());
    }

    bool raised(const std::string& event)
    {
        const std::vector<std::string>& events = frame().host().events().events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// Runs `look` every few ticks of whichever loop runs, the control's waits for its worker included.
class Watch : public wxTimer {
public:
    explicit Watch(std::function<void()> look) : look_(std::move(look)) { Start(20); }
    void Notify() override { look_(); }

private:
    std::function<void()> look_;
};

// --cancel checks its item; each item turns its own bit over and leaves the others.
TEST_F(CancelTransferTest, TheOptionsMenuShowsAndSetsTheControlsBits)
{
    EXPECT_FALSE(checked(gui::optionsMenu::keepDates));
    EXPECT_TRUE(checked(gui::optionsMenu::cancelTransfers));
    EXPECT_FALSE(checked(gui::optionsMenu::answerForRest));
    const std::uint32_t before = optionMask();
    EXPECT_EQ(before & 0x7000u, 0x2000u);

    chooseMenu("Options", "Keep the files' dates");
    chooseMenu("Options", "Answer once for the rest of a command");
    EXPECT_EQ(optionMask(), before | 0x5000u);
    EXPECT_TRUE(checked(gui::optionsMenu::keepDates));
    EXPECT_TRUE(checked(gui::optionsMenu::answerForRest));

    chooseMenu("Options", "Cancel button for transfers");
    EXPECT_EQ(optionMask(), (before | 0x5000u) & ~0x2000u);
    EXPECT_FALSE(checked(gui::optionsMenu::cancelTransfers));
}

// The person copies a file over an older PC copy and presses the wait dialog's Cancel with the pointer
// a third of the way through: the PC file keeps its bytes, no box is shown, and the control says what
// it did not copy.
TEST_F(CancelTransferTest, CancelPressedDuringACopyLeavesThePcFileAsItWas)
{
    const std::filesystem::path destination = pc() / "video.bin";
    writeFile(destination, "the older copy");
    clickAt(list(), listPoint(listRow("video.bin")));
    whenShown("dlg-Copy File from Phone", [&](wxWindow& dialog) {
        wxWindow* edit = findWidget(dialog, "ctl-1030");
        ASSERT_NE(edit, nullptr);
        clickAt(*edit, {5, edit->GetClientSize().y / 2});
        pressKey('A', wxMOD_CONTROL);
        type(destination.string());
        clickButton(dialog, "OK");
    });
    whenShown("dlg-Select Save Location and File", [&](wxWindow& question) { clickButton(question, "YES"); });

    // A few ticks after the bar got to where the phone waits, that has reached the screen: the pointer
    // goes onto Cancel and presses it.
    wxUIActionSimulator person;
    int ticksThere = 0;
    bool pressed = false;
    std::string pressedLabel;
    const Watch watch([&] {
        wxWindow* wait = shownWindow("dlg-HARL KIV Explorer");
        if (!wait)
            return;
        const auto* gauge = dynamic_cast<wxGauge*>(findWidget(*wait, "ctl-268"));
        auto* cancel = dynamic_cast<wxButton*>(findWidget(*wait, "ctl-2"));
        if (!gauge || !cancel)
            return;
        if (pressed) {
            pressedLabel = cancel->GetLabel().utf8_string();
            return;
        }
        if (gauge->GetValue() < kPressAt)
            return;
        // A person's click lasts a while: the button goes down, and comes up a few ticks later.
        ++ticksThere;
        if (ticksThere == 3) {
            screenshotAsItIs("wait-dialog-cancel");
            person.MouseMove(cancel->ClientToScreen({cancel->GetClientSize().x / 2, cancel->GetClientSize().y / 2}));
        } else if (ticksThere == 5) {
            person.MouseDown();
        } else if (ticksThere == 10) {
            pressed = true;
            person.MouseUp();
        }
    });
    chooseMenu("Phone", "Copy from phone...");
    ASSERT_TRUE(settle([&] { return answered() && pressed && !frame().busy(); }))
        << "the wait dialog's Cancel was never pressed";
    EXPECT_EQ(pressedLabel, "Cancelling...");
    EXPECT_TRUE(readFile(destination) == "the older copy") << readFile(destination).size() << " bytes";
    EXPECT_EQ(shownWindow("message-box"), nullptr);
    EXPECT_TRUE(raised("DebugMessage Copy from phone cancelled: 0 of 1 files copied; not copied: video.bin."));
    EXPECT_EQ(statusText(0), "Copy from phone cancelled: 0 of 1 files copied; not copied: video.bin.");
}

} // namespace
} // namespace guitest
