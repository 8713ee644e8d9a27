/*
 * Turns a tree of phone entries into the sidecar's text and reads such text back into records.
 * Writing goes from text through collect to line, parents before their children; reading goes from
 * records to parse, which undoes line. Both directions take the kind's word from kindWord, so a
 * new kind needs a word there and a place in kindOf's list.
 */
#include "Sidecar.h"

#include "PhonePath.h"

#include "text/Utf8.h"

#include <cstdio>
#include <sstream>

namespace emulator {

namespace {

const char* kindWord(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Directory: return "dir";
    case EntryKind::File: return "file";
    case EntryKind::Link: return "link";
    case EntryKind::ItemFile: return "item";
    }
    return "file";
}

// Leaves `kind` untouched when the word is unknown.
bool kindOf(const std::string& word, EntryKind& kind)
{
    for (EntryKind candidate : {EntryKind::Directory, EntryKind::File, EntryKind::Link, EntryKind::ItemFile})
        if (word == kindWord(candidate)) {
            kind = candidate;
            return true;
        }
    return false;
}

// A raw line break in a name would split its record in two. The backslash is doubled so that a
// name holding a backslash and an n is not read back as a break.
std::string escaped(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c == '\\')
            result += "\\\\";
        else if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else
            result += c;
    }
    return result;
}

bool unescaped(const std::string& text, std::string& result)
{
    result.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end has none and
        // spoils the line.
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': result += '\\'; break;
        case 'n': result += '\n'; break;
        case 'r': result += '\r'; break;
        default: return false;
        }
    }
    return true;
}

void collect(const PhoneEntry& directory, NameList& path, std::string& text)
{
    for (const auto& [name, child] : directory.children) {
        // One list is shared by the whole walk, so each push needs the pop below or later siblings
        // would get a wrong path.
        path.push_back(name);
        text += Sidecar::line(PhonePath::join(path), {child.kind, child.metadata}) + "\n";
        if (child.kind == EntryKind::Directory)
            collect(child, path, text);
        path.pop_back();
    }
}

} // namespace

std::string Sidecar::line(const std::u16string& path, const SidecarRecord& record)
{
    const EntryMetadata& m = record.metadata;
    char fields[128];
    // With 32-bit values this takes at most 73 characters, well within the buffer.
    std::snprintf(fields, sizeof fields, "0x%08X %u %s 0%o %u %u %u ", m.attributes, m.phoneTime, kindWord(record.kind),
                  m.mode, m.accessTime, m.modificationTime, m.statusChangeTime);
    return fields + (path.empty() ? std::string("/") : escaped(Lang::Platform::toUtf8(path)));
}

bool Sidecar::parse(const std::string& line, std::u16string& path, SidecarRecord& record)
{
    std::istringstream in(line);
    std::string kind;
    EntryMetadata& m = record.metadata;
    in >> std::hex >> m.attributes >> std::dec >> m.phoneTime >> kind >> std::oct >> m.mode >> std::dec >> m.accessTime >>
        m.modificationTime >> m.statusChangeTime;
    // Takes exactly one space, so a path that itself begins with a space keeps it.
    if (!in || in.get() != ' ' || !kindOf(kind, record.kind))
        return false;
    std::string rest;
    std::getline(in, rest);
    std::string utf8;
    if (!unescaped(rest, utf8) || utf8.empty())
        return false;
    path = utf8 == "/" ? std::u16string() : Lang::Platform::fromUtf8(utf8);
    // Converting back must give the same bytes, which refuses text that UTF-16 cannot hold
    // unchanged.
    return Lang::Platform::toUtf8(path) == (utf8 == "/" ? "" : utf8);
}

std::map<std::u16string, SidecarRecord> Sidecar::records(const std::string& text, std::size_t& badLines)
{
    std::map<std::u16string, SidecarRecord> records;
    badLines = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::u16string path;
        SidecarRecord record;
        // When a path occurs twice, the later line wins.
        if (parse(line, path, record))
            records[path] = record;
        else
            ++badLines;
    }
    return records;
}

std::string Sidecar::text(const PhoneEntry& root)
{
    std::string text = "# KIV phone emulator: attribute word, phone time, kind, mode, access, modification and "
                       "status-change times, path\n";
    text += line(u"", {EntryKind::Directory, root.metadata}) + "\n";
    NameList path;
    collect(root, path, text);
    return text;
}

} // namespace emulator
