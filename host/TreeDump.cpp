/*
 * Writes a tree control as text, one item a line, indented two spaces a level, with a star before
 * the selected item. A stack of items and their depths drives the walk; a null handle on it means
 * no such sibling or child and is skipped, so an empty tree gives the heading alone.
 */
#include "host/Dumps.h"

#include "host/core/ValueText.h"
#include "platform/ui/TreeCtrl.h"
#include "text/Utf8.h"

#include <utility>
#include <vector>

namespace host {
namespace {

// The image of a directory the phone could not list.
constexpr int kUnlistedDirectoryImage = 4;

} // namespace

std::string treeDump(const ui::TreeCtrl& tree, bool visibleOnly)
{
    std::string text = visibleOnly ? "--- tree (as shown)\n" : "--- tree\n";
    // Depth first without recursion: the tree may be deep.
    std::vector<std::pair<ui::HTREEITEM, std::size_t>> pending{{tree.GetRootItem(), 0}};
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        int image = 0;
        int selectedImage = 0;
        tree.GetItemImage(item, image, selectedImage);
        const bool expanded = tree.GetItemState(item, ui::TVIS_EXPANDED) != 0;
        const bool hidesChildren = visibleOnly && !expanded && tree.ItemHasChildren(item);
        text += item == tree.GetSelectedItem() ? "* " : "  ";
        text += std::string(depth * 2, ' ') + oneLine(Lang::Platform::toUtf8(tree.GetItemText(item)));
        if (image == kUnlistedDirectoryImage)
            text += " [not listed]";
        if (hidesChildren)
            text += " [+]";
        text += '\n';
        // The sibling goes on the stack before the child because the last one pushed comes off
        // first: the child's whole subtree is written before the sibling.
        pending.emplace_back(tree.GetNextSiblingItem(item), depth);
        if (!hidesChildren)
            pending.emplace_back(tree.GetChildItem(item), depth + 1);
    }
    return text;
}

} // namespace host
