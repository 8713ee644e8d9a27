#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// The names of one listing kept in one text, each found by where it ends: a listing of many names costs a
// few allocations, not one or two per name.
class ListedNames {
public:
    void add(std::u16string_view name);
    // `directory` + "/" + `name`.
    void add(std::u16string_view directory, std::u16string_view name);

    std::size_t size() const noexcept { return ends_.size(); }
    std::u16string_view operator[](std::size_t index) const noexcept;

private:
    std::u16string text_;
    std::vector<std::size_t> ends_;
};

} // namespace emulator
