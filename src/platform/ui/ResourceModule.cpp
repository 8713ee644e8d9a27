/*
 * Keeps dialog templates, clips and bitmaps in one map per kind, added by id and looked up by id.
 */
#include "platform/ui/ResourceModule.h"

#include <utility>

namespace ui {

ResourceModule& ResourceModule::addDialog(DialogTemplate dialog)
{
    // Read before the template is moved from, so the key does not depend on what the move leaves
    // behind.
    const int id = dialog.id;
    dialogs_.insert_or_assign(id, std::move(dialog));
    return *this;
}

ResourceModule& ResourceModule::addAnimation(AnimationClip clip)
{
    animations_.insert_or_assign(clip.id, clip);
    return *this;
}

ResourceModule& ResourceModule::addBitmap(int id, Bitmap bitmap)
{
    bitmaps_.insert_or_assign(id, std::move(bitmap));
    return *this;
}

const DialogTemplate* ResourceModule::findDialog(int id) const
{
    const auto found = dialogs_.find(id);
    // The pointer stays valid while other ids are added, since map nodes do not move. Adding the
    // same id again overwrites the template it points to.
    return found == dialogs_.end() ? nullptr : &found->second;
}

const AnimationClip* ResourceModule::findAnimation(int id) const
{
    const auto found = animations_.find(id);
    return found == animations_.end() ? nullptr : &found->second;
}

const Bitmap* ResourceModule::findBitmap(int id) const
{
    const auto found = bitmaps_.find(id);
    return found == bitmaps_.end() ? nullptr : &found->second;
}

} // namespace ui
