#pragma once

#include "platform/ui/AnimationClip.h"
#include "platform/ui/DialogTemplate.h"

#include <map>

namespace ui {

// The resources a module holds, by id: dialog templates and animation clips. A layer builds its module
// once and resolves its dialogs and clips from it, as a program finds them in its own executable.
class ResourceModule {
public:
    // A resource given again under the same id replaces the earlier one.
    ResourceModule& addDialog(DialogTemplate dialog);
    ResourceModule& addAnimation(AnimationClip clip);

    // Null when the module has no such resource.
    const DialogTemplate* findDialog(int id) const;
    const AnimationClip* findAnimation(int id) const;

private:
    std::map<int, DialogTemplate> dialogs_;
    std::map<int, AnimationClip> animations_;
};

} // namespace ui
