/*
 * Writes the emulated phone's file system as text, either every entry of the model on a line of
 * its own or one entry in full, a property per line. Both forms share the helpers for kinds and
 * numbers, and pass paths and link targets through oneLine after converting them to UTF-8.
 */
#include "host/Dumps.h"

#include "emulator/PhoneFileSystemModel.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <cstdio>

namespace host {
namespace {

// Pads to eight digits: 32 becomes 0x00000020.
std::string hex8(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// Puts a 0 before the octal digits, so 493 becomes 0755. The largest 32-bit value takes 11 digits,
// which fits the buffer with the prefix and the terminator.
std::string octal(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(value));
    return text;
}

const char* kindName(emulator::EntryKind kind)
{
    switch (kind) {
    case emulator::EntryKind::Directory: return "dir";
    case emulator::EntryKind::File: return "file";
    case emulator::EntryKind::Link: return "link";
    case emulator::EntryKind::ItemFile: return "item";
    }
    // Reached only by a value that is none of the enumerators above.
    return "entry";
}

// The slash goes between names, not before the first: "a" and "b" give "a/b", and an empty list
// gives an empty string.
std::string joined(const emulator::NameList& names)
{
    std::u16string path;
    for (const std::u16string& name : names)
        path += (path.empty() ? u"" : u"/") + name;
    return oneLine(Lang::Platform::toUtf8(path));
}

std::string bytes(std::uint32_t size) { return std::to_string(size) + (size == 1 ? " byte" : " bytes"); }

} // namespace

std::string phoneFilesDump(const emulator::PhoneFileSystemModel& model)
{
    std::string text = "--- phone files\n";
    model.forEachEntry([&](const emulator::NameList& path, const emulator::PhoneEntry& entry) {
        text += std::string(kindName(entry.kind)) + " " + joined(path);
        // What follows the path depends on the kind; a directory's line ends with its path.
        switch (entry.kind) {
        case emulator::EntryKind::File:
            text += " (" + bytes(entry.size()) + ", attributes " + hex8(entry.metadata.attributes) + ")";
            break;
        case emulator::EntryKind::ItemFile:
            text += " (" + bytes(entry.size()) + ")";
            break;
        case emulator::EntryKind::Link:
            text += " -> " + oneLine(Lang::Platform::toUtf8(entry.targetText()));
            break;
        case emulator::EntryKind::Directory:
            break;
        }
        text += '\n';
    });
    return text;
}

std::string phoneEntryDump(const emulator::PhoneFileSystemModel& model, const std::u16string& path)
{
    // An unknown path is a script error, so the command fails instead of printing an empty dump.
    const std::optional<emulator::EntryInfo> info = model.entry(path);
    if (!info)
        throw ScriptError("the phone has no entry \"" + Lang::Platform::toUtf8(path) + "\"");
    const emulator::EntryMetadata& m = info->metadata;
    std::string text = "--- phone entry " + oneLine(Lang::Platform::toUtf8(path)) + "\n";
    text += std::string("kind ") + kindName(info->kind) + "\n";
    text += "size " + std::to_string(info->size) + "\n";
    text += "attributes " + hex8(m.attributes) + "\n";
    // This time and the three below are printed as the stored numbers, with no conversion to a
    // calendar date or time zone.
    text += "phone time " + std::to_string(m.phoneTime) + "\n";
    text += "mode " + octal(m.mode) + "\n";
    text += "links " + std::to_string(info->linkCount) + "\n";
    text += "accessed " + std::to_string(m.accessTime) + "\n";
    text += "modified " + std::to_string(m.modificationTime) + "\n";
    text += "changed " + std::to_string(m.statusChangeTime) + "\n";
    // Other kinds get no target line at all.
    if (info->kind == emulator::EntryKind::Link)
        text += "target " + oneLine(Lang::Platform::toUtf8(info->target)) + "\n";
    return text;
}

} // namespace host
