/*
 * Keeps a registry in memory as a tree of keys, each owning its children and its named values.
 * Paths are split at backslashes and walked from the root, by find() for reading and deleting and
 * by create() for writing, which makes the levels that are missing. Readers treat a missing key
 * like a missing value and return empty results, while create() throws for paths it refuses. The
 * class does no locking of its own.
 */
#include "platform/com/Registry.h"

#include "platform/com/RegistryKey.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace com {

namespace {

// Empty segments ("a\\b", a leading or trailing "\") are skipped.
template <class Visit>
bool forEachSegment(std::u16string_view path, Visit visit)
{
    // The visitor stops the walk by returning false. With two separators between a and b, the
    // rounds see "a", an empty segment that is skipped, and "b".
    while (!path.empty()) {
        const std::size_t end = path.find(u'\\');
        const std::u16string_view segment = path.substr(0, end);
        if (!segment.empty() && !visit(segment))
            return false;
        if (end == std::u16string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return true;
}

} // namespace

Registry::Registry() : root_(std::make_unique<Key>()) {}
Registry::~Registry() = default;
// Copies the whole tree, so later changes to one registry do not show in the other.
Registry::Registry(const Registry& other) : root_(other.root_->clone()) {}
Registry& Registry::operator=(const Registry& other)
{
    if (this != &other)
        root_ = other.root_->clone();
    return *this;
}
// The source gets a fresh root, because the other methods dereference root_ without a check.
Registry::Registry(Registry&& other) noexcept : root_(std::exchange(other.root_, std::make_unique<Key>())) {}
Registry& Registry::operator=(Registry&& other) noexcept
{
    // The source ends up with this registry's former tree, so neither side is left without a root.
    std::swap(root_, other.root_);
    return *this;
}

// Returns null as soon as one segment is missing. A path without segments, such as an empty one,
// gives the root itself.
Registry::Key* Registry::find(std::u16string_view path) const
{
    Key* key = root_.get();
    const bool found = forEachSegment(path, [&](std::u16string_view segment) {
        const auto child = key->children.find(segment);
        if (child == key->children.end())
            return false;
        key = child->second.get();
        return true;
    });
    return found ? key : nullptr;
}

// Counts only the segments create() would walk, so doubled separators do not use up the limit.
std::size_t Registry::depth(std::u16string_view path)
{
    std::size_t levels = 0;
    forEachSegment(path, [&](std::u16string_view) {
        ++levels;
        return true;
    });
    return levels;
}

Registry::Key& Registry::create(std::u16string_view path)
{
    // Checked before anything is made, so a refused path leaves the store as it was.
    if (depth(path) > kMaxDepth)
        throw std::length_error("registry: a key deeper than " + std::to_string(kMaxDepth) + " levels");
    // Tested on the whole path and, like the depth, before the first key is made.
    if (path.find(u'\n') != std::u16string_view::npos)
        throw std::invalid_argument("registry: a key name holding a line break");
    Key* key = root_.get();
    forEachSegment(path, [&](std::u16string_view segment) {
        auto child = key->children.find(segment);
        // Existing levels are reused with their contents; only missing ones are added.
        if (child == key->children.end())
            child = key->children.emplace(std::u16string(segment), std::make_unique<Key>()).first;
        key = child->second.get();
        return true;
    });
    return *key;
}

void Registry::createKey(std::u16string_view path) { create(path); }

bool Registry::keyExists(std::u16string_view path) const { return find(path) != nullptr; }

bool Registry::deleteKey(std::u16string_view path)
{
    // Trailing separators are cut off first, since the last segment has to be the key's name:
    // `a\b\` becomes parent `a` and name `b`. A path of nothing but separators means the root,
    // which cannot be deleted.
    const std::size_t split = path.find_last_not_of(u'\\');
    if (split == std::u16string_view::npos)
        return false;
    path = path.substr(0, split + 1);
    const std::size_t separator = path.rfind(u'\\');
    const std::u16string_view parentPath = separator == std::u16string_view::npos ? u"" : path.substr(0, separator);
    const std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    Key* parent = find(parentPath);
    if (!parent)
        return false;
    const auto child = parent->children.find(name);
    if (child == parent->children.end())
        return false;
    // The parent owns the child, so the whole subtree goes with it, and any Key pointer into it
    // dangles.
    parent->children.erase(child);
    return true;
}

void Registry::setString(std::u16string_view path, std::u16string_view name, std::u16string_view value)
{
    // Creates the key if needed and replaces a value of the same name, even one of the other type.
    create(path).values.insert_or_assign(std::u16string(name), Value(std::u16string(value)));
}

void Registry::setDword(std::u16string_view path, std::u16string_view name, std::uint32_t value)
{
    create(path).values.insert_or_assign(std::u16string(name), Value(value));
}

std::optional<Registry::Value> Registry::value(std::u16string_view path, std::u16string_view name) const
{
    const Key* key = find(path);
    if (!key)
        return std::nullopt;
    const auto found = key->values.find(name);
    if (found == key->values.end())
        return std::nullopt;
    // Returns a copy, which stays valid when the store changes.
    return found->second;
}

std::optional<std::u16string> Registry::stringValue(std::u16string_view path, std::u16string_view name) const
{
    const auto found = value(path, name);
    // A value of another type counts as absent; a number is not converted to text.
    if (!found || !std::holds_alternative<std::u16string>(*found))
        return std::nullopt;
    return std::get<std::u16string>(*found);
}

std::optional<std::uint32_t> Registry::dwordValue(std::u16string_view path, std::u16string_view name) const
{
    const auto found = value(path, name);
    if (!found || !std::holds_alternative<std::uint32_t>(*found))
        return std::nullopt;
    return std::get<std::uint32_t>(*found);
}

bool Registry::deleteValue(std::u16string_view path, std::u16string_view name)
{
    Key* key = find(path);
    if (!key)
        return false;
    const auto found = key->values.find(name);
    if (found == key->values.end())
        return false;
    // The key stays, even when this was its last value.
    key->values.erase(found);
    return true;
}

std::vector<std::u16string> Registry::subkeys(std::u16string_view path) const
{
    std::vector<std::u16string> names;
    // An unknown key gives an empty list, just like a key without subkeys; keyExists() tells them
    // apart.
    if (const Key* key = find(path))
        for (const auto& entry : key->children)
            names.push_back(entry.first);
    return names;
}

std::vector<std::u16string> Registry::valueNames(std::u16string_view path) const
{
    std::vector<std::u16string> names;
    if (const Key* key = find(path))
        for (const auto& entry : key->values)
            names.push_back(entry.first);
    return names;
}

bool operator==(const Registry& a, const Registry& b) { return a.root_->equals(*b.root_); }

} // namespace com
