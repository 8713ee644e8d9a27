/*
 * Checks the bit mask of operations that the control offers its host, and the state it is built
 * from: the focused view, the selection in it, the option mask, whether the phone is ready and
 * locked, and the offline flag. The fixture fills the emulated phone with one entry of each kind,
 * and the tests change one condition after another and compare the whole mask. The rest covers the
 * events that announce the mask, the write permission, the target directory and the move to the
 * parent.
 */
#include "ControlFixture.h"

#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace control::test {
namespace {

class OperationMaskTest : public ControlTest {
protected:
    // The base fixture has to be set up first, and the entries have to exist before the control
    // explores the phone, so that tree and list already show them when a test begins.
    void SetUp() override
    {
        ControlTest::SetUp();
        addDirectory(u"dir");
        addDirectory(u"dir/sub");
        addFile(u"file.txt");
        ASSERT_EQ(phone.fileSystem().createLink(u"file.txt", u"link"), emulator::FsError::None);
        ASSERT_EQ(phone.fileSystem().putItemFile(u"item", {1}), emulator::FsError::None);
        startAndExplore();
    }

    // Focuses the list and selects the rows with these names.
    void selectRows(std::initializer_list<const char*> names)
    {
        views::CKIVListCtrl& list = control->list();
        win::SetFocus(list.hwnd());
        // Index -1 addresses every row, so this clears the old selection before the new one is
        // built up.
        list.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (const char* name : names) {
            // A name without a row selects nothing and fails nothing here; it shows only in the
            // result that the test compares.
            for (int row = 0; row < list.GetItemCount(); ++row) {
                if (narrow(list.recordAt(row)->name) == name)
                    list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
            }
        }
    }
};

TEST_F(OperationMaskTest, FollowsTheFocusedViewAndItsSelection)
{
    win::SetFocus(nullptr);
    EXPECT_EQ(control->operationMask(), 0x043);

    win::SetFocus(control->tree().hwnd());
    EXPECT_EQ(control->operationMask(), 0x10F); // the root has no parent
    control->tree().SelectItem(control->tree().findItemByPath(u"dir"));
    // This is the root's 0x10F with 0x040 added, the bit withheld while the tree has the focus at
    // the root.
    EXPECT_EQ(control->operationMask(), 0x14F);

    // The list shows the children of the tree's selection. With dir still selected it would hold
    // only sub, and none of the names below would be found.
    control->tree().SelectItem(control->rootTreeItem());
    struct Case {
        std::initializer_list<const char*> rows;
        com::LONG mask;
    };
    // Each selected row adds its bits to the base 0x043, and several rows give the union: dir and
    // link make 0x10F | 0x12B = 0x12F, and with the base 0x16F.
    const Case cases[] = {
        {{}, 0x043},
        {{"file.txt"}, 0x043 | 0x13F},
        {{"dir"}, 0x043 | 0x10F},
        {{"link"}, 0x043 | 0x12B},
        {{"item"}, 0x043 | 0x123},
        {{"dir", "link"}, 0x043 | 0x10F | 0x12B},
    };
    for (const Case& c : cases) {
        selectRows(c.rows);
        EXPECT_EQ(control->operationMask(), c.mask) << c.rows.size();
    }
}

TEST_F(OperationMaskTest, WritesNotAllowedPhoneNotReadyAndOfflineChangeTheMask)
{
    selectRows({"file.txt"});
    put(u"OptionMask", com::Variant(com::LONG{0x008}));
    put(u"PhoneLocked", com::Variant(false));
    // The file's full mask is 0x043 | 0x13F = 0x17F. Without write permission the bits in 0x10B
    // drop out, which leaves 0x074.
    EXPECT_EQ(control->operationMask(), 0x17F & ~0x10B);
    put(u"PhoneReady", com::Variant(false));
    EXPECT_EQ(control->operationMask(), 0x040);
    control->setOfflineByControl(true);
    EXPECT_EQ(control->operationMask(), 0x0C0);
    // With the phone not ready the focus makes no difference: the mask is 0x0C0 with the list
    // focused and without any focus.
    win::SetFocus(nullptr);
    EXPECT_EQ(control->operationMask(), 0x0C0);
}

TEST_F(OperationMaskTest, PropertiesAndNotificationsRaiseAllowedOperations)
{
    sink->events.clear();
    win::SetFocus(nullptr);
    put(u"PhoneLocked", com::Variant(true));
    put(u"PhoneReady", com::Variant(true));
    put(u"OptionMask", com::Variant(com::LONG{0})); // raises nothing
    // One event each from PhoneLocked and PhoneReady, sent even though the mask is the same both
    // times.
    EXPECT_EQ(sink->events, (std::vector<std::string>{"AllowedOperations 0x43", "AllowedOperations 0x43"}));

    sink->events.clear();
    control->tree().SelectItem(control->tree().findItemByPath(u"dir"));
    // Selecting dir announces the mask, but neither view has the focus, so it stays at the base
    // value.
    EXPECT_EQ(sink->events, (std::vector<std::string>{"AllowedOperations 0x43"}));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"sub"}));
}

TEST_F(OperationMaskTest, WriteAllowedFollowsTheOptionAndTheLock)
{
    struct Case {
        com::LONG mask;
        bool locked;
        bool allowed;
    };
    // Only bit 0x008 makes writing depend on the lock: 0x007 sets the three bits below it and
    // still allows writing to an unlocked phone.
    for (const Case& c : {Case{0, false, true}, Case{0x008, false, false}, Case{0x008, true, true}, Case{0x007, false, true}}) {
        put(u"OptionMask", com::Variant(c.mask));
        put(u"PhoneLocked", com::Variant(c.locked));
        EXPECT_EQ(control->tree().writeAllowed(), c.allowed);
        EXPECT_EQ(control->list().writeAllowed(), c.allowed);
        EXPECT_EQ(control->writeAllowed(false), c.allowed);
    }
    desktop.answerMessageBox(ui::IDOK,
        u"The operation you wish to perform cannot be completed because the phone is not locked for exclusive "
        u"access.  Please lock the phone for exclusive access or override this protection in the user "
        u"preferences.");
    put(u"OptionMask", com::Variant(com::LONG{0x008}));
    put(u"PhoneLocked", com::Variant(false));
    // Called with true, a refusal also puts up the message box prepared above; the loop passes
    // false and just reads the answer.
    EXPECT_FALSE(control->writeAllowed(true));
    EXPECT_EQ(desktop.messageBoxes().back().caption, u"HARL KIV Explorer");
    EXPECT_EQ(desktop.messageBoxes().back().flags, ui::MB_OK | ui::MB_ICONERROR);
}

TEST_F(OperationMaskTest, TargetDirectoryIsTheTreeSelectionOrTheListsFirstSelectedDirectory)
{
    win::SetFocus(control->tree().hwnd());
    // The root's record is found under the empty path.
    EXPECT_EQ(control->GetTargetDirectory(), control->records().find(u""));
    selectRows({"dir"});
    EXPECT_EQ(control->GetTargetDirectory(), control->records().find(u"dir"));
    selectRows({"file.txt"});
    // A selected file is no directory, so the answer falls back to the tree's selection, here the
    // root.
    EXPECT_EQ(control->GetTargetDirectory(), control->records().find(u""));
    control->tree().SelectItem(nullptr);
    EXPECT_EQ(control->GetTargetDirectory(), nullptr);
}

TEST_F(OperationMaskTest, MoveToParentSelectsTheParentAndFocusesTheTree)
{
    control->tree().SelectItem(control->tree().findItemByPath(u"dir/sub"));
    win::SetFocus(control->list().hwnd());
    call(u"MoveToParent");
    // One step up from dir/sub is dir; the next call reaches the root, and the third leaves it
    // selected.
    EXPECT_EQ(control->tree().GetSelectedItem(), control->tree().findItemByPath(u"dir"));
    EXPECT_EQ(win::GetFocus(), control->tree().hwnd());
    call(u"MoveToParent");
    call(u"MoveToParent"); // at the root: nothing more
    EXPECT_EQ(control->tree().GetSelectedItem(), control->rootTreeItem());
}

} // namespace
} // namespace control::test
