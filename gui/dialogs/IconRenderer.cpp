#include "gui/dialogs/Renderers.h"

#include "platform/ui/StaticCtrl.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <optional>

namespace gui {
namespace {

// The toolkit's picture for one of the system's standard icons; none for IDI_NONE.
wxArtID artFor(ui::IconId icon)
{
    if (icon == ui::IDI_ERROR)
        return wxART_ERROR;
    if (icon == ui::IDI_QUESTION)
        return wxART_QUESTION;
    if (icon == ui::IDI_WARNING)
        return wxART_WARNING;
    if (icon == ui::IDI_INFORMATION)
        return wxART_INFORMATION;
    if (icon == ui::IDI_APPLICATION)
        return wxART_EXECUTABLE_FILE;
    return wxArtID();
}

class IconRenderer final : public ControlRenderer {
public:
    IconRenderer(wxWindow& parent, ui::StaticCtrl& icon, RendererHost& host)
        : ControlRenderer(icon, host), icon_(icon), bitmap_(new wxStaticBitmap(&parent, wxID_ANY, wxNullBitmap))
    {
        adopt(*bitmap_);
    }

    wxWindow& window() const override { return *bitmap_; }

private:
    void syncValue() override
    {
        if (shown_ && *shown_ == icon_.GetIcon())
            return;
        shown_ = icon_.GetIcon();
        const wxArtID art = artFor(*shown_);
        const wxSize size = bitmap_->GetSize();
        const int side = std::min(size.GetWidth(), size.GetHeight());
        bitmap_->SetBitmap(art.empty() ? wxBitmap() : wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX, wxSize(side, side)));
        bitmap_->SetSize(size); // setting a picture would otherwise resize the control to it
    }

    ui::StaticCtrl& icon_;
    wxStaticBitmap* bitmap_; // owned by its parent window
    // Which icon the widget shows: a toolkit bitmap cannot be compared with the model's icon.
    std::optional<ui::IconId> shown_;
};

} // namespace

std::unique_ptr<ControlRenderer> makeIconRenderer(wxWindow& parent, ui::StaticCtrl& icon, RendererHost& host)
{
    return std::make_unique<IconRenderer>(parent, icon, host);
}

} // namespace gui
