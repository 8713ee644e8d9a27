/*
 * Builds the three property pages as data, in dialog units, from a few helpers that fix the
 * columns and styles. The order of the controls matters as much as their positions: it decides
 * which radio buttons exclude one another and which index each one has. The page classes find the
 * controls by id and fill, hide or disable them. Each page is 217 by 154.
 */
#include "operations/FilePropertyTemplates.h"

#include "phone/StringTable.h"

namespace operations {
namespace {

using namespace ui;

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
// WS_GROUP starts a new group that runs to the next control with the style. Without it on a first
// button, checking that button would clear one in the preceding group.
constexpr DWORD kFirstOfGroup = WS_GROUP | WS_TABSTOP;

// Labels span 7 to 47 and values 50 to 210, so the two share a line when given the same y.
ControlTemplate label(int id, int y, phone::StringId text, bool visible = true)
{
    return {ControlClass::staticControl, id, dialogRect(7, y, 40, 8), phone::loadString(text), SS_LEFT, visible};
}

ControlTemplate value(int id, int y, bool visible = true)
{
    return {ControlClass::staticControl, id, dialogRect(50, y, 160, 8), {}, SS_LEFT, visible};
}

ControlTemplate groupBox(int id, RECT rect, phone::StringId text)
{
    // The box carries WS_GROUP itself, which closes the group of the controls listed before it.
    return {ControlClass::button, id, rect, phone::loadString(text), BS_GROUPBOX | WS_GROUP};
}

ControlTemplate radio(int id, int x, int y, phone::StringId text, DWORD style = 0)
{
    return {ControlClass::button, id, dialogRect(x, y, 64, 10), phone::loadString(text), BS_AUTORADIOBUTTON | style};
}

// One group of the Time page, `y` dialog units down.
void addTimeGroup(std::vector<ControlTemplate>& controls, int y, int box, phone::StringId caption, int dontChange,
    int usePc, int custom, int time, int date)
{
    // The box is 44 high. The two captioned buttons sit at y + 11 and y + 25, and the custom one
    // at y + 18, halfway between them. Listed in this order they are choices 0, 1 and 2, the
    // values of dontChange, usePc and custom in CFileTimePage.
    controls.push_back(groupBox(box, dialogRect(7, y, 203, 44), caption));
    controls.push_back(radio(dontChange, 13, y + 11, phone::IDS_DONT_CHANGE, kFirstOfGroup));
    controls.push_back(radio(usePc, 13, y + 25, phone::IDS_DATE_USE_PC));
    // The custom choice has no text of its own: the pickers beside it are what it chooses.
    controls.push_back({ControlClass::button, custom, dialogRect(80, y + 18, 10, 10), {}, BS_AUTORADIOBUTTON});
    // WS_GROUP here ends the radio group, so the pickers are not part of it; the date picker,
    // without the style, belongs to the time picker's group.
    controls.push_back(
        {ControlClass::dateTimePicker, time, dialogRect(94, y + 16, 54, 14), {}, DTS_TIMEFORMAT | kFirstOfGroup});
    controls.push_back(
        {ControlClass::dateTimePicker, date, dialogRect(152, y + 16, 52, 14), {}, DTS_SHORTDATEFORMAT | WS_TABSTOP});
}

} // namespace

// Lines are 14 units apart, from 10 to 80. The links, mode and target labels have ids of their own
// because the page shows or hides them; the others share IDC_STATIC, as nothing looks them up.
DialogTemplate fileInfoTemplate()
{
    return {IDD_FILE_INFO,
            phone::loadString(phone::IDS_FILE_INFO_CAPTION),
            dialogRect(0, 0, 217, 154),
            kPageStyle,
            {},
            {label(IDC_STATIC, 10, phone::IDS_FILENAME_LABEL),
             value(IDC_INFO_FILENAME, 10),
             label(IDC_STATIC, 24, phone::IDS_SIZE_LABEL),
             value(IDC_INFO_SIZE, 24),
             label(IDC_STATIC, 38, phone::IDS_DATE_LABEL),
             value(IDC_INFO_DATE, 38),
             label(IDC_INFO_LINKS_LABEL, 52, phone::IDS_LINKS_LABEL),
             value(IDC_INFO_LINKS, 52),
             label(IDC_INFO_MODE_LABEL, 66, phone::IDS_MODE_LABEL),
             value(IDC_INFO_MODE, 66),
             label(IDC_INFO_TARGET_LABEL, 80, phone::IDS_TARGET_LABEL, false),
             value(IDC_INFO_TARGET, 80, false)}};
}

// The order within each group must match the indexes CFileAttributesPage computes: Read-only,
// third in its group, is mask choice 2. Only the first button of a group takes kFirstOfGroup.
DialogTemplate fileAttributesTemplate()
{
    return {IDD_FILE_ATTRIBUTES,
            phone::loadString(phone::IDS_ATTRIBUTES_CAPTION),
            dialogRect(0, 0, 217, 154),
            kPageStyle,
            {},
            {groupBox(IDC_MASK_GROUP, dialogRect(7, 7, 74, 70), phone::IDS_ATTRIBUTE_MASK_GROUP),
             radio(IDC_MASK_UNRESTRICTED, 13, 18, phone::IDS_PAGE_MASK_UNRESTRICTED, kFirstOfGroup),
             radio(IDC_MASK_PERMANENT, 13, 30, phone::IDS_MASK_PERMANENT),
             radio(IDC_MASK_READ_ONLY, 13, 42, phone::IDS_MASK_READ_ONLY),
             radio(IDC_MASK_SYSTEM_PERMANENT, 13, 54, phone::IDS_MASK_SYSTEM_PERMANENT),
             radio(IDC_MASK_REMOTE_LINK, 13, 66, phone::IDS_MASK_REMOTE_LINK),

             groupBox(IDC_BUFFERING_GROUP, dialogRect(85, 7, 60, 70), phone::IDS_BUFFERING_GROUP),
             radio(IDC_BUFFERING_PROHIBIT, 91, 18, phone::IDS_BUFFERING_PROHIBIT, kFirstOfGroup),
             radio(IDC_BUFFERING_ALLOW, 91, 30, phone::IDS_PAGE_BUFFERING_ALLOW),

             groupBox(IDC_CLEAN_UP_GROUP, dialogRect(149, 7, 61, 70), phone::IDS_CLEAN_UP_GROUP),
             radio(IDC_CLEAN_UP_CLOSE, 155, 18, phone::IDS_PAGE_CLEAN_UP_CLOSE, kFirstOfGroup),
             radio(IDC_CLEAN_UP_DISCARD, 155, 30, phone::IDS_CLEAN_UP_DISCARD),
             radio(IDC_CLEAN_UP_TRUNCATE, 155, 42, phone::IDS_CLEAN_UP_TRUNCATE),
             radio(IDC_CLEAN_UP_REVERT, 155, 54, phone::IDS_CLEAN_UP_REVERT)}};
}

DialogTemplate fileTimeTemplate()
{
    DialogTemplate page{IDD_FILE_TIME, phone::loadString(phone::IDS_TIME_CAPTION), dialogRect(0, 0, 217, 154),
                        kPageStyle, {}, {}};
    // The groups start at 4, 54 and 104: each 44-unit box leaves a gap of 6, and the last ends at
    // 148, inside the page's 154. This box can be IDC_STATIC, while the other two need ids because
    // the page disables them on a file system that is not extended.
    addTimeGroup(page.controls, 4, IDC_STATIC, phone::IDS_CHANGE_DATE_GROUP, IDC_CHANGE_DONT_CHANGE,
        IDC_CHANGE_USE_PC, IDC_CHANGE_CUSTOM, IDC_CHANGE_TIME, IDC_CHANGE_DATE);
    addTimeGroup(page.controls, 54, IDC_MODIFIED_GROUP, phone::IDS_MODIFIED_DATE_GROUP, IDC_MODIFIED_DONT_CHANGE,
        IDC_MODIFIED_USE_PC, IDC_MODIFIED_CUSTOM, IDC_MODIFIED_TIME, IDC_MODIFIED_DATE);
    addTimeGroup(page.controls, 104, IDC_ACCESSED_GROUP, phone::IDS_ACCESSED_DATE_GROUP, IDC_ACCESSED_DONT_CHANGE,
        IDC_ACCESSED_USE_PC, IDC_ACCESSED_CUSTOM, IDC_ACCESSED_TIME, IDC_ACCESSED_DATE);
    return page;
}

} // namespace operations
