#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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

    Registry();
    ~Registry();
    Registry(const Registry&);
    Registry& operator=(const Registry&);
    Registry(Registry&&) noexcept;
    Registry& operator=(Registry&&) noexcept;

    // Creates the key and every missing parent; an existing key is kept as it is.
    void createKey(std::u16string_view path);
    [[nodiscard]] bool keyExists(std::u16string_view path) const;
    // Removes the key with its whole subtree; false when there is no such key (or it is the root).
    bool deleteKey(std::u16string_view path);

    // Setting a value creates its key.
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

    // The text form: one line per key ("[path]") followed by its values ("name"=text:"..." or
    // "name"=dword:N), UTF-8, with \\ \" \n escaped inside quotes. Save writes a complete file or throws
    // std::runtime_error; load throws std::runtime_error for an unreadable or malformed file.
    [[nodiscard]] std::string text() const;
    static Registry fromText(std::string_view text);
    void save(const std::filesystem::path& file) const;
    static Registry load(const std::filesystem::path& file);

    friend bool operator==(const Registry&, const Registry&);

private:
    struct Key;
    Key* find(std::u16string_view path) const;
    Key& create(std::u16string_view path);

    std::unique_ptr<Key> root_;
};

} // namespace com
