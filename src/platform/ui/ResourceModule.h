#pragma once

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DialogTemplate.h"

#include <map>

namespace ui {

// The resources a module holds, by kind and id: dialog templates, animation clips and bitmaps. A layer
// builds its module once and resolves its resources from it, as a program finds them in its own
// executable.
class ResourceModule {
public:
    // A resource given again under the same id replaces the earlier one; each kind has its own ids.
    ResourceModule& addDialog(DialogTemplate dialog);
    ResourceModule& addAnimation(AnimationClip clip);
    ResourceModule& addBitmap(int id, Bitmap bitmap);

    // Null when the module has no such resource.
    const DialogTemplate* findDialog(int id) const;
    const AnimationClip* findAnimation(int id) const;
    const Bitmap* findBitmap(int id) const;

private:
    std::map<int, DialogTemplate> dialogs_;
    std::map<int, AnimationClip> animations_;
    std::map<int, Bitmap> bitmaps_;
};

} // namespace ui
