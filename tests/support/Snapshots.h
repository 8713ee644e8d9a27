#pragma once

#include "emulator/PhoneFileSystemModel.h"
#include "text/Utf8.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Path -> what is there, for comparing what a run left with what was there before.
using Snapshot = std::map<std::string, std::string>;

// Every entry of a phone file system: its kind, attributes, link target and bytes (times change with
// the clock, so they are left out).
inline Snapshot phoneSnapshot(const emulator::PhoneFileSystemModel& model)
{
    std::vector<std::u16string> paths;
    model.forEachEntry([&](const emulator::NameList& path, const emulator::PhoneEntry&) {
        std::u16string joined;
        for (const auto& name : path)
            joined += (joined.empty() ? u"" : u"/") + std::u16string(name);
        paths.push_back(std::move(joined));
    });
    Snapshot snapshot;
    for (const std::u16string& path : paths) {
        const std::optional<emulator::EntryInfo> info = model.entry(path);
        if (!info)
            continue;
        std::string value = std::to_string(static_cast<int>(info->kind)) + " " +
            std::to_string(info->metadata.attributes) + " " + Lang::Platform::toUtf8(info->target);
        emulator::FileBytes bytes;
        if (info->kind == emulator::EntryKind::File && model.readFile(path, bytes) == emulator::FsError::None)
            value += " " + std::string(bytes->begin(), bytes->end());
        if (info->kind == emulator::EntryKind::ItemFile && model.getItemFile(path, bytes) == emulator::FsError::None)
            value += " " + std::string(bytes->begin(), bytes->end());
        snapshot[Lang::Platform::toUtf8(path)] = value;
    }
    return snapshot;
}

// Every folder ("<dir>") and file (its bytes) under a host folder, by relative path.
inline Snapshot folderSnapshot(const std::filesystem::path& folder)
{
    Snapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            snapshot[relative] = "<dir>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        snapshot[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return snapshot;
}

} // namespace testsupport
