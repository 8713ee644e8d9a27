// The registry's text form and its file.
#include "platform/com/Registry.h"

#include "platform/com/RegistryKey.h"
#include "text/Utf8.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace com {
namespace {

// A refused line of the text; the caller says which text it was.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void malformed(std::size_t line)
{
    throw LineError("malformed line " + std::to_string(line));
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

std::string Registry::text() const
{
    std::string out;
    const auto writeKey = [&](const Key& key, const std::string& path) {
        // A key with subkeys and no values is made by its subkeys' lines. Writing it as well gave every
        // key on a deep path a line with the whole path, so the text grew with the square of the depth.
        if (key.values.empty() && (!key.children.empty() || &key == root_.get()))
            return;
        out += '[' + path + "]\n";
        for (const auto& [name, value] : key.values) {
            out += quotedText(name) + '=';
            if (const auto* text = std::get_if<std::u16string>(&value))
                out += "text:" + quotedText(*text) + '\n';
            else
                out += "dword:" + std::to_string(std::get<std::uint32_t>(value)) + '\n';
        }
    };
    // Depth first with a stack of its own; `path` is the current key's, each frame remembering its length.
    struct Frame {
        const Key* key;
        Key::Children::const_iterator next;
        std::size_t pathLength;
    };
    std::string path;
    std::vector<Frame> frames;
    writeKey(*root_, path);
    frames.push_back({root_.get(), root_->children.begin(), 0});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.key->children.end()) {
            frames.pop_back();
            continue;
        }
        const auto& [name, child] = *frame.next++;
        path.resize(frame.pathLength);
        path += (path.empty() ? "" : "\\") + Lang::Platform::toUtf8(name);
        writeKey(*child, path);
        frames.push_back({child.get(), child->children.begin(), path.size()});
    }
    return out;
}

Registry Registry::fromText(std::string_view text)
{
    try {
        return parse(text);
    } catch (const LineError& error) {
        throw std::runtime_error(std::string("registry file: ") + error.what());
    }
}

Registry Registry::parse(std::string_view text)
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
            const std::u16string path = Lang::Platform::fromUtf8(line.substr(1, line.size() - 2));
            if (depth(path) > kMaxDepth)
                throw LineError("key deeper than " + std::to_string(kMaxDepth) + " levels on line " +
                                std::to_string(number));
            key = &registry.create(path);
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
    try {
        return parse(contents.str());
    } catch (const LineError& error) {
        throw std::runtime_error("registry file " + file.string() + ": " + error.what());
    }
}

} // namespace com
