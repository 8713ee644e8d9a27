#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com {

// Our registry store: hierarchical keys holding named values (text or DWORD). Paths are separated by
// "\"; the empty path is the root and the empty value name is the key's default value. Names compare
// exactly. Kept in memory; a host loads it from and saves it to a file of its choosing.
class Registry {
public:
    using Value = std::variant<std::u16string, std::uint32_t>;

    // How many levels below the root a key may be, as in a live registry. Deeper keys are refused when
    // made and when read from text, so nothing the store holds is ever too deep to write or read back.
    static constexpr std::size_t kMaxDepth = 512;

    Registry();
    ~Registry();
    Registry(const Registry&);
    Registry& operator=(const Registry&);
    Registry(Registry&&) noexcept;
    Registry& operator=(Registry&&) noexcept;

    // Creates the key and every missing parent; an existing key is kept as it is. Throws
    // std::length_error for a key deeper than kMaxDepth and std::invalid_argument for a key name holding a
    // line break (the text form keeps a key's path on one line).
    void createKey(std::u16string_view path);
    [[nodiscard]] bool keyExists(std::u16string_view path) const;
    // Removes the key with its whole subtree; false when there is no such key (or it is the root).
    bool deleteKey(std::u16string_view path);

    // Setting a value creates its key, as createKey does.
    void setString(std::u16string_view path, std::u16string_view name, std::u16string_view value);
    void setDword(std::u16string_view path, std::u16string_view name, std::uint32_t value);
    [[nodiscard]] std::optional<Value> value(std::u16string_view path, std::u16string_view name) const;
    // Empty when the value is missing or not text / not a DWORD.
    [[nodiscard]] std::optional<std::u16string> stringValue(std::u16string_view path,
                                                            std::u16string_view name) const;
    [[nodiscard]] std::optional<std::uint32_t> dwordValue(std::u16string_view path,
                                                          std::u16string_view name) const;
    bool deleteValue(std::u16string_view path, std::u16string_view name);

    // In name order; empty for a missing key.
    [[nodiscard]] std::vector<std::u16string> subkeys(std::u16string_view path) const;
    [[nodiscard]] std::vector<std::u16string> valueNames(std::u16string_view path) const;

    // The text form, UTF-8: a line "[path]" for each key that holds values or has no subkeys (the root only
    // when it holds values), followed by its values ("name"=text:"..." or "name"=dword:N, with \\ \" \n escaped inside quotes); the keys on
    // a path need no lines of their own. Keys and values are written in name order, so text read and
    // written again is the same text. Reading refuses a malformed line and a key deeper than kMaxDepth,
    // naming the line. Save writes a complete file or throws std::runtime_error; load throws
    // std::runtime_error, naming the file, for an unreadable or refused one.
    [[nodiscard]] std::string text() const;
    static Registry fromText(std::string_view text);
    void save(const std::filesystem::path& file) const;
    static Registry load(const std::filesystem::path& file);

    friend bool operator==(const Registry&, const Registry&);

private:
    struct Key;
    // The levels of a key path below the root: its segments, empty ones not counted.
    static std::size_t depth(std::u16string_view path);
    static Registry parse(std::string_view text);
    Key* find(std::u16string_view path) const;
    Key& create(std::u16string_view path);

    std::unique_ptr<Key> root_;
};

} // namespace com
