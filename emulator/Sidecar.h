#pragma once

#include "PhoneEntry.h"

#include <map>
#include <string>
#include <vector>

namespace emulator {

// What a host folder cannot hold about a phone entry: its kind as the phone sees it (an item file is a
// plain file on the host), attribute word, phone time, mode and three times.
struct SidecarRecord {
    EntryKind kind = EntryKind::File;
    EntryMetadata metadata;
};

// The text of the one small file at a mount's root that keeps those records, one line per entry:
//   0x000100FF 865000000 file 0100644 1180000000 1180000000 1180060000 nv/data.bin
// The path comes last and runs to the end of the line (UTF-8; "\\", "\n" and "\r" escaped); the root
// is "/".
class Sidecar {
public:
    static constexpr const char* kFileName = ".kivphone";

    // Records by phone path ("" for the root). Lines it cannot read are counted in `badLines`.
    static std::map<std::u16string, SidecarRecord> records(const std::string& text, std::size_t& badLines);
    // The records of every entry of the tree, the root first.
    static std::string text(const PhoneEntry& root);

    static std::string line(const std::u16string& path, const SidecarRecord& record);
    static bool parse(const std::string& line, std::u16string& path, SidecarRecord& record);
};

} // namespace emulator
