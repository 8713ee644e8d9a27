#include "gui/dialogs/WxText.h"

#include "text/Utf8.h"

namespace gui {

wxString toWx(std::u16string_view text)
{
    const std::string bytes = Lang::Platform::toUtf8(text);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

std::u16string fromWx(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return Lang::Platform::fromUtf8(std::string_view(bytes.data(), bytes.length()));
}

long toWxPosition(std::u16string_view text, int position)
{
    long characters = 0;
    for (std::size_t unit = 0; unit < text.size() && unit < static_cast<std::size_t>(position); ++unit) {
        // The second half of a surrogate pair belongs to the character its first half began.
        const bool secondHalf = unit > 0 && (text[unit] & 0xFC00) == 0xDC00 && (text[unit - 1] & 0xFC00) == 0xD800;
        if (!secondHalf)
            ++characters;
    }
    return characters;
}

} // namespace gui
