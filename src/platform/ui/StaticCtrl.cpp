/*
 * Holds a static control's icon, reports each change of it, and describes the control by its icon
 * or its quoted text, as the style says.
 */
#include "platform/ui/StaticCtrl.h"

#include <utility>

namespace ui {
namespace {

std::u16string iconName(IconId icon)
{
    switch (static_cast<win::WORD>(icon)) {
    case 0: return u"none";
    case 32512: return u"application";
    case 32513: return u"error";
    case 32514: return u"question";
    case 32515: return u"warning";
    case 32516: return u"information";
    // An id without a name is given by its decimal digits, so 100 becomes "100".
    default: {
        std::u16string out;
        for (char c : std::to_string(static_cast<win::WORD>(icon)))
            out += static_cast<char16_t>(c);
        return out;
    }
    }
}

} // namespace

IconId StaticCtrl::SetIcon(IconId icon)
{
    const IconId previous = std::exchange(icon_, icon);
    // Setting the icon already held reports nothing.
    if (previous != icon)
        changed(u"icon " + iconName(icon));
    return previous;
}

std::u16string StaticCtrl::describeValue() const
{
    if ((style() & SS_TYPEMASK) == SS_ICON)
        return u"icon " + iconName(icon_);
    return u"static " + quoted(GetWindowText());
}

} // namespace ui
