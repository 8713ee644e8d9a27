#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

// The same texts with every character outside the Basic Multilingual Plane replaced by a distinct
// character inside it that the path rules treat alike (a letter for a letter, and neither white space nor
// any character the rules name): a run over these must end as the run over the originals, with each
// stand-in put back. That shows that such characters are taken whole and written back as they were.
class StandIns {
public:
    // None when the texts hold no such character, are not well formed, or already use a stand-in.
    static std::optional<StandIns> replace(const std::vector<std::u16string>& texts);

    const std::vector<std::u16string>& texts() const noexcept { return texts_; }
    // The text with every stand-in changed back into its original character.
    std::u16string restored(const std::u16string& text) const;

private:
    std::vector<std::u16string> texts_;
    std::map<char16_t, char32_t> originals_;
};

} // namespace fuzz
