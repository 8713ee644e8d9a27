#include "platform/com/Registry.h"

#include "text/Utf8.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace com {

struct Registry::Key {
    std::map<std::u16string, std::unique_ptr<Key>, std::less<>> children;
    std::map<std::u16string, Value, std::less<>> values;

    std::unique_ptr<Key> clone() const
    {
        auto copy = std::make_unique<Key>();
        copy->values = values;
        for (const auto& [name, child] : children)
            copy->children.emplace(name, child->clone());
        return copy;
    }

    friend bool operator==(const Key& a, const Key& b)
    {
        if (a.values != b.values || a.children.size() != b.children.size())
            return false;
        auto other = b.children.begin();
        for (const auto& [name, child] : a.children) {
            if (name != other->first || !(*child == *other->second))
                return false;
            ++other;
        }
        return true;
    }
};

namespace {

// Empty segments ("a\\b", a leading or trailing "\") are skipped.
template <class Visit>
bool forEachSegment(std::u16string_view path, Visit visit)
{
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

std::string quotedText(std::u16string_view text)
{
    std::string result = "\"";
    for (const char c : Lang::Platform::toUtf8(text)) {
        if (c == '\\' || c == '"')
            result += '\\';
        if (c == '\n')
            result += "\\n";
        else
            result += c;
    }
    return result + '"';
}

[[noreturn]] void malformed(std::size_t line)
{
    throw std::runtime_error("registry file: malformed line " + std::to_string(line));
}

// Reads a quoted string at the start of `rest`, leaving `rest` after the closing quote.
std::u16string unquoted(std::string_view& rest, std::size_t line)
{
    if (rest.empty() || rest.front() != '"')
        malformed(line);
    std::string bytes;
    std::size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\') {
            if (++i == rest.size())
                malformed(line);
            bytes += rest[i] == 'n' ? '\n' : rest[i];
        } else {
            bytes += rest[i];
        }
    }
    if (i == rest.size())
        malformed(line);
    rest.remove_prefix(i + 1);
    return Lang::Platform::fromUtf8(bytes);
}

} // namespace

Registry::Registry() : root_(std::make_unique<Key>()) {}
Registry::~Registry() = default;
Registry::Registry(const Registry& other) : root_(other.root_->clone()) {}
Registry& Registry::operator=(const Registry& other)
{
    if (this != &other)
        root_ = other.root_->clone();
    return *this;
}
Registry::Registry(Registry&& other) noexcept : root_(std::exchange(other.root_, std::make_unique<Key>())) {}
Registry& Registry::operator=(Registry&& other) noexcept
{
    std::swap(root_, other.root_);
    return *this;
}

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

Registry::Key& Registry::create(std::u16string_view path)
{
    Key* key = root_.get();
    forEachSegment(path, [&](std::u16string_view segment) {
        auto child = key->children.find(segment);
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
    parent->children.erase(child);
    return true;
}

void Registry::setString(std::u16string_view path, std::u16string_view name, std::u16string_view value)
{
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
    return found->second;
}

std::optional<std::u16string> Registry::stringValue(std::u16string_view path, std::u16string_view name) const
{
    const auto found = value(path, name);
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
    key->values.erase(found);
    return true;
}

std::vector<std::u16string> Registry::subkeys(std::u16string_view path) const
{
    std::vector<std::u16string> names;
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

std::string Registry::text() const
{
    std::string out;
    std::function<void(const Key&, const std::u16string&)> write = [&](const Key& key, const std::u16string& path) {
        out += '[' + Lang::Platform::toUtf8(path) + "]\n";
        for (const auto& [name, value] : key.values) {
            out += quotedText(name) + '=';
            if (const auto* text = std::get_if<std::u16string>(&value))
                out += "text:" + quotedText(*text) + '\n';
            else
                out += "dword:" + std::to_string(std::get<std::uint32_t>(value)) + '\n';
        }
        for (const auto& [name, child] : key.children)
            write(*child, path.empty() ? name : path + u'\\' + name);
    };
    write(*root_, u"");
    return out;
}

Registry Registry::fromText(std::string_view text)
{
    Registry registry;
    Key* key = registry.root_.get();
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                malformed(number);
            key = &registry.create(Lang::Platform::fromUtf8(line.substr(1, line.size() - 2)));
            continue;
        }
        std::u16string name = unquoted(line, number);
        if (line.starts_with("=text:")) {
            line.remove_prefix(6);
            std::u16string value = unquoted(line, number);
            if (!line.empty())
                malformed(number);
            key->values.insert_or_assign(std::move(name), Value(std::move(value)));
        } else if (line.starts_with("=dword:")) {
            line.remove_prefix(7);
            std::uint32_t value = 0;
            const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
            if (error != std::errc() || rest != line.data() + line.size())
                malformed(number);
            key->values.insert_or_assign(std::move(name), Value(value));
        } else {
            malformed(number);
        }
    }
    return registry;
}

void Registry::save(const std::filesystem::path& file) const
{
    // Written beside the file and renamed over it, so a failed save leaves the old registry intact.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text();
        out.close();
        if (!out)
            throw std::runtime_error("registry file: cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
        throw std::runtime_error("registry file: cannot replace " + file.string());
}

Registry Registry::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("registry file: cannot read " + file.string());
    std::ostringstream contents;
    contents << in.rdbuf();
    return fromText(contents.str());
}

bool operator==(const Registry& a, const Registry& b) { return *a.root_ == *b.root_; }

} // namespace com
