#pragma once

#include "platform/com/Registry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace com {

// One key of the store: its subkeys and its values, by name. Keys nest up to Registry::kMaxDepth levels,
// so teardown, copying and comparison walk with a stack of their own rather than recursing.
struct Registry::Key {
    using Children = std::map<std::u16string, std::unique_ptr<Key>, std::less<>>;

    Children children;
    std::map<std::u16string, Value, std::less<>> values;

    Key() = default;
    ~Key();
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    [[nodiscard]] std::unique_ptr<Key> clone() const;
    [[nodiscard]] bool equals(const Key& other) const;
};

} // namespace com
