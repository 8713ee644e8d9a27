/*
 * Turns what the desktop showed, and what was asked of the shell and the file chooser, into stable
 * text for records and failure messages. Small helpers name icons, buttons, flags, results,
 * cursors and drop effects, and values without a name mostly fall back to a number so that they
 * stay visible. The request and window helpers build the strings that a Shown entry carries in its
 * text and caption, and describe() later joins those with the entry's flags and result. Nothing
 * here keeps state, and describe() reads only the entry's own copies, so it needs no live window.
 */
#include "platform/desktop/Shown.h"

#include "text/Decimal.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Cursor.h"

namespace desktop {
namespace {

// Serves message boxes and beeps alike; the mask drops the button bits and other flags that share
// the same word.
std::u16string iconName(UINT flags)
{
    switch (flags & ui::MB_ICONMASK) {
    case ui::MB_ICONERROR: return u"error";
    case ui::MB_ICONQUESTION: return u"question";
    case ui::MB_ICONEXCLAMATION: return u"warning";
    case ui::MB_ICONINFORMATION: return u"information";
    default: return u"plain";
    }
}

std::u16string buttonsName(UINT flags)
{
    switch (flags & ui::MB_BUTTONMASK) {
    case ui::MB_OK: return u"OK";
    case ui::MB_OKCANCEL: return u"OK/Cancel";
    case ui::MB_YESNOCANCEL: return u"Yes/No/Cancel";
    case ui::MB_YESNO: return u"Yes/No";
    default: return u"buttons " + Lang::Platform::decimal(flags & ui::MB_BUTTONMASK);
    }
}

std::u16string sheetButtons(UINT flags)
{
    return flags & ui::PSH_NOAPPLYNOW ? u"OK/Cancel" : u"OK/Cancel/Apply";
}

// Digits come out lowest first, so each goes in at the front: 26 gives "a", then "1a", hence
// "0x1a". The do-while runs once even for zero, which gives "0x0".
std::u16string hex(unsigned long value)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return u"0x" + out;
}

// Names come in table order, whatever order the caller combined the flags in, so equal flags give
// equal text.
std::u16string flagNames(win::DWORD flags)
{
    static constexpr std::pair<win::DWORD, const char16_t*> names[] = {
        {OFN_READONLY, u"read-only"},
        {OFN_OVERWRITEPROMPT, u"overwrite-prompt"},
        {OFN_HIDEREADONLY, u"hide-read-only"},
        {OFN_NOCHANGEDIR, u"no-change-dir"},
        {OFN_ALLOWMULTISELECT, u"multiple-selection"},
        {OFN_PATHMUSTEXIST, u"path-must-exist"},
        {OFN_FILEMUSTEXIST, u"file-must-exist"},
        {OFN_CREATEPROMPT, u"create-prompt"},
        {OFN_NOREADONLYRETURN, u"no-read-only-return"},
        {OFN_EXPLORER, u"explorer"},
    };
    std::u16string text;
    for (const auto& [flag, name] : names) {
        if (flags & flag) {
            text += text.empty() ? u"" : u"|";
            text += name;
            // Clearing each named bit leaves only the unnamed ones for the hex remainder below:
            // OFN_PATHMUSTEXIST with an unnamed bit 0x10 reads "path-must-exist|0x10".
            flags &= ~flag;
        }
    }
    if (flags)
        text += (text.empty() ? u"" : u"|") + hex(flags);
    return text.empty() ? u"none" : text;
}

} // namespace

std::u16string resultName(int result)
{
    switch (result) {
    case ui::IDOK: return u"OK";
    case ui::IDCANCEL: return u"Cancel";
    case ui::IDYES: return u"Yes";
    case ui::IDNO: return u"No";
    default: return Lang::Platform::decimal(result);
    }
}

// Quotes inside the text are not escaped.
std::u16string quoted(const std::u16string& text)
{
    return u"\"" + text + u"\"";
}

// Reads the title at the time of the call, so a dialog that changes its title is named differently
// afterwards.
std::u16string dialogName(const ui::Dialog& dialog)
{
    return u"dialog " + Lang::Platform::decimal(dialog.templateId()) + u" " + quoted(dialog.GetWindowText());
}

std::u16string sheetName(const ui::PropertySheet& sheet)
{
    return u"property sheet " + quoted(sheet.title());
}

// Size is the difference of the edges: left 10, right 310, top 20 and bottom 140 give "at 10,20
// 300x120".
std::u16string placement(const ui::Dialog& window)
{
    const ui::RECT rect = window.windowRect();
    return u"at " + Lang::Platform::decimal(rect.left) + u"," + Lang::Platform::decimal(rect.top) + u" " + Lang::Platform::decimal(rect.right - rect.left) + u"x" +
        Lang::Platform::decimal(rect.bottom - rect.top);
}

// Compares handles, which relies on LoadCursorW returning the same handle each time for the same
// system cursor.
std::u16string cursorName(win::HCURSOR cursor)
{
    if (cursor == win::LoadCursorW(nullptr, win::IDC_WAIT))
        return u"wait";
    if (cursor == win::LoadCursorW(nullptr, win::IDC_ARROW))
        return u"arrow";
    if (cursor == win::LoadCursorW(nullptr, win::IDC_SIZEWE))
        return u"size west-east";
    return cursor ? u"other" : u"none";
}

// Tests each bit separately because an effect can be a combination: copy with move reads "copy
// move". Other bits are ignored, so a value with none of these three reads "none".
std::u16string dropEffectName(com::DROPEFFECT effect)
{
    std::u16string name;
    const auto add = [&](com::DROPEFFECT bit, const char16_t* text) {
        if (effect & bit)
            name += (name.empty() ? u"" : u" ") + std::u16string(text);
    };
    add(com::DROPEFFECT_COPY, u"copy");
    add(com::DROPEFFECT_MOVE, u"move");
    add(com::DROPEFFECT_LINK, u"link");
    return name.empty() ? u"none" : name;
}

std::u16string describeShellRequest(const ShellExecuteRequest& request)
{
    // An empty verb is written without quotes, which keeps it distinct from a verb that is
    // literally "default".
    std::u16string text = request.verb.empty() ? std::u16string(u"default") : quoted(request.verb);
    text += u" " + quoted(request.file);
    if (!request.parameters.empty())
        text += u" parameters " + quoted(request.parameters);
    if (!request.directory.empty())
        text += u" in " + quoted(request.directory);
    return text + u" show " + Lang::Platform::decimal(request.showCommand);
}

// Title, filter and flags are written even when empty or zero; the other parts appear only when
// set.
std::u16string describeChooserRequest(const FileChooserRequest& request)
{
    std::u16string text = quoted(request.title) + u" filter " + quoted(request.filter);
    if (!request.defaultExtension.empty())
        text += u" extension " + quoted(request.defaultExtension);
    if (!request.initialName.empty())
        text += u" name " + quoted(request.initialName);
    if (!request.initialDirectory.empty())
        text += u" in " + quoted(request.initialDirectory);
    return text + u" flags " + flagNames(request.flags);
}

std::u16string chooserKind(const FileChooserRequest& request)
{
    return request.kind == FileChooserRequest::Kind::save ? u"save" : u"open";
}

std::u16string Shown::describe() const
{
    // The switch has no default, so a compiler can warn when a new Kind lacks a case; the empty
    // string at the end covers values outside the enumeration.
    switch (kind) {
    case Kind::messageBox:
        return u"message box \"" + caption + u"\" " + iconName(flags) + u" " + buttonsName(flags) + u": " + text +
            u" -> " + resultName(result);
    case Kind::menu:
        // Zero means dismissed, so a command with id 0 could not be told apart from it.
        return u"menu -> " + (result == 0 ? std::u16string(u"dismissed") : Lang::Platform::decimal(result)) + u"\n" + text;
    case Kind::dialog:
        return u"dialog " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" -> " + resultName(result) + u"\n" + text;
    case Kind::propertySheet:
        return u"property sheet " + quoted(caption) + u" " + sheetButtons(flags) + u" -> " + resultName(result) +
            u"\n" + text;
    case Kind::windowCreated:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" " + text;
    case Kind::windowChanged:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u": " + text;
    case Kind::windowDestroyed:
        return u"window " + Lang::Platform::decimal(dialogId) + u" " + quoted(caption) + u" closed";
    case Kind::cursor:
        return u"cursor " + text;
    case Kind::shellExecute:
        return u"shell execute " + text + u" -> " + Lang::Platform::decimal(result);
    // The braces give the local string its own scope; without them the later case labels would
    // jump past its initialization, which C++ forbids.
    case Kind::fileChooser: {
        std::u16string answer;
        for (const std::u16string& path : chosen)
            answer += (answer.empty() ? u"" : u" ") + quoted(path);
        // The result decides, not the list of paths: with IDOK and no paths nothing follows the
        // arrow, and with any other result the paths are left out.
        return caption + u" file dialog " + text + u" -> " + (result == ui::IDOK ? answer : u"Cancel");
    }
    case Kind::beep:
        return u"beep " + iconName(flags);
    case Kind::dragDrop:
        // The effect is stored in the int result shared by all kinds, hence the cast back before
        // its bits are tested.
        return u"drag " + text + u" -> " + dropEffectName(static_cast<com::DROPEFFECT>(result));
    }
    return {};
}

} // namespace desktop
