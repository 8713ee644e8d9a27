#pragma once

#include <memory>

class wxImageList;

namespace ui {
class ImageList;
}

namespace gui {

// The pictures of one of the control's image lists for a native widget, transparent where the strip's
// mask colour was.
std::unique_ptr<wxImageList> toWxImageList(const ui::ImageList& images);

// Remembers which of the control's image lists a widget shows, so that it is converted again only when
// the control attaches another one or adds pictures.
class ImageListSource {
public:
    // Whether `images` (null: none) is another list, or has other pictures, than the one seen last.
    bool changed(const ui::ImageList* images);

private:
    const ui::ImageList* seen_ = nullptr;
    int count_ = -1;
};

} // namespace gui
