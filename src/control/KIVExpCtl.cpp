/*
 * Sets the control up and tears it down, stores its simple properties and answers questions about
 * its present state. A property setter stores the value first and then passes on what depends on
 * it: the write permission to both views, and the mask of allowed operations to the host. That
 * mask is worked out afresh from focus, selection, lock and readiness each time, so it is never
 * stored. The getters for the phone's interfaces choose between two sets by the file subsystem id
 * alone, so changing the id switches them all together.
 */
#include "control/KIVExpCtl.h"

#include "control/KIVExpContainerSide.h"

#include "dragdrop/StartListDrag.h"
#include "phone/FailureReport.h"
#include "phone/OptionMask.h"
#include "phone/PhonePaths.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "views/DropNames.h"

namespace control {

CKIVExpCtl::CKIVExpCtl()
    : ControlBase(IID__DKIVExp, std::type_identity<_DKIVExpEvents>{}), tree_(*this), list_(*this),
      dispatch_(automationMembers())
{
    containerSide_ = std::make_unique<KIVExpContainerSide>(*this);
    dragSource_.SetServices(this);
    list_.setControlKeyQuery(views::controlKeyHeld);
    // The whole drag runs as one command: it is refused while another runs, and calls that the
    // host makes during it are deferred or refused by the same rules.
    list_.setDragStartHandler([this](int row, win::POINT) {
        runCommand([this, row] {
            dragdrop::startListDrag(list_, row, &dragSource_, static_cast<com::CLIPFORMAT>(list_.privateFormat()),
                desktop(),
                (optionMask_ & phone::options::kKeepDates) != 0 ? dragdrop::DraggedDates::kept
                                                                 : dragdrop::DraggedDates::copyTime);
            return true;
        });
    });
}

CKIVExpCtl::~CKIVExpCtl()
{
    destroying_ = true;
    // The list's rows point into the records.
    list_.clearRows();
    records_.freeAll();
    try {
        copyFromPhone_.DeleteTempFiles();
    } catch (...) {
        // A destructor must not throw; what could be reported has been.
    }
}

void CKIVExpCtl::setSplitterPos(com::LONG position)
{
    // A position outside 20 to 300 is replaced by the default, not moved to the nearest limit: 300
    // stays 300, but 301 becomes 160.
    splitterPos_ = position >= 20 && position <= 300 ? position : 160;
    SetModifiedFlag();
}

void CKIVExpCtl::setOptionMask(com::LONG mask)
{
    optionMask_ = mask;
    // The mask holds the rule that writes need the lock, so a new mask can change what the views
    // may do.
    refreshWriteAllowed();
}

void CKIVExpCtl::setPhoneLocked(com::BOOL locked)
{
    phoneLocked_ = locked;
    // The views are updated before the event is raised, so a host that calls back from its handler
    // finds them in the new state.
    refreshWriteAllowed();
    raiseAllowedOperations();
    SetModifiedFlag();
}

void CKIVExpCtl::setPhoneReady(com::BOOL ready)
{
    phoneReady_ = ready;
    tree_.setPhoneReady(ready == 1);
    list_.setPhoneReady(ready == 1);
    raiseAllowedOperations();
    SetModifiedFlag();
}

void CKIVExpCtl::refreshWriteAllowed()
{
    // Asks without a message: this is a change of state, not an attempt to write, so nobody should
    // see a box.
    const bool allowed = writeAllowed(false);
    tree_.setWriteAllowed(allowed);
    list_.setWriteAllowed(allowed);
}

bool CKIVExpCtl::writeAllowed(bool showMessage)
{
    // Without the option bit, writes are allowed whatever the lock says; with it, the lock value
    // must be nonzero.
    const bool allowed = (optionMask_ & phone::options::kWritesNeedLock) == 0 || phoneLocked_ != 0;
    if (!allowed && showMessage)
        phone::showMessage(*this, phone::loadString(phone::IDS_PHONE_NOT_LOCKED));
    return allowed;
}

com::ComPtr<phone::IPhoneFileSystem> CKIVExpCtl::currentFileSystem() const
{
    // Only id 62 selects the alternate set; every other id gets the primary one.
    return fileSubsystemId_ == kAlternateSubsystem ? alternateFs_ : primaryFs_;
}

com::ComPtr<phone::IPhoneFileSystem2> CKIVExpCtl::currentExtendedFileSystem() const
{
    return fileSubsystemId_ == kAlternateSubsystem ? alternateFs2_ : primaryFs2_;
}

// Asked once or more for every entry a walk lists: compares without taking references.
bool CKIVExpCtl::isCurrentFileSystem(
    const phone::IPhoneFileSystem* fileSystem, const phone::IPhoneFileSystem2* extended) const
{
    // Both interfaces must belong to the current set; a match of one alone is not enough.
    const bool alternate = fileSubsystemId_ == kAlternateSubsystem;
    return (alternate ? alternateFs_ : primaryFs_).get() == fileSystem &&
        (alternate ? alternateFs2_ : primaryFs2_).get() == extended;
}

com::ComPtr<phone::IPhoneFileUtility> CKIVExpCtl::currentUtility() const
{
    return fileSubsystemId_ == kAlternateSubsystem ? alternateUtility_ : primaryUtility_;
}

// The host receives its own copy of the text by address; it is freed when the event returns.
void CKIVExpCtl::raiseDebugMessage(const std::u16string& text)
{
    // The length is given explicitly, so empty text yields an allocated empty string, and null can
    // only mean that memory ran out.
    com::BSTR copy = com::SysAllocStringLen(text.data(), static_cast<com::UINT>(text.size()));
    if (!copy)
        com::_com_issue_error(com::E_OUTOFMEMORY);
    FireEvent(eventDispid::kDebugMessage, {com::Variant::byRef(&copy)});
    com::SysFreeString(copy);
}

std::u16string CKIVExpCtl::GetErrorText(com::LONG code) const
{
    return phone::GetErrorText(code);
}

std::u16string CKIVExpCtl::normalisePhonePath(const std::u16string& path) const
{
    return phone::normalisePhonePath(path, optionMask_);
}

std::u16string CKIVExpCtl::parentOfPhonePath(const std::u16string& path) const
{
    return phone::parentOfPhonePath(path, optionMask_);
}

std::u16string CKIVExpCtl::nameOfPhonePath(const std::u16string& path) const
{
    return phone::nameOfPhonePath(path, optionMask_);
}

// With the focus in the list, a directory as the first selected row is the target, found in the
// tree by its path; later selected rows do not count. In every other case, such as a file in that
// row, it is the directory selected in the tree.
views::CDirContents* CKIVExpCtl::GetTargetDirectory()
{
    if (win::GetFocus() == list_.hwnd()) {
        const int first = list_.GetNextItem(-1, ui::LVNI_SELECTED);
        const views::CDirItem* record = first >= 0 ? list_.recordAt(first) : nullptr;
        if (record && record->type == views::kDirectory)
            return tree_.recordOf(tree_.findItemByPath(record->path));
    }
    return tree_.recordOf(tree_.GetSelectedItem());
}

// Starts from what is possible without a selection, adds what the focused view's selection
// permits, and then takes away what the lock and the phone's state forbid. The removals must come
// after the additions, or a selected row would bring forbidden bits back.
com::LONG CKIVExpCtl::operationMask() const
{
    // Create (0x003) and move to parent (0x040).
    com::LONG mask = 0x043;
    const win::HWND focus = win::GetFocus();
    if (focus == tree_.hwnd()) {
        // The two values differ in 0x040 only: the root has no parent to move to.
        if (const ui::HTREEITEM selected = tree_.GetSelectedItem())
            mask = tree_.GetParentItem(selected) ? 0x14F : 0x10F;
    }
    if (focus == list_.hwnd()) {
        // The rows' bits are united, so one suitable row is enough to offer an operation. A file
        // and a link together give 0x043 | 0x13F | 0x12B = 0x17F, although a link alone offers
        // neither open nor copy.
        for (const views::CDirItem* record : list_.selectedRecords()) {
            switch (record->type) {
            case views::kFile: mask |= 0x13F; break;
            case views::kDirectory: mask |= 0x10F; break;
            case views::kLink: mask |= 0x12B; break;
            case views::kItemFile: mask |= 0x123; break;
            default: break;
            }
        }
    }
    // Takes away create, delete and new link. For a selected file, 0x17F becomes 0x074: open,
    // copy, properties and move to parent remain.
    if ((optionMask_ & phone::options::kWritesNeedLock) != 0 && phoneLocked_ == 0)
        mask &= ~0x10B;
    // Without a ready phone only move to parent is left of the bits gathered so far.
    if (phoneReady_ == 0)
        mask &= ~0x13F;
    // Added last, because a reset has to stay on offer when the phone is not ready: 0x040 then
    // becomes 0x0C0.
    if (offlineByControl_)
        mask |= allowedOperations::kReset;
    return mask;
}

void CKIVExpCtl::raiseAllowedOperations()
{
    FireEvent(eventDispid::kAllowedOperations, {com::Variant(operationMask())});
}

void CKIVExpCtl::setListView(ui::UINT view)
{
    list_.SetView(view);
}

com::SHORT CKIVExpCtl::GetListState() const
{
    // The host gets these fixed numbers; a view that is none of the four is reported as the report
    // view, 1.
    switch (list_.GetView()) {
    case ui::LVS_ICON: return 0;
    case ui::LVS_REPORT: return 1;
    case ui::LVS_SMALLICON: return 2;
    case ui::LVS_LIST: return 3;
    default: return 1;
    }
}

} // namespace control
