/*
 * Tears down, deep-copies and compares trees of registry keys, each with a worklist in a vector,
 * so call depth does not grow with tree depth. Copying and comparing walk two trees in step: an
 * entry pairs a key with its counterpart, and handling it pushes the pairs of their children. The
 * worklists of these two hold plain pointers, since the trees keep owning their keys.
 */
#include "platform/com/RegistryKey.h"

#include <utility>
#include <vector>

namespace com {

Registry::Key::~Key()
{
    // Every key is emptied of its subkeys before it goes, so the destructors below this one find nothing
    // to do and the stack stays flat however deep the keys are.
    std::vector<std::unique_ptr<Key>> doomed;
    const auto takeChildren = [&](Key& key) {
        for (auto& entry : key.children)
            doomed.push_back(std::move(entry.second));
        key.children.clear();
    };
    takeChildren(*this);
    while (!doomed.empty()) {
        // Taken out of the vector first, because takeChildren pushes to that vector and may
        // reallocate it.
        const std::unique_ptr<Key> key = std::move(doomed.back());
        doomed.pop_back();
        takeChildren(*key);
    }
}

std::unique_ptr<Registry::Key> Registry::Key::clone() const
{
    auto copy = std::make_unique<Key>();
    std::vector<std::pair<const Key*, Key*>> pending{{this, copy.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->values = from->values;
        for (const auto& [name, child] : from->children) {
            // The source map is walked in ascending order, so the end is the right hint and no
            // search is needed.
            Key& made = *to->children.emplace_hint(to->children.end(), name, std::make_unique<Key>())->second;
            pending.emplace_back(child.get(), &made);
        }
    }
    return copy;
}

bool Registry::Key::equals(const Key& other) const
{
    std::vector<std::pair<const Key*, const Key*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        // Equal sizes also keep `theirs` from running past the end in the loop below.
        if (a->values != b->values || a->children.size() != b->children.size())
            return false;
        auto theirs = b->children.begin();
        for (const auto& [name, child] : a->children) {
            // Both maps are sorted alike, so equal sets of names match position by position: {a,
            // c} against {a, d} fails at the second.
            if (name != theirs->first)
                return false;
            pending.emplace_back(child.get(), theirs->second.get());
            ++theirs;
        }
    }
    return true;
}

} // namespace com
