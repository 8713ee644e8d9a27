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

} // namespace gui
