/*
 * Translates the filter and the flags of the control's file dialog request into the wildcard and
 * the style that wxFileDialog takes.
 */
#include "gui/FileChooserStyle.h"

#include "text/Utf8.h"

#include <wx/filedlg.h>

#include <vector>

namespace gui {

std::string fileDialogWildcard(const std::u16string& filter)
{
    std::vector<std::u16string> parts;
    std::u16string part;
    for (const char16_t c : filter) {
        if (c == u'|') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    // The closing "||" leaves an empty part: "A|*.a||" splits into "A", "*.a" and "". Dropped
    // here, it cannot start a pair of its own.
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    if (parts.empty())
        return "*";
    std::u16string wildcard;
    // Parts are taken in pairs, and an odd count leaves the last one without patterns: "A|*.a|B"
    // becomes "A|*.a|B|*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (!wildcard.empty())
            wildcard += u'|';
        wildcard += parts[i] + u'|' + (i + 1 < parts.size() && !parts[i + 1].empty() ? parts[i + 1] : u"*");
    }
    return Lang::Platform::toUtf8(wildcard);
}

long fileDialogStyle(const desktop::FileChooserRequest& request)
{
    if (request.kind == desktop::FileChooserRequest::Kind::save)
        return wxFD_SAVE | (request.flags & desktop::OFN_OVERWRITEPROMPT ? wxFD_OVERWRITE_PROMPT : 0);
    // These two flags belong to open dialogs only, which is why the save case has returned before
    // them.
    long style = wxFD_OPEN;
    if (request.flags & desktop::OFN_FILEMUSTEXIST)
        style |= wxFD_FILE_MUST_EXIST;
    if (request.flags & desktop::OFN_ALLOWMULTISELECT)
        style |= wxFD_MULTIPLE;
    return style;
}

} // namespace gui
