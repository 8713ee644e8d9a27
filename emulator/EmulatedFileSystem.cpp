/*
 * Serves the phone's file-system COM calls from an in-memory model held by the shared PhoneCore. A
 * path method wraps its work in a lambda and passes it to run() or, when a stream is involved, to
 * runTransfer(); both go through PhoneCore::call and then admit() before the lambda touches the
 * model of this object's slot. Model errors come back as FsError and are turned into an HRESULT
 * with the code family from the options. WriteFile and ReadFile also share the slot's progress
 * object with SetProgress and GetProgress. GetAvailable goes to the core directly and skips
 * admit().
 */
#include "EmulatedFileSystem.h"

#include "EmulatedNameEnum.h"
#include "PhonePath.h"
#include "StreamTransfer.h"

namespace emulator {

namespace {

// The view borrows the caller's string, so it is valid only as long as that BSTR is. Anything that
// outlives the call needs its own copy, as listing() makes for the enumerator.
std::u16string_view text(com::BSTR value)
{
    return PhoneCore::text(value);
}

// Wraps a path argument so that it reaches PhoneCore::call as quoted text, apart from the numbers
// that are passed as plain strings.
QuotedText quoted(com::BSTR value)
{
    return {text(value)};
}

} // namespace

// The base class is initialised before the members, so it can still dereference core before core_
// takes the pointer over by move. The core must therefore not be null.
EmulatedFileSystem::EmulatedFileSystem(std::shared_ptr<PhoneCore> core, FileSystemSlot slot)
    : PhoneObject(*core), core_(std::move(core)), slot_(slot), name_(PhoneCore::objectName("fs", slot))
{
}

// PhoneObject is instantiated with both interfaces, so the option checks have to come before its
// lookup. The two options are independent: a phone may offer either interface without the other. A
// refused query also clears the caller's pointer, which the COM rules require with E_NOINTERFACE.
com::HRESULT EmulatedFileSystem::QueryInterface(const com::IID& iid, void** object)
{
    // The options are read on each query rather than kept from construction, so a changed option
    // affects the next query.
    const FileSystemOptions options = core_->fileSystemOptions(slot_);
    if ((iid == phone::IPhoneFileSystem2::iid && !options.offersExtendedInterface) ||
        (iid == phone::IPhoneFileSystem3::iid && !options.offersProbeInterface)) {
        if (object != nullptr)
            *object = nullptr;
        return com::E_NOINTERFACE;
    }
    return PhoneObject::QueryInterface(iid, object);
}

// The gate in front of every body that run() and runTransfer() execute. It fills options even when
// it refuses, and the body then works with that same copy, so one call uses a single set of
// options. A missing file system is reported first and with a fixed code that does not depend on
// the code family.
com::HRESULT EmulatedFileSystem::admit(Effect effect, FileSystemOptions& options) const
{
    options = core_->fileSystemOptions(slot_);
    if (options.presence != Presence::Present)
        return kUnsupportedSubsystem;
    // Only changing calls can be turned away here. With a core that wants changes offline and a
    // phone that is online, MakeDirectory gets the Busy code while GetFileInfo on the same path
    // goes through.
    if (effect == Effect::Changes && core_->changesNeedOffline() && !core_->offline())
        return hresultFor(FsError::Busy, options.codeFamily);
    return com::S_OK;
}

// The lambdas capture parameters and locals by reference, so this relies on PhoneCore::call
// finishing them before it returns. The admission check sits inside the lambda, which means a
// refused call still passes through the core under its method name and arguments. A call that
// concerns no path passes nullopt.
template <class Body>
com::HRESULT EmulatedFileSystem::run(std::string_view method, CallArguments arguments,
                                     std::optional<std::u16string_view> path, Effect effect, Body body)
{
    return core_->call(name_, method, arguments, path, [&]() -> com::HRESULT {
        FileSystemOptions options;
        if (const com::HRESULT refused = admit(effect, options); com::FAILED(refused))
            return refused;
        return body(options);
    });
}

// Differs from run() in the signature of the lambda: taking a FaultRule pointer makes the core
// supply the rule for this call, which the body then gives to its TransferGuard. The path is not
// optional here because a transfer concerns one file.
template <class Body>
com::HRESULT EmulatedFileSystem::runTransfer(std::string_view method, CallArguments arguments,
                                             std::u16string_view path, Effect effect, Body body)
{
    return core_->call(name_, method, arguments, path, [&](const FaultRule* fault) -> com::HRESULT {
        FileSystemOptions options;
        if (const com::HRESULT refused = admit(effect, options); com::FAILED(refused))
            return refused;
        return body(options, fault);
    });
}

// The pattern of the simple changing calls: the model does the work and decides on errors, and its
// result is translated with the phone's code family, success included.
com::HRESULT EmulatedFileSystem::MakeDirectory(com::BSTR path)
{
    return run("MakeDirectory", {quoted(path)}, text(path), Effect::Changes, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).makeDirectory(text(path)), options.codeFamily);
    });
}

com::HRESULT EmulatedFileSystem::RemoveDirectory(com::BSTR path)
{
    return run("RemoveDirectory", {quoted(path)}, text(path), Effect::Changes, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).removeDirectory(text(path)), options.codeFamily);
    });
}

com::HRESULT EmulatedFileSystem::DeleteFile(com::BSTR path)
{
    return run("DeleteFile", {quoted(path)}, text(path), Effect::Changes, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).deleteFile(text(path)), options.codeFamily);
    });
}

// Common body of the three Enum methods, which differ only in the method name and the ListKind.
// The names are collected in full before the enumerator is created, so a listing that fails
// halfway hands out nothing: *names is already null and *count stays as the caller left it. On
// success the caller owns the reference released by detach(). The count is optional; with three
// names found it receives 3.
com::HRESULT EmulatedFileSystem::listing(std::string_view method, com::BSTR directory, ListKind kind,
                                         phone::IPhoneNameEnum** names, com::LONG* count)
{
    return run(method, {quoted(directory)}, text(directory), Effect::Reads,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (names == nullptr)
                       return com::E_POINTER;
                   *names = nullptr;
                   // The trimmed directory serves twice: as the prefix of the names and, copied
                   // into a string, as the enumerator's own directory, because the view ends with
                   // the caller's BSTR.
                   const std::u16string_view prefix = PhonePath::trimmed(text(directory));
                   // A directory that trims to nothing has no prefix to add, so its names are
                   // listed bare even in the WithDirectory style.
                   const bool withDirectory = options.names == NameStyle::WithDirectory && !prefix.empty();
                   ListedNames found;
                   if (const FsError error =
                           core_->model(slot_).forEachListed(text(directory), kind,
                                                             [&](std::u16string_view name) {
                                                                 if (withDirectory)
                                                                     found.add(prefix, name);
                                                                 else
                                                                     found.add(name);
                                                             });
                       error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   if (count != nullptr)
                       *count = static_cast<com::LONG>(found.size());
                   *names = com::make<EmulatedNameEnum>(core_, std::u16string(prefix), std::move(found)).detach();
                   return com::S_OK;
               });
}

com::HRESULT EmulatedFileSystem::EnumDirectories(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count)
{
    return listing("EnumDirectories", directory, ListKind::Directories, names, count);
}

com::HRESULT EmulatedFileSystem::EnumFiles(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count)
{
    return listing("EnumFiles", directory, ListKind::Files, names, count);
}

com::HRESULT EmulatedFileSystem::EnumLinks(com::BSTR directory, phone::IPhoneNameEnum** names, com::LONG* count)
{
    return listing("EnumLinks", directory, ListKind::Links, names, count);
}

// All three outputs are mandatory and are checked before the model is asked. They are written only
// after the lookup succeeded, so a failing call leaves the caller's variables untouched.
com::HRESULT EmulatedFileSystem::GetFileInfo(com::BSTR path, com::ULONG* attributes, com::ULONG* phoneTime,
                                             com::ULONG* size)
{
    return run("GetFileInfo", {quoted(path)}, text(path), Effect::Reads,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (attributes == nullptr || phoneTime == nullptr || size == nullptr)
                       return com::E_POINTER;
                   FileInfo info;
                   if (const FsError error = core_->model(slot_).fileInfo(text(path), info); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   *attributes = info.attributes;
                   *phoneTime = info.phoneTime;
                   *size = info.size;
                   return com::S_OK;
               });
}

com::HRESULT EmulatedFileSystem::SetFileInfo(com::BSTR path, com::ULONG attributes, com::ULONG phoneTime)
{
    return run("SetFileInfo", {quoted(path), CallLog::hex(attributes), std::to_string(phoneTime)}, text(path),
               Effect::Changes, [&](const FileSystemOptions& options) {
                   return hresultFor(core_->model(slot_).setFileInfo(text(path), attributes, phoneTime),
                                     options.codeFamily);
               });
}

// The checks run from cheap to costly: stream pointer, permission to write, room for new content,
// and only then the transfer. The data is gathered in a separate ContentWriter, so the file at the
// path is not replaced while bytes are still arriving.
com::HRESULT EmulatedFileSystem::WriteFile(com::BSTR path, com::LONG overwriteAllowed, com::ULONG attributes,
                                           com::IStream* stream)
{
    const auto body = [&](const FileSystemOptions& options, const FaultRule* fault) -> com::HRESULT {
        if (stream == nullptr)
            return com::E_POINTER;
        PhoneFileSystemModel& model = core_->model(slot_);
        const bool overwrite = overwriteAllowed != 0;
        // Refuse before a single byte moves, as a phone answers the open before the data.
        if (const FsError error = model.checkWrite(text(path), overwrite); error != FsError::None)
            return hresultFor(error, options.codeFamily);
        std::unique_ptr<ContentWriter> content;
        if (const FsError error = model.newContent(content); error != FsError::None)
            return hresultFor(error, options.codeFamily);
        // Restarted only after the checks above, so a write that they refuse leaves the slot's
        // previous progress value in place.
        TransferProgress& progress = core_->progress(slot_);
        progress.restart();
        // The guard links the transfer to the connection and to this call's fault rule. It is
        // declared before the transfer that uses it, and it is asked again after a failure to
        // learn what should remain of the file.
        TransferGuard guard(core_->connection(), fault);
        StreamTransfer transfer({options.chunkSize, options.bytesPerSecond, core_->apartmentBound(), options.holdAt},
                                options.codeFamily, progress, guard);
        // Keeping a partial file does not turn the failure into success. If 40 of 100 bytes
        // arrived and the partial rule applies, those 40 are stored under the path, yet the caller
        // still gets the transfer's error. The result of that store is dropped so that it cannot
        // hide the original cause.
        if (const com::HRESULT hr = transfer.receive(*stream, *content); com::FAILED(hr)) {
            // Only a transfer that its rule stopped, or a phone that cannot write beside the old file, keeps
            // what arrived; any other failure keeps the old file.
            if (guard.keep() == KeepOnBreak::Partial || options.keepsPartialWrites)
                (void)model.writeFile(text(path), overwrite, attributes, *content);
            return hr;
        }
        // The overwrite flag is given to the model again, and its answer at this point is the
        // result of the call, so an error that arises only after the transfer is still reported.
        return hresultFor(model.writeFile(text(path), overwrite, attributes, *content), options.codeFamily);
    };
    return runTransfer("WriteFile", {quoted(path), std::to_string(overwriteAllowed), CallLog::hex(attributes)},
                       text(path), Effect::Changes, body);
}

// The file is opened before progress restarts, so an unknown path does not disturb the value of an
// earlier transfer. The shared pointer keeps the opened file alive for the whole send.
com::HRESULT EmulatedFileSystem::ReadFile(com::BSTR path, com::LONG* count, com::IStream* stream)
{
    const auto body = [&](const FileSystemOptions& options, const FaultRule* fault) -> com::HRESULT {
        if (count == nullptr || stream == nullptr)
            return com::E_POINTER;
        std::shared_ptr<const OpenedFile> file;
        if (const FsError error = core_->model(slot_).openFile(text(path), file); error != FsError::None)
            return hresultFor(error, options.codeFamily);
        TransferProgress& progress = core_->progress(slot_);
        progress.restart();
        TransferGuard guard(core_->connection(), fault);
        StreamTransfer transfer({options.chunkSize, options.bytesPerSecond, core_->apartmentBound(), options.holdAt},
                                options.codeFamily, progress, guard);
        std::uint64_t moved = 0;
        if (const com::HRESULT hr = transfer.send(*file, *stream, moved); com::FAILED(hr))
            return hr;
        // Sending leaves the stream position behind the data; rewinding lets the caller read from
        // the first byte. The count is set only after this, so a failed Seek fails the call
        // without reporting a size.
        if (const com::HRESULT hr = stream->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr); com::FAILED(hr))
            return hr;
        *count = static_cast<com::LONG>(moved);
        return com::S_OK;
    };
    return runTransfer("ReadFile", {quoted(path)}, text(path), Effect::Reads, body);
}

// An error such as a path the model rejects is returned as a code and leaves *empty alone; 0 is
// written only for a directory that was found to have entries.
com::HRESULT EmulatedFileSystem::IsDirectoryEmpty(com::BSTR path, com::LONG* empty)
{
    return run("IsDirectoryEmpty", {quoted(path)}, text(path), Effect::Reads,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (empty == nullptr)
                       return com::E_POINTER;
                   bool isEmpty = false;
                   if (const FsError error = core_->model(slot_).isDirectoryEmpty(text(path), isEmpty);
                       error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   *empty = isEmpty ? 1 : 0;
                   return com::S_OK;
               });
}

// The answer is a constant 1, but it still passes admit(): without the file system the caller gets
// the unsupported code rather than a 0.
com::HRESULT EmulatedFileSystem::Probe(com::LONG* result)
{
    return run("Probe", {}, std::nullopt, Effect::Reads, [&](const FileSystemOptions&) -> com::HRESULT {
        if (result == nullptr)
            return com::E_POINTER;
        *result = 1;
        return com::S_OK;
    });
}

com::HRESULT EmulatedFileSystem::PrepareProbe(com::LONG* result)
{
    return run("PrepareProbe", {}, std::nullopt, Effect::Reads, [&](const FileSystemOptions&) -> com::HRESULT {
        if (result == nullptr)
            return com::E_POINTER;
        *result = 1;
        return com::S_OK;
    });
}

// Both conditions must hold for a 1. A phone whose available flag is set but whose presence is not
// Present yields 0 together with S_OK.
com::HRESULT EmulatedFileSystem::GetAvailable(com::LONG* available)
{
    // Answered also for an unsupported subsystem: that is how a caller learns not to use it.
    return core_->call(name_, "GetAvailable", {}, std::nullopt, [&]() -> com::HRESULT {
        if (available == nullptr)
            return com::E_POINTER;
        const FileSystemOptions options = core_->fileSystemOptions(slot_);
        *available = options.presence == Presence::Present && options.available ? 1 : 0;
        return com::S_OK;
    });
}

// Both paths are passed as arguments, but the link's path is the one named as the path of the
// call, since that is the entry being created.
com::HRESULT EmulatedFileSystem::CreateLink(com::BSTR existingPath, com::BSTR linkPath)
{
    return run("CreateLink", {quoted(existingPath), quoted(linkPath)}, text(linkPath), Effect::Changes,
               [&](const FileSystemOptions& options) {
                   return hresultFor(core_->model(slot_).createLink(text(existingPath), text(linkPath)),
                                     options.codeFamily);
               });
}

com::HRESULT EmulatedFileSystem::DeleteLink(com::BSTR path)
{
    return run("DeleteLink", {quoted(path)}, text(path), Effect::Changes, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).deleteLink(text(path)), options.codeFamily);
    });
}

com::HRESULT EmulatedFileSystem::GetExtendedFileInfo(com::BSTR path, com::ULONG* mode, com::ULONG* size,
                                                     com::ULONG* linkCount, com::ULONG* accessTime,
                                                     com::ULONG* modificationTime, com::ULONG* statusChangeTime)
{
    return run("GetExtendedFileInfo", {quoted(path)}, text(path), Effect::Reads,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (!mode || !size || !linkCount || !accessTime || !modificationTime || !statusChangeTime)
                       return com::E_POINTER;
                   ExtendedInfo info;
                   if (const FsError error = core_->model(slot_).extendedInfo(text(path), info); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   *mode = info.mode;
                   *size = info.size;
                   *linkCount = info.linkCount;
                   *accessTime = info.accessTime;
                   *modificationTime = info.modificationTime;
                   *statusChangeTime = info.statusChangeTime;
                   return com::S_OK;
               });
}

// Counts as a read, so it works online even when changes need the phone offline. The value goes
// into the slot's progress object in the core, the same one that WriteFile and ReadFile restart.
com::HRESULT EmulatedFileSystem::SetProgress(com::LONG value)
{
    return run("SetProgress", {std::to_string(value)}, std::nullopt, Effect::Reads, [&](const FileSystemOptions&) {
        core_->progress(slot_).set(value);
        return com::S_OK;
    });
}

com::HRESULT EmulatedFileSystem::GetProgress(com::LONG* value)
{
    return run("GetProgress", {}, std::nullopt, Effect::Reads, [&](const FileSystemOptions&) -> com::HRESULT {
        if (value == nullptr)
            return com::E_POINTER;
        *value = core_->progress(slot_).report();
        return com::S_OK;
    });
}

// Reports the extended option, which is separate from the option that QueryInterface consults, so
// the two can disagree.
com::HRESULT EmulatedFileSystem::IsExtendedFileSystem(com::LONG* extended)
{
    return run("IsExtendedFileSystem", {}, std::nullopt, Effect::Reads,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (extended == nullptr)
                       return com::E_POINTER;
                   *extended = options.extended ? 1 : 0;
                   return com::S_OK;
               });
}

} // namespace emulator
