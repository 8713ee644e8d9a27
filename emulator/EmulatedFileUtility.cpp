#include "EmulatedFileUtility.h"

#include "PhoneFileStream.h"

#include <algorithm>
#include <cstring>

namespace emulator {

namespace {

std::u16string_view text(com::BSTR value)
{
    return PhoneCore::text(value);
}

std::string quoted(com::BSTR value)
{
    return CallLog::quoted(text(value));
}

} // namespace

EmulatedFileUtility::EmulatedFileUtility(std::shared_ptr<PhoneCore> core, FileSystemSlot slot)
    : core_(std::move(core)), slot_(slot), name_(PhoneCore::objectName("util", slot))
{
}

template <class Body>
com::HRESULT EmulatedFileUtility::run(std::string_view method, std::vector<std::string> arguments,
                                      std::u16string_view path, bool changes, Body body)
{
    return core_->call(name_, method, std::move(arguments), path, [&]() -> com::HRESULT {
        const FileSystemOptions options = core_->fileSystemOptions(slot_);
        if (options.presence != Presence::Present)
            return kUnsupportedSubsystem;
        if (changes && core_->options().changesNeedOffline && !core_->offline())
            return hresultFor(FsError::Busy, options.codeFamily);
        return body(options);
    });
}

com::HRESULT EmulatedFileUtility::OpenFileStream(com::BSTR path, com::IUnknown** stream, com::LONG reserved)
{
    return run("OpenFileStream", {quoted(path), std::to_string(reserved)}, text(path), false,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (stream == nullptr)
                       return com::E_POINTER;
                   *stream = nullptr;
                   FileBytes bytes;
                   if (const FsError error = core_->model(slot_).readFile(text(path), bytes); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   auto opened = com::make<PhoneFileStream>(core_, slot_, std::u16string(text(path)), std::move(bytes));
                   *stream = static_cast<com::IUnknown*>(opened.detach());
                   return com::S_OK;
               });
}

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
                   return *target != nullptr ? com::S_OK : com::E_OUTOFMEMORY;
               });
}

com::HRESULT EmulatedFileUtility::DeleteTree(com::BSTR path)
{
    return run("DeleteTree", {quoted(path)}, text(path), true, [&](const FileSystemOptions& options) {
        return hresultFor(core_->model(slot_).deleteTree(text(path)), options.codeFamily);
    });
}

com::HRESULT EmulatedFileUtility::PutItemFile(com::BSTR path, com::LONG count, const com::BYTE* bytes)
{
    return run("PutItemFile", {quoted(path), std::to_string(count)}, text(path), true,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (count < 0)
                       return com::E_INVALIDARG;
                   if (bytes == nullptr && count > 0)
                       return com::E_POINTER;
                   std::vector<std::uint8_t> data(bytes, bytes + count);
                   return hresultFor(core_->model(slot_).putItemFile(text(path), std::move(data)), options.codeFamily);
               });
}

com::HRESULT EmulatedFileUtility::GetItemFile(com::BSTR path, com::LONG* count, com::BYTE* buffer)
{
    return run("GetItemFile", {quoted(path), count ? std::to_string(*count) : "null"}, text(path), false,
               [&](const FileSystemOptions& options) -> com::HRESULT {
                   if (count == nullptr)
                       return com::E_POINTER;
                   if (*count < 0)
                       return com::E_INVALIDARG;
                   if (buffer == nullptr && *count > 0)
                       return com::E_POINTER;
                   FileBytes bytes;
                   if (const FsError error = core_->model(slot_).getItemFile(text(path), bytes); error != FsError::None)
                       return hresultFor(error, options.codeFamily);
                   // Never more than the caller said its buffer holds; S_FALSE tells that the item was cut.
                   const std::size_t delivered = std::min<std::size_t>(static_cast<std::size_t>(*count), bytes->size());
                   if (delivered != 0)
                       std::memcpy(buffer, bytes->data(), delivered);
                   *count = static_cast<com::LONG>(delivered);
                   return delivered == bytes->size() ? com::S_OK : com::S_FALSE;
               });
}

} // namespace emulator
