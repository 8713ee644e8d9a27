/*
 * Holds a phone's file system as a tree of entries and carries out path-based calls on it under
 * one mutex. A changing call resolves its path to a Location, checks kind and attributes, and then
 * goes through insert or detach, or alters the entry in place. A change sink, when set, is told of
 * changes, and new content is placed before the tree takes it, so a refusal there leaves the tree
 * alone. Lookups that need no resolved path go through lookUp, which remembers the last directory
 * and entry found; detach must forget both.
 */
#include "PhoneFileSystemModel.h"

#include "MemoryContent.h"
#include "PhonePath.h"

#include <functional>

namespace emulator {

namespace {

// Links followed while resolving one path before it counts as a loop; Linux uses the same number.
constexpr int kMaxLinkHops = 40;

bool mayDelete(const PhoneEntry& entry)
{
    return (entry.metadata.attributes & attributes::kMayDelete) != 0;
}

bool mayWrite(const PhoneEntry& entry)
{
    return (entry.metadata.attributes & attributes::kMayWrite) != 0;
}

// Looks at the whole subtree before anything is removed, so one protected entry deep down refuses
// the deletion with nothing lost. A link has no children of its own, so its target's attributes
// play no part.
bool wholeTreeMayBeDeleted(const PhoneEntry& entry)
{
    if (!mayDelete(entry))
        return false;
    for (const auto& [name, child] : entry.children)
        if (!wholeTreeMayBeDeleted(child))
            return false;
    return true;
}

// Links and item files count as files here; a link is not followed to see what it points at.
FsError existsError(const PhoneEntry& entry)
{
    return entry.kind == EntryKind::Directory ? FsError::DirectoryExists : FsError::FileExists;
}

// `bytes` is replaced only after the whole file has been read, so a failed read leaves the
// caller's value alone.
FsError shareWhole(const OpenedFile& file, FileBytes& bytes)
{
    std::vector<std::uint8_t> data;
    if (const FsError error = readWhole(file, data); error != FsError::None)
        return error;
    bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
    return FsError::None;
}

} // namespace

PhoneFileSystemModel::PhoneFileSystemModel(std::shared_ptr<PhoneClock> clock)
    : clock_(std::move(clock)), root_(std::make_unique<PhoneEntry>())
{
    // The root does not pass through insert, so its metadata is filled in here.
    root_->metadata = freshMetadata(EntryKind::Directory, attributes::kDefault);
}

// Only the pointer is kept: the sink must stay alive until it is replaced or set to null. Null
// means changes stay in memory.
void PhoneFileSystemModel::setChangeSink(ChangeSink* sink)
{
    std::lock_guard lock(mutex_);
    sink_ = sink;
}

EntryMetadata PhoneFileSystemModel::freshMetadata(EntryKind kind, std::uint32_t attributeWord) const
{
    const std::uint32_t now = clock_->now();
    EntryMetadata metadata;
    metadata.attributes = attributeWord;
    // The phone counts from its own epoch while the other times keep the clock's: a clock 100
    // seconds past 6 January 1980 gives a phoneTime of 100.
    metadata.phoneTime = now - PhoneClock::kPhoneEpoch;
    metadata.mode = mode::defaultFor(kind);
    metadata.accessTime = metadata.modificationTime = metadata.statusChangeTime = now;
    return metadata;
}

FsError PhoneFileSystemModel::locate(std::u16string_view path, bool followLast, Location& location) const
{
    NameList names;
    if (const FsError error = PhonePath::split(path, names); error != FsError::None)
        return error;
    int hops = 0;
    return locateNames(names, followLast, location, hops);
}

// Three results count as success. The root gives a null parent and an empty path; a missing last
// name gives its parent, a null entry and the path where it would go; a found entry gives all
// three. The path has followed links replaced by their targets, so it names the real place, which
// is what a sink and a content writer are given.
FsError PhoneFileSystemModel::locateNames(const NameList& names, bool followLast, Location& location,
                                          int& hops) const
{
    PhoneEntry* directory = root_.get();
    NameList path;
    if (names.empty()) {
        location = {nullptr, directory, {}};
        return FsError::None;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        const auto found = directory->children.find(names[i]);
        path.push_back(names[i]);
        if (found == directory->children.end()) {
            if (!last)
                return FsError::DirectoryNotFound;
            location = {directory, nullptr, std::move(path)};
            return FsError::None;
        }
        PhoneEntry* child = &found->second;
        // A link in the middle of a path is always followed, since names below it are needed; a
        // link at the end is followed only on request.
        if (child->kind == EntryKind::Link && (!last || followLast)) {
            // `hops` is shared by the whole recursion, so nested links add up: 40 are followed and
            // the 41st fails. A link that points at itself ends here too.
            if (++hops > kMaxLinkHops)
                return FsError::LinkLoop;
            Location target;
            // The target is resolved from the root and followed to its end, so a chain of links
            // never comes back as a link.
            if (const FsError error = locateNames(child->targetNames, true, target, hops); error != FsError::None)
                return error;
            // The target may be missing: its parent and path then come back with a null entry, and
            // a write through such a link creates the target.
            if (last) {
                location = std::move(target);
                return FsError::None;
            }
            if (target.entry == nullptr)
                return FsError::DirectoryNotFound;
            child = target.entry;
            // Names after the link continue from its target: for /a/l/x with l pointing at /b/c,
            // the path becomes b, c and then x.
            path = std::move(target.path);
        }
        if (last) {
            location = {directory, child, std::move(path)};
            return FsError::None;
        }
        if (child->kind != EntryKind::Directory)
            return FsError::NotDirectory;
        directory = child;
    }
    return FsError::None;
}

// Leaves location.path empty unless it falls back to locate, so its result must not be passed to
// insert or detach, which take the entry's name from there. It updates the remembered directory
// and entry although it is const, so mutex_ must be held.
FsError PhoneFileSystemModel::lookUp(std::u16string_view path, bool followLast, Location& location) const
{
    // The names are looked up as they stand in the path, none copied; a link to follow on the way takes
    // the long way round. The same path as last time is the same entry: it is still there, as nothing
    // has left the tree since.
    if (lastFoundDirectory_ != nullptr && path == lastFoundPath_ &&
        (lastFound_->second.kind != EntryKind::Link || !followLast)) {
        // A remembered link serves only a lookup that wants the link itself; to follow it, the
        // walk below has to run.
        location = {lastFoundDirectory_, &lastFound_->second, {}};
        return FsError::None;
    }
    std::u16string_view rest = PhonePath::trimmed(path);
    PhoneEntry* directory = root_.get();
    // A walk asks for one directory's entries one after another: its directory is found once, and its
    // names, checked when it was found, are not checked again.
    const std::u16string_view whole = rest;
    // Matches only a direct child of the remembered directory. With a/b remembered, a/b/c fits,
    // a/bc/d fails at the separator test, and a/b/c/d fails because a further separator follows.
    if (lastDirectory_ != nullptr && rest.size() > lastDirectoryPath_.size() && rest.starts_with(lastDirectoryPath_) &&
        rest[lastDirectoryPath_.size()] == u'/' &&
        rest.find(u'/', lastDirectoryPath_.size() + 1) == std::u16string_view::npos) {
        rest.remove_prefix(lastDirectoryPath_.size() + 1);
        if (const FsError error = PhonePath::checkName(rest); error != FsError::None)
            return error;
        directory = lastDirectory_;
    } else {
        if (const FsError error = PhonePath::check(path); error != FsError::None)
            return error;
        if (rest.empty()) {
            location = {nullptr, directory, {}};
            return FsError::None;
        }
    }
    for (;;) {
        const std::size_t separator = rest.find(u'/');
        const bool last = separator == std::u16string_view::npos;
        // For the last name `separator` is npos, and substr then takes all that is left.
        const std::u16string_view name = rest.substr(0, separator);
        // Only the last name tries the remembered neighbours; the directories above it are
        // searched for normally.
        const auto found = last ? findNearLastFound(*directory, name) : directory->children.find(name);
        if (found == directory->children.end()) {
            if (!last)
                return FsError::DirectoryNotFound;
            location = {directory, nullptr, {}};
            return FsError::None;
        }
        PhoneEntry* child = &found->second;
        // Starts over with the whole path, as link targets are resolved from the root. Nothing is
        // remembered on this way out, so the remembered paths are free of followed links.
        if (child->kind == EntryKind::Link && (!last || followLast))
            return locate(path, followLast, location);
        if (last) {
            // The root is left out because its children have no directory part to keep: for the
            // path x the length below would be 1 - 1 - 1 and wrap. For a/b/c it is 5 - 1 - 1 = 3,
            // which keeps a/b.
            if (directory != root_.get() && directory != lastDirectory_) {
                lastDirectory_ = directory;
                lastDirectoryPath_.assign(whole.substr(0, whole.size() - name.size() - 1));
            }
            lastFoundDirectory_ = directory;
            lastFound_ = found;
            // Kept as the caller wrote it, untrimmed, because the shortcut at the top compares
            // before trimming. Directory, position and path must be set together, as that shortcut
            // uses all three.
            lastFoundPath_.assign(path);
            location = {directory, child, {}};
            return FsError::None;
        }
        if (child->kind != EntryKind::Directory)
            return FsError::NotDirectory;
        directory = child;
        rest.remove_prefix(separator + 1);
    }
}

PhoneEntry::Children::iterator PhoneFileSystemModel::findNearLastFound(PhoneEntry& directory,
                                                                      std::u16string_view name) const
{
    // A walk asks about an entry twice in a row (its info, then its extended info) and then about the
    // entry after it: both are tried before a search.
    if (&directory == lastFoundDirectory_) {
        // The position may be used only after the directory has matched: detach nulls the
        // directory and leaves the position stale. Insertions do no harm, as a map's iterators
        // survive them, and a new neighbour is found by std::next.
        if (lastFound_->first == name)
            return lastFound_;
        if (const auto next = std::next(lastFound_); next != directory.children.end() && next->first == name)
            return next;
    }
    return directory.children.find(name);
}

// A link to a directory is accepted as that directory, and a link whose target is missing answers
// as a missing directory would. `directory` is set only on success.
FsError PhoneFileSystemModel::locateDirectory(std::u16string_view path, const PhoneEntry*& directory) const
{
    Location location;
    if (const FsError error = lookUp(path, true, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::DirectoryNotFound;
    if (location.entry->kind != EntryKind::Directory)
        return FsError::NotDirectory;
    directory = location.entry;
    return FsError::None;
}

// Sets up what insert relies on: after success the parent is not null, the path ends in the new
// name, and that name is free. The root fails as an existing directory, and a link already at the
// path counts as taken even when its target is missing.
FsError PhoneFileSystemModel::prepareNew(std::u16string_view path, Location& location) const
{
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.entry != nullptr)
        return existsError(*location.entry);
    return FsError::None;
}

// For callers that already hold mutex_, such as newNode; newContent is the same for callers that
// do not.
FsError PhoneFileSystemModel::newContentLocked(std::unique_ptr<ContentWriter>& writer) const
{
    if (sink_ != nullptr)
        return sink_->newFile(writer);
    writer = std::make_unique<MemoryContentWriter>();
    return FsError::None;
}

// The lock covers only the making of the writer. Its bytes are appended with the lock free, so a
// long write does not hold up other calls; the tree changes later, when the writer is handed to
// writeFile or putItemFile.
FsError PhoneFileSystemModel::newContent(std::unique_ptr<ContentWriter>& writer) const
{
    std::lock_guard lock(mutex_);
    return newContentLocked(writer);
}

// Needs a Location as prepareNew leaves it, with mutex_ held. The content is placed, or the sink
// told, before the entry joins the tree, so a failure there changes nothing in it.
FsError PhoneFileSystemModel::insert(Location& location, PhoneEntry entry, ContentWriter* content,
                                     bool touchParent, PhoneEntry** placed)
{
    FsError error = FsError::None;
    // Null for directories and links, and also for an entry that came with its content ready,
    // which newNode has already set.
    if (content != nullptr) {
        ContentPtr placedContent;
        error = content->place(location.path, placedContent);
        entry.setContent(std::move(placedContent));
    }
    else if (sink_ != nullptr && entry.kind == EntryKind::Directory)
        error = sink_->createDirectory(location.path);
    else if (sink_ != nullptr && entry.kind == EntryKind::Link)
        error = sink_->createLink(location.path, entry.targetNames);
    if (error != FsError::None)
        return error;
    if (touchParent)
        location.parent->metadata.modificationTime = location.parent->metadata.statusChangeTime = clock_->now();
    // Moves the name out of location.path, so the path must not be used after this.
    PhoneEntry* const adopted = location.parent->adopt(std::move(location.path.back()), std::move(entry));
    if (placed != nullptr)
        *placed = adopted;
    return afterChange();
}

// Takes out an entry found by locate, which fills the path needed here; the parent must not be
// null, so callers turn the root away first. The sink goes first, and its refusal keeps the entry.
FsError PhoneFileSystemModel::detach(Location& location)
{
    if (sink_ != nullptr) {
        // A filled directory goes to the sink as one removal of the whole tree; an empty
        // directory, a file or a link goes as a single entry together with its kind.
        const FsError error = location.entry->kind == EntryKind::Directory && !location.entry->children.empty()
                                  ? sink_->removeTree(location.path)
                                  : sink_->removeEntry(location.path, location.entry->kind);
        if (error != FsError::None)
            return error;
    }
    location.parent->metadata.modificationTime = location.parent->metadata.statusChangeTime = clock_->now();
    if (const auto position = location.parent->children.find(location.path.back());
        position != location.parent->children.end())
        location.parent->release(position);
    location.entry = nullptr;
    lastDirectory_ = nullptr; // it may have gone with the entry
    lastDirectoryPath_.clear();
    // This also puts lastFound_ and lastFoundPath_ out of use, as both shortcuts test the
    // directory first. Without it, a later lookup could reach a destroyed entry.
    lastFoundDirectory_ = nullptr;
    return afterChange();
}

// Hands the sink the whole tree rather than the changed entry, so it must run after the change is
// in place.
FsError PhoneFileSystemModel::afterChange()
{
    return sink_ != nullptr ? sink_->metadataChanged(*root_) : FsError::None;
}

FsError PhoneFileSystemModel::makeDirectory(std::u16string_view path)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = prepareNew(path, location); error != FsError::None)
        return error;
    PhoneEntry directory;
    directory.metadata = freshMetadata(EntryKind::Directory, attributes::kDefault);
    return insert(location, std::move(directory), nullptr);
}

// The path's last link is not followed, so a link to a directory answers NotDirectory and its
// target stays. A directory that is both filled and protected answers NotEmpty, as that is tested
// first.
FsError PhoneFileSystemModel::removeDirectory(std::u16string_view path)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.parent == nullptr)
        return FsError::Busy; // the root cannot go
    if (location.entry == nullptr)
        return FsError::DirectoryNotFound;
    if (location.entry->kind != EntryKind::Directory)
        return FsError::NotDirectory;
    if (!location.entry->children.empty())
        return FsError::NotEmpty;
    if (!mayDelete(*location.entry))
        return FsError::AccessDenied;
    return detach(location);
}

// Removes item files and links too; for a link it is the link that goes, not its target. The root
// is stopped by the directory test, so detach gets a parent.
FsError PhoneFileSystemModel::deleteFile(std::u16string_view path)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    if (location.entry->kind == EntryKind::Directory)
        return FsError::IsDirectory;
    if (!mayDelete(*location.entry))
        return FsError::AccessDenied;
    return detach(location);
}

// The list is emptied first, so names from an earlier call do not survive a failure.
FsError PhoneFileSystemModel::list(std::u16string_view path, ListKind kind, std::vector<std::u16string>& names) const
{
    names.clear();
    return forEachListed(path, kind, [&names](std::u16string_view name) { names.emplace_back(name); });
}

// A link is described itself, not its target: its size is the length of its target text.
FsError PhoneFileSystemModel::fileInfo(std::u16string_view path, FileInfo& info) const
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    info = {location.entry->metadata.attributes, location.entry->metadata.phoneTime, location.entry->size()};
    return FsError::None;
}

FsError PhoneFileSystemModel::setFileInfo(std::u16string_view path, std::uint32_t attributeWord, std::uint32_t phoneTime)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    EntryMetadata& metadata = location.entry->metadata;
    // Kept so that a sink's refusal can be undone: the entry then shows its old attributes and
    // times, as if the call had not been made.
    const EntryMetadata before = metadata;
    metadata.attributes = attributeWord;
    metadata.phoneTime = phoneTime;
    metadata.statusChangeTime = clock_->now();
    const FsError error = afterChange();
    if (error != FsError::None)
        metadata = before;
    return error;
}

FsError PhoneFileSystemModel::extendedInfo(std::u16string_view path, ExtendedInfo& info) const
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    const PhoneEntry& entry = *location.entry;
    info = {entry.metadata.mode,
            entry.size(),
            entry.linkCount(),
            entry.metadata.accessTime,
            entry.metadata.modificationTime,
            entry.metadata.statusChangeTime};
    return FsError::None;
}

FsError PhoneFileSystemModel::isDirectoryEmpty(std::u16string_view path, bool& empty) const
{
    std::lock_guard lock(mutex_);
    const PhoneEntry* directory = nullptr;
    if (const FsError error = locateDirectory(path, directory); error != FsError::None)
        return error;
    empty = directory->children.empty();
    return FsError::None;
}

// Links are followed, and item files open like plain files, since only directories are refused.
// The caller shares ownership of the opened file and reads it without the model's lock.
FsError PhoneFileSystemModel::openFile(std::u16string_view path, std::shared_ptr<const OpenedFile>& file) const
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, true, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    if (location.entry->kind == EntryKind::Directory)
        return FsError::IsDirectory;
    return location.entry->content()->open(file);
}

// Only the opening is done under the lock, inside openFile; the bytes are read after it is
// released.
FsError PhoneFileSystemModel::readFile(std::u16string_view path, FileBytes& bytes) const
{
    std::shared_ptr<const OpenedFile> file;
    if (const FsError error = openFile(path, file); error != FsError::None)
        return error;
    return shareWhole(*file, bytes);
}

// On success a null entry means that a file is to be created at the location, and a set entry is
// the one to replace. An existing file without `overwrite` answers FileExists even when it is
// read-only, because that test comes first.
FsError PhoneFileSystemModel::checkWriteLocked(std::u16string_view path, bool overwrite, Location& location) const
{
    // A write through a link lands on the link's target, as on any POSIX system.
    if (const FsError error = locate(path, true, location); error != FsError::None)
        return error;
    if (location.parent == nullptr)
        return FsError::IsDirectory;
    if (location.entry == nullptr)
        return FsError::None;
    if (location.entry->kind == EntryKind::Directory)
        return FsError::IsDirectory;
    if (!overwrite)
        return FsError::FileExists;
    if (!mayWrite(*location.entry))
        return FsError::AccessDenied;
    return FsError::None;
}

// Reserves nothing: the tree may change once the lock is released, so writeFile makes the same
// checks again.
FsError PhoneFileSystemModel::checkWrite(std::u16string_view path, bool overwrite) const
{
    std::lock_guard lock(mutex_);
    Location location;
    return checkWriteLocked(path, overwrite, location);
}

FsError PhoneFileSystemModel::writeFile(std::u16string_view path, bool overwrite, std::uint32_t attributeWord,
                                        ContentWriter& content)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = checkWriteLocked(path, overwrite, location); error != FsError::None)
        return error;
    // Only a new file goes through insert and so touches its directory's times; replacing one
    // leaves them alone.
    if (location.entry == nullptr) {
        PhoneEntry file;
        file.kind = EntryKind::File;
        file.metadata = freshMetadata(EntryKind::File, attributeWord);
        return insert(location, std::move(file), &content);
    }
    // Placed before the entry is altered, so a failure here leaves the old content and metadata.
    ContentPtr placed;
    if (const FsError error = content.place(location.path, placed); error != FsError::None)
        return error;
    PhoneEntry& file = *location.entry;
    // Saved because the fresh metadata would set it to now. Everything else starts anew, including
    // the kind: an item file written this way becomes a plain file.
    const std::uint32_t accessTime = file.metadata.accessTime;
    file.kind = EntryKind::File;
    file.metadata = freshMetadata(EntryKind::File, attributeWord);
    file.metadata.accessTime = accessTime;
    file.setContent(std::move(placed));
    return afterChange();
}

// Gathers the bytes in a writer and passes it to the other overload, which takes the lock itself;
// mutex_ must therefore not be held here.
FsError PhoneFileSystemModel::writeFile(std::u16string_view path, bool overwrite, std::uint32_t attributeWord,
                                        std::vector<std::uint8_t> data)
{
    std::unique_ptr<ContentWriter> content;
    if (const FsError error = newContent(content); error != FsError::None)
        return error;
    if (const FsError error = content->append(data); error != FsError::None)
        return error;
    return writeFile(path, overwrite, attributeWord, *content);
}

FsError PhoneFileSystemModel::createLink(std::u16string_view target, std::u16string_view linkPath)
{
    std::lock_guard lock(mutex_);
    NameList targetNames;
    if (const FsError error = PhonePath::splitLinkTarget(target, targetNames); error != FsError::None)
        return error;
    // A target with no names left would be the root, and links to it are refused. Otherwise the
    // target is not looked up, so a link may point at something that does not exist yet.
    if (PhonePath::trimmed(target).empty())
        return FsError::InvalidArgument;
    Location location;
    if (const FsError error = prepareNew(linkPath, location); error != FsError::None)
        return error;
    PhoneEntry link;
    link.kind = EntryKind::Link;
    link.metadata = freshMetadata(EntryKind::Link, attributes::kDefault);
    link.targetNames = std::move(targetNames);
    return insert(location, std::move(link), nullptr);
}

// Unlike deleteFile, which accepts links among others, this removes nothing but a link.
FsError PhoneFileSystemModel::deleteLink(std::u16string_view path)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    if (location.entry->kind != EntryKind::Link)
        return FsError::NotLink;
    if (!mayDelete(*location.entry))
        return FsError::AccessDenied;
    return detach(location);
}

FsError PhoneFileSystemModel::linkTarget(std::u16string_view path, std::u16string& target) const
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    if (location.entry->kind != EntryKind::Link)
        return FsError::NotLink;
    target = location.entry->targetText();
    return FsError::None;
}

// A link at the end of the path is refused as not a directory, so its target's tree cannot be
// deleted through it. Links inside the tree go themselves, and what they point at stays.
FsError PhoneFileSystemModel::deleteTree(std::u16string_view path)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.parent == nullptr)
        return FsError::Busy;
    if (location.entry == nullptr)
        return FsError::DirectoryNotFound;
    if (location.entry->kind != EntryKind::Directory)
        return FsError::NotDirectory;
    if (!wholeTreeMayBeDeleted(*location.entry))
        return FsError::AccessDenied;
    return detach(location);
}

// Does not follow a link at the path's end: it answers NotItemFile, as a plain file does. An item
// file is thus replaced only by way of its own name.
FsError PhoneFileSystemModel::putItemFile(std::u16string_view path, ContentWriter& content)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = locate(path, false, location); error != FsError::None)
        return error;
    if (location.parent == nullptr)
        return FsError::IsDirectory;
    if (location.entry == nullptr) {
        PhoneEntry item;
        item.kind = EntryKind::ItemFile;
        item.metadata = freshMetadata(EntryKind::ItemFile, attributes::kDefault);
        return insert(location, std::move(item), &content);
    }
    PhoneEntry& item = *location.entry;
    if (item.kind == EntryKind::Directory)
        return FsError::IsDirectory;
    if (item.kind != EntryKind::ItemFile)
        return FsError::NotItemFile;
    if (!mayWrite(item))
        return FsError::AccessDenied;
    ContentPtr placed;
    if (const FsError error = content.place(location.path, placed); error != FsError::None)
        return error;
    item.setContent(std::move(placed));
    // Only these two times move when an item file is replaced; its attributes, mode, phone time
    // and access time stay, whereas writeFile renews all but the access time.
    item.metadata.modificationTime = item.metadata.statusChangeTime = clock_->now();
    return afterChange();
}

FsError PhoneFileSystemModel::putItemFile(std::u16string_view path, std::vector<std::uint8_t> data)
{
    std::unique_ptr<ContentWriter> content;
    if (const FsError error = newContent(content); error != FsError::None)
        return error;
    if (const FsError error = content->append(data); error != FsError::None)
        return error;
    return putItemFile(path, *content);
}

// Tells the wrong kinds apart: a directory answers IsDirectory, a plain file or a link
// NotItemFile. `item` points into the tree, so it may be used only while the caller holds mutex_.
FsError PhoneFileSystemModel::locateItemFile(std::u16string_view path, const PhoneEntry*& item) const
{
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    if (location.entry->kind == EntryKind::Directory)
        return FsError::IsDirectory;
    if (location.entry->kind != EntryKind::ItemFile)
        return FsError::NotItemFile;
    item = location.entry;
    return FsError::None;
}

FsError PhoneFileSystemModel::openItemFile(std::u16string_view path, std::shared_ptr<const OpenedFile>& file) const
{
    std::lock_guard lock(mutex_);
    const PhoneEntry* item = nullptr;
    if (const FsError error = locateItemFile(path, item); error != FsError::None)
        return error;
    return item->content()->open(file);
}

FsError PhoneFileSystemModel::getItemFile(std::u16string_view path, FileBytes& bytes) const
{
    std::shared_ptr<const OpenedFile> file;
    if (const FsError error = openItemFile(path, file); error != FsError::None)
        return error;
    return shareWhole(*file, bytes);
}

// Fills `node` from the caller's entry but does not touch the tree. `content` comes back set only
// when bytes still have to be placed, and insert does that; mutex_ must be held, as the writer is
// made by the locked variant.
FsError PhoneFileSystemModel::newNode(NewEntry entry, PhoneEntry& node, std::unique_ptr<ContentWriter>& content) const
{
    node.kind = entry.kind;
    node.metadata = entry.metadata;
    // A mode of 0 counts as not given and takes the kind's default; other values are kept as they
    // are.
    if (node.metadata.mode == 0)
        node.metadata.mode = mode::defaultFor(entry.kind);
    if (entry.kind == EntryKind::Link)
        return PhonePath::splitLinkTarget(entry.target, node.targetNames);
    if (entry.kind == EntryKind::Directory)
        return FsError::None;
    // Ready-made content wins over `data`, which is then ignored, and no writer is made.
    if (entry.content) {
        node.setContent(std::move(entry.content));
        return FsError::None;
    }
    if (const FsError error = newContentLocked(content); error != FsError::None)
        return error;
    return content->append(entry.data);
}

FsError PhoneFileSystemModel::add(std::u16string_view path, NewEntry entry)
{
    std::lock_guard lock(mutex_);
    Location location;
    // Checked before the node is built, so a taken path costs no writer and no copying of bytes.
    if (const FsError error = prepareNew(path, location); error != FsError::None)
        return error;
    PhoneEntry node;
    std::unique_ptr<ContentWriter> content;
    if (const FsError error = newNode(std::move(entry), node, content); error != FsError::None)
        return error;
    // Set-up keeps the directory's own times as given.
    return insert(location, std::move(node), content.get(), false);
}

// Adds straight under a directory already in hand, which spares resolving its path for each entry
// of a large load. The handle is a pointer into the tree: it holds while other entries are added,
// but not after its directory has been removed.
FsError PhoneFileSystemModel::addBelow(LoadedDirectory directory, std::u16string name, NewEntry entry,
                                       LoadedDirectory* added)
{
    std::lock_guard lock(mutex_);
    // Without the names above the directory, a change sink could not be told where the entry goes.
    if (sink_ != nullptr)
        return FsError::InvalidArgument;
    // A name with a separator could be stored but not found again, as lookups split paths there.
    if (name.find(u'/') != std::u16string::npos)
        return FsError::InvalidName;
    if (const FsError error = PhonePath::checkName(name); error != FsError::None)
        return error;
    // A handle without an entry stands for the root, so a load can begin with a default one.
    PhoneEntry* parent = directory.entry_ != nullptr ? directory.entry_ : root_.get();
    if (const auto found = parent->children.find(name); found != parent->children.end())
        return existsError(found->second);
    PhoneEntry node;
    std::unique_ptr<ContentWriter> content;
    if (const FsError error = newNode(std::move(entry), node, content); error != FsError::None)
        return error;
    // The path holds the bare name only, from which insert takes the new entry's name; with no
    // sink set, nobody needs the names above it.
    Location location{parent, nullptr, {}};
    location.path.push_back(std::move(name));
    PhoneEntry* child = nullptr;
    if (const FsError error = insert(location, std::move(node), content.get(), false, &child); error != FsError::None)
        return error;
    // For a file or a link the handle comes back without an entry, and addBelow would take that
    // for the root. It is of use only after adding a directory.
    if (added != nullptr)
        *added = LoadedDirectory(child != nullptr && child->kind == EntryKind::Directory ? child : nullptr);
    return FsError::None;
}

// Stores the metadata exactly as given, status change time included, where setFileInfo would stamp
// that with the clock. A refusal by the sink brings the old values back.
FsError PhoneFileSystemModel::setMetadata(std::u16string_view path, const EntryMetadata& metadata)
{
    std::lock_guard lock(mutex_);
    Location location;
    if (const FsError error = lookUp(path, false, location); error != FsError::None)
        return error;
    if (location.entry == nullptr)
        return FsError::FileNotFound;
    const EntryMetadata before = location.entry->metadata;
    location.entry->metadata = metadata;
    const FsError error = afterChange();
    if (error != FsError::None)
        location.entry->metadata = before;
    return error;
}

// A bad path, a broken way there and a missing entry all give nullopt. The answer is a copy, so it
// stays usable after the tree changes; a link at the end is described itself.
std::optional<EntryInfo> PhoneFileSystemModel::entry(std::u16string_view path) const
{
    std::lock_guard lock(mutex_);
    Location location;
    if (lookUp(path, false, location) != FsError::None || location.entry == nullptr)
        return std::nullopt;
    const PhoneEntry& entry = *location.entry;
    return EntryInfo{entry.kind, entry.metadata, entry.size(), entry.linkCount(), entry.targetText()};
}

// Counted by visiting the entries at each call, so the cost grows with the tree.
std::size_t PhoneFileSystemModel::entryCount() const
{
    std::size_t count = 0;
    forEachEntry([&count](const NameList&, const PhoneEntry&) { ++count; });
    return count;
}

} // namespace emulator
