/*
 * Provides the helper calls that go beyond the plain file-system object: opening a file as a
 * stream, resolving a link, deleting a whole tree, and storing or fetching item files. Each method
 * passes a lambda to run(), which checks presence and the offline rule before the lambda works on
 * the slot's model. Errors from the model are translated with the phone's code family.
 */
#include "EmulatedFileUtility.h"

#include "PhoneFileStream.h"

#include <algorithm>
#include <type_traits>

namespace emulator {

namespace {

std::u16string_view text(com::BSTR value)
{
    return PhoneCore::text(value);
}

QuotedText quoted(com::BSTR value)
{
    return {text(value)};
}

} // namespace

EmulatedFileUtility::EmulatedFileUtility(std::shared_ptr<PhoneCore> core, FileSystemSlot slot)
    : PhoneObject(*core), core_(std::move(core)), slot_(slot), name_(PhoneCore::objectName("util", slot))
{
}

// One template serves bodies with and without a fault rule. The checks come in a fixed order:
// presence first, then, for changing calls, the offline rule, and only then the body.
template <class Body>
com::HRESULT EmulatedFileUtility::run(std::string_view method, CallArguments arguments,
                                      std::u16string_view path, bool changes, Body body)
{
    // The parameter pack holds either nothing or the fault rule, so the same checks precede both
    // forms of body.
    const auto admitted = [&](auto&&... fault) -> com::HRESULT {
        const FileSystemOptions options = core_->fileSystemOptions(slot_);
        if (options.presence != Presence::Present)
            return kUnsupportedSubsystem;
        if (changes && core_->changesNeedOffline() && !core_->offline())
            return hresultFor(FsError::Busy, options.codeFamily);
        return body(options, fault...);
    };
    // The body's own signature chooses the form. OpenFileStream takes a FaultRule pointer and gets
    // the first branch; DeleteTree takes only the options and gets the second. The choice must be
    // made at compile time, because the branch not taken would call the body with the wrong
    // arguments.
    if constexpr (std::is_invocable_v<Body&, const FileSystemOptions&, const FaultRule*>)
        return core_->call(name_, method, arguments, path,
                           [&](const FaultRule* fault) { return admitted(fault); });
    else
        return core_->call(name_, method, arguments, path, [&] { return admitted(); });
}

// The reserved value is passed on as a call argument and has no other effect. The stream gets its
// own copy of the path and shares the opened file, so it does not depend on the caller's BSTR. The
// caller owns the returned reference.
com::HRESULT EmulatedFileUtility::OpenFileStream(com::BSTR path, com::IUnknown** stream, com::LONG reserved)
{
    return run("OpenFileStream", {quoted(path), std::to_string(reserved)}, text(path), false,
               [&](const FileSystemOptions& options, const FaultRule* fault) -> com::HRESULT {
                   if (stream == nullptr)
                       return com::E_POINTER;
                   *stream = nullptr;
                   std::shared_ptr<const OpenedFile> file;
                   if (const FsError error = core_->model(slot_).openFile(text(path), file); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   // A rule that breaks the transfer breaks the stream's reads; the open itself succeeds.
                   auto opened = com::make<PhoneFileStream>(core_, slot_, std::u16string(text(path)), std::move(file),
                                                            fault);
                   *stream = static_cast<com::IStream*>(opened.detach());
                   return com::S_OK;
               });
}

// The output is cleared first, so it is null after any later failure. On success the caller owns
// the string and frees it with SysFreeString.
com::HRESULT EmulatedFileUtility::GetLinkTarget(com::BSTR linkPath, com::BSTR* target)
{
    return run("GetLinkTarget", {quoted(linkPath)}, text(linkPath), false,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (target == nullptr)
                       return com::E_POINTER;
                   *target = nullptr;
                   std::u16string found;
                   if (const FsError error = core_->model(slot_).linkTarget(text(linkPath), found); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   *target = com::SysAllocStringLen(found.data(), static_cast<com::UINT>(found.size()));
                   // A null result from the allocation is the only sign that memory ran out.
                   return *target != nullptr ? com::S_OK : com::E_OUTOFMEMORY;
               });
}

com::HRESULT EmulatedFileUtility::DeleteTree(com::BSTR path)
{
    return run("DeleteTree", {quoted(path)}, text(path), true, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).deleteTree(text(path)), options.codeFamily);
    });
}

// A count of 0 is valid even with null bytes and stores an item file with empty content. The steps
// are chained through one error variable, so a failed append keeps putItemFile from running.
com::HRESULT EmulatedFileUtility::PutItemFile(com::BSTR path, com::LONG count, const com::BYTE* bytes)
{
    return run("PutItemFile", {quoted(path), std::to_string(count)}, text(path), true,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (count < 0)
                       return com::E_INVALIDARG;
                   if (bytes == nullptr && count > 0)
                       return com::E_POINTER;
                   PhoneFileSystemModel& model = core_->model(slot_);
                   std::unique_ptr<ContentWriter> content;
                   FsError error = model.newContent(content);
                   if (error == FsError::None && count > 0)
                       error = content->append({bytes, static_cast<std::size_t>(count)});
                   if (error == FsError::None)
                       error = model.putItemFile(text(path), *content);
                   return hresultFor(error, options.codeFamily);
               });
}

// The count is both input and output: the buffer's capacity going in, the bytes delivered coming
// out. For a 10-byte item, a capacity of 4 delivers 4 bytes with S_FALSE, and a capacity of 16
// delivers 10 with S_OK.
com::HRESULT EmulatedFileUtility::GetItemFile(com::BSTR path, com::LONG* count, com::BYTE* buffer)
{
    // The argument list is built before the body's null check runs, so the count has to be tested
    // here before it is dereferenced.
    return run("GetItemFile", {quoted(path), count ? std::to_string(*count) : "null"}, text(path), false,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (count == nullptr)
                       return com::E_POINTER;
                   if (*count < 0)
                       return com::E_INVALIDARG;
                   if (buffer == nullptr && *count > 0)
                       return com::E_POINTER;
                   std::shared_ptr<const OpenedFile> file;
                   if (const FsError error = core_->model(slot_).openItemFile(text(path), file); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   // Never more than the caller said its buffer holds; S_FALSE tells that the item was cut.
                   const std::size_t wanted = std::min<std::uint64_t>(static_cast<std::uint64_t>(*count), file->size());
                   std::size_t delivered = 0;
                   // A read may return fewer bytes than asked, so the loop continues from the last
                   // offset. An error on the way leaves *count unchanged although part of the
                   // buffer may be filled.
                   while (delivered < wanted) {
                       std::size_t read = 0;
                       if (const FsError error = file->readAt(delivered, {buffer + delivered, wanted - delivered}, read);
                           error != FsError::None)
                           return hresultFor(error, options.codeFamily);
                       // Without this stop, a read that makes no progress would loop forever; the
                       // shortfall then shows as S_FALSE.
                       if (read == 0)
                           break;
                       delivered += read;
                   }
                   *count = static_cast<com::LONG>(delivered);
                   return delivered == file->size() ? com::S_OK : com::S_FALSE;
               });
}

} // namespace emulator
