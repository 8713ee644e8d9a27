#pragma once

#include "ChangeSink.h"
#include "FileContent.h"
#include "FsError.h"
#include "PhoneClock.h"
#include "PhoneEntry.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

struct FileInfo {
    std::uint32_t attributes = 0;
    std::uint32_t phoneTime = 0;
    std::uint32_t size = 0;
};

struct ExtendedInfo {
    std::uint32_t mode = 0;
    std::uint32_t size = 0;
    std::uint32_t linkCount = 0;
    std::uint32_t accessTime = 0;
    std::uint32_t modificationTime = 0;
    std::uint32_t statusChangeTime = 0;
};

// What a test or the demo puts into the tree directly. A zero mode takes the kind's default.
struct NewEntry {
    EntryKind kind = EntryKind::File;
    EntryMetadata metadata;
    std::vector<std::uint8_t> data;
    std::u16string target;
    // Bytes kept elsewhere (a mount's host file), taken instead of `data` as they are.
    ContentPtr content = nullptr;
};

// Everything known about one entry, for tests and for the mount.
struct EntryInfo {
    EntryKind kind = EntryKind::File;
    EntryMetadata metadata;
    std::uint32_t size = 0;
    std::uint32_t linkCount = 0;
    std::u16string target;

    friend bool operator==(const EntryInfo&, const EntryInfo&) = default;
};

enum class ListKind { Directories, Files, Links };

// A directory that a loader added, held to add below it without looking its path up again; valid while
// the directory stays in the tree. The default one is the root.
class LoadedDirectory {
public:
    LoadedDirectory() = default;

private:
    friend class PhoneFileSystemModel;
    explicit LoadedDirectory(PhoneEntry* entry) : entry_(entry) {}
    PhoneEntry* entry_ = nullptr;
};

// One phone file system: a tree of directories, files, symbolic links and item files with the
// behaviour of a phone. Every operation is atomic under one lock, so the control's user-interface
// thread and its workers may call at once. Symbolic links are followed by the tree itself, from its
// root, and never leave it. Operations return FsError::None on success.
class PhoneFileSystemModel {
public:
    explicit PhoneFileSystemModel(std::shared_ptr<PhoneClock> clock = std::make_shared<PhoneClock>());

    PhoneClock& clock() const { return *clock_; }

    // Every later change goes to the sink first (not owned; null detaches).
    void setChangeSink(ChangeSink* sink);

    FsError makeDirectory(std::u16string_view path);
    FsError removeDirectory(std::u16string_view path);
    // Files, item files and links; a link goes, not what it points to.
    FsError deleteFile(std::u16string_view path);
    // Names in the directory's order. Files include item files; links to directories count as links.
    FsError list(std::u16string_view directory, ListKind kind, std::vector<std::u16string>& names) const;
    // Calls visit(name) for each name list() would give, in its order, under the lock.
    template <class Visit>
    FsError forEachListed(std::u16string_view directory, ListKind kind, Visit visit) const
    {
        std::lock_guard lock(mutex_);
        const PhoneEntry* found = nullptr;
        if (const FsError error = locateDirectory(directory, found); error != FsError::None)
            return error;
        if ((kind == ListKind::Directories && found->directoryChildren == 0) ||
            (kind == ListKind::Links && found->linkChildren == 0))
            return FsError::None;
        for (const auto& [name, child] : found->children)
            if (listedAs(child.kind, kind))
                visit(std::u16string_view(name));
        return FsError::None;
    }
    // Of the entry itself: a link reports its own values.
    FsError fileInfo(std::u16string_view path, FileInfo& info) const;
    FsError setFileInfo(std::u16string_view path, std::uint32_t attributes, std::uint32_t phoneTime);
    FsError extendedInfo(std::u16string_view path, ExtendedInfo& info) const;
    FsError isDirectoryEmpty(std::u16string_view path, bool& empty) const;
    // Follows links: a link is read like the file it names.
    FsError openFile(std::u16string_view path, std::shared_ptr<const OpenedFile>& file) const;
    // openFile() and all its bytes in memory: for tests and small files.
    FsError readFile(std::u16string_view path, FileBytes& bytes) const;
    // What writeFile() would refuse before any byte moves.
    FsError checkWrite(std::u16string_view path, bool overwrite) const;
    // Where the new bytes of a file gather (a host file when the tree is mounted), outside the tree's
    // lock; writeFile() or putItemFile() places them.
    FsError newContent(std::unique_ptr<ContentWriter>& writer) const;
    FsError writeFile(std::u16string_view path, bool overwrite, std::uint32_t attributes, ContentWriter& content);
    FsError writeFile(std::u16string_view path, bool overwrite, std::uint32_t attributes,
                      std::vector<std::uint8_t> data);
    FsError createLink(std::u16string_view target, std::u16string_view linkPath);
    FsError deleteLink(std::u16string_view path);
    FsError linkTarget(std::u16string_view path, std::u16string& target) const;
    // A directory and everything below it; refused as a whole when anything inside may not be deleted.
    FsError deleteTree(std::u16string_view path);
    FsError putItemFile(std::u16string_view path, ContentWriter& content);
    FsError putItemFile(std::u16string_view path, std::vector<std::uint8_t> data);
    FsError openItemFile(std::u16string_view path, std::shared_ptr<const OpenedFile>& file) const;
    FsError getItemFile(std::u16string_view path, FileBytes& bytes) const;

    // Set-up: adds one entry below an existing directory, with the metadata given.
    FsError add(std::u16string_view path, NewEntry entry);
    // Set-up for a loader that adds a whole tree parents first, before any change sink is attached: adds
    // `name` below `directory` as add() would. `added` gets the new entry when it is a directory (else the
    // root), to add below it in turn.
    FsError addBelow(LoadedDirectory directory, std::u16string name, NewEntry entry, LoadedDirectory* added = nullptr);
    // Set-up: replaces the metadata of an existing entry (the root too) as given.
    FsError setMetadata(std::u16string_view path, const EntryMetadata& metadata);
    std::optional<EntryInfo> entry(std::u16string_view path) const;
    std::size_t entryCount() const;

    // Calls visit(path, entry) for every entry below the root, parents before children, under the lock.
    template <class Visit>
    void forEachEntry(Visit visit) const
    {
        std::lock_guard lock(mutex_);
        NameList path;
        walk(*root_, path, visit);
    }

private:
    struct Location {
        PhoneEntry* parent = nullptr; // null for the root
        PhoneEntry* entry = nullptr;  // null when the last name does not exist (yet)
        NameList path;                // the names that lead to it, after following links
    };

    static bool listedAs(EntryKind entry, ListKind kind)
    {
        switch (kind) {
        case ListKind::Directories: return entry == EntryKind::Directory;
        case ListKind::Links: return entry == EntryKind::Link;
        case ListKind::Files: return entry == EntryKind::File || entry == EntryKind::ItemFile;
        }
        return false;
    }

    FsError locate(std::u16string_view path, bool followLast, Location& location) const;
    FsError locateNames(const NameList& names, bool followLast, Location& location, int& hops) const;
    // locate() for callers that need no path: the location's path is left empty.
    FsError lookUp(std::u16string_view path, bool followLast, Location& location) const;
    FsError locateDirectory(std::u16string_view path, const PhoneEntry*& directory) const;
    // `name` among the children of `directory`, looking first next to the entry found last.
    PhoneEntry::Children::iterator findNearLastFound(PhoneEntry& directory, std::u16string_view name) const;
    FsError prepareNew(std::u16string_view path, Location& location) const;
    FsError checkWriteLocked(std::u16string_view path, bool overwrite, Location& location) const;
    EntryMetadata freshMetadata(EntryKind kind, std::uint32_t attributes) const;
    FsError newContentLocked(std::unique_ptr<ContentWriter>& writer) const;
    FsError newNode(NewEntry entry, PhoneEntry& node, std::unique_ptr<ContentWriter>& content) const;
    FsError locateItemFile(std::u16string_view path, const PhoneEntry*& item) const;
    // A new file or item file takes `content`'s bytes; other kinds pass null. `placed`, when given, gets
    // where the entry now lives.
    FsError insert(Location& location, PhoneEntry entry, ContentWriter* content, bool touchParent = true,
                   PhoneEntry** placed = nullptr);
    FsError detach(Location& location);
    FsError afterChange();

    template <class Visit>
    static void walk(const PhoneEntry& directory, NameList& path, Visit& visit)
    {
        for (const auto& [name, child] : directory.children) {
            path.push_back(name);
            visit(static_cast<const NameList&>(path), static_cast<const PhoneEntry&>(child));
            if (child.kind == EntryKind::Directory)
                walk(child, path, visit);
            path.pop_back();
        }
    }

    std::shared_ptr<PhoneClock> clock_;
    mutable std::mutex mutex_;
    std::unique_ptr<PhoneEntry> root_;
    ChangeSink* sink_ = nullptr;
    // The directory of the entry lookUp() found last, reached by its path without a link; forgotten when
    // anything leaves the tree.
    mutable PhoneEntry* lastDirectory_ = nullptr;
    mutable std::u16string lastDirectoryPath_;
    // The entry lookUp() found last as the last name of a path, its directory (null for none) and the
    // path as it was given; forgotten, like the directory, when anything leaves the tree.
    mutable PhoneEntry* lastFoundDirectory_ = nullptr;
    mutable PhoneEntry::Children::iterator lastFound_;
    mutable std::u16string lastFoundPath_;
};

} // namespace emulator
