#include "views/DirectoryWalk.h"

#include "phone/FailureReport.h"
#include "platform/com/ComError.h"
#include "phone/PhoneConstants.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "text/Windows1252.h"
#include "views/ExplorerServices.h"
#include "views/KIVTreeCtrl.h"
#include "views/MessagePump.h"

#include <memory>
#include <utility>
#include <vector>

namespace views {
namespace {

// Asks the phone each time. (Between this question and the calls that follow it no message is handled, so
// the control's current file system is still the one asked.)
bool isExtended(phone::IPhoneFileSystem2* extended)
{
    return extended && phone::isExtendedFileSystem(extended);
}

PhoneStat statOf(const phone::ExtendedFileInfo& info)
{
    return {info.mode, info.size, info.linkCount, info.accessTime, info.modificationTime, info.statusChangeTime};
}

// A listing's count as room to make: a negative one (a phone's fault) asks for none.
std::size_t expectedCount(com::LONG count)
{
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// `directory` + "/" + `name`, made in one allocation.
std::u16string entryPath(const std::u16string& directory, std::u16string_view name)
{
    std::u16string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory).append(1, u'/').append(name);
    return path;
}

// The path of a subdirectory: the entry path with "/" and "\" trimmed from both ends, in place.
std::u16string subdirectoryPath(const std::u16string& directory, std::u16string_view name)
{
    std::u16string path = entryPath(directory, name);
    constexpr std::u16string_view separators = u"/\\";
    const std::size_t last = path.find_last_not_of(separators);
    if (last == std::u16string::npos)
        return {};
    path.erase(last + 1);
    path.erase(0, path.find_first_not_of(separators));
    return path;
}

} // namespace

std::u16string_view displayName(std::u16string_view listedName)
{
    const std::size_t slash = listedName.rfind(u'/');
    return slash == std::u16string_view::npos ? listedName : listedName.substr(slash + 1);
}

std::u16string linkDisplayName(const std::u16string& listedName)
{
    const std::string bytes = Lang::Platform::toWindows1252(listedName);
    std::u16string shown;
    shown.reserve(bytes.size());
    for (const char byte : bytes)
        shown += static_cast<char16_t>(Lang::Platform::Windows1252::codePoint(static_cast<unsigned char>(byte)));
    return std::u16string(displayName(shown));
}

struct DirectoryWalk::OpenDirectory {
    CDirContents* record = nullptr;
    com::ComPtr<phone::IPhoneNameEnum> subdirectories;
    // The subdirectory being walked now, and its entry in this directory's record.
    CDirItem* childEntry = nullptr;
    ui::HTREEITEM childItem = nullptr;
    // The subdirectory listing broke off: the directory counts as not listed and gets no files.
    bool failed = false;
};

DirectoryWalk::DirectoryWalk(ExplorerServices& services, CKIVTreeCtrl& tree)
    : services_(services), tree_(tree), phone_(services)
{
}

bool DirectoryWalk::fill(const std::u16string& path, ui::HTREEITEM item)
{
    top_ = item;
    std::vector<OpenDirectory> open;
    open.emplace_back();
    if (!this->open(open.back(), path, item))
        return false;

    bool lastResult = true;
    while (!open.empty()) {
        OpenDirectory& directory = open.back();
        std::u16string childPath;
        ui::HTREEITEM childItem = nullptr;
        if (nextSubdirectory(directory, childPath, childItem)) {
            OpenDirectory child;
            if (this->open(child, std::move(childPath), childItem))
                open.push_back(std::move(child));
            else
                markUnlisted(directory, childItem);
            continue;
        }

        // All subdirectories are done: the files and links finish this directory.
        const bool listingBrokeOff = directory.failed;
        lastResult = !listingBrokeOff && listFiles(*directory.record);
        open.pop_back();
        if (!open.empty() && !lastResult)
            markUnlisted(open.back(), open.back().childItem);
        // The walk's own directory whose files could not be listed (and told) would look complete.
        if (open.empty() && !lastResult && !listingBrokeOff)
            tree_.SetItemImage(top_, images::kUnlistedDirectory, images::kUnlistedDirectory);
    }
    return lastResult;
}

bool DirectoryWalk::open(OpenDirectory& directory, std::u16string path, ui::HTREEITEM item)
{
    CDirContents& record = services_.records().create(std::move(path), item);
    tree_.SetItemData(item, reinterpret_cast<win::LPARAM>(&record));
    directory.record = &record;
    const std::u16string& recordPath = record.path();
    try {
        com::LONG count = 0;
        directory.subdirectories = phone::enumDirectories(phone_.fileSystem(), recordPath, &count);
        record.expect(expectedCount(count));
        return true;
    } catch (const com::_com_error& error) {
        if (item == top_)
            reportTopUnlisted(record, error.Error());
        else
            phone::tracePhoneFailure(services_, phone::IDS_LIST_SUBDIRECTORIES_FAILED, error.Error(), recordPath);
        return false;
    }
}

bool DirectoryWalk::nextSubdirectory(OpenDirectory& directory, std::u16string& childPath, ui::HTREEITEM& childItem)
{
    if (!directory.subdirectories)
        return false;
    CDirContents& record = *directory.record;
    for (;;) {
        com::Bstr name;
        try {
            if (!phone::next(directory.subdirectories.get(), name)) {
                directory.subdirectories = nullptr;
                return false;
            }
        } catch (const com::_com_error& error) {
            // A listing that breaks off is reported as one that could not be made.
            directory.subdirectories = nullptr;
            directory.failed = true;
            if (record.treeItem() == top_)
                reportTopUnlisted(record, error.Error());
            else
                phone::tracePhoneFailure(services_, phone::IDS_LIST_SUBDIRECTORIES_FAILED, error.Error(), record.path());
            return false;
        }
        dispatchOnePendingMessage();
        if (name.isNull() || name.length() == 0)
            continue;

        const std::u16string_view shown = displayName(name.view());
        childPath = subdirectoryPath(record.path(), shown);
        CDirItem& entry = record.emplace(kDirectory, std::u16string(shown), childPath,
            phone::PhoneFileAttributes::fromWord(kUnknownValue), kUnknownValue, kUnknownValue);
        childItem = tree_.InsertItem(std::u16string(shown), images::kDirectory, images::kOpenDirectory,
            record.treeItem(), ui::TVI_SORT);
        directory.childEntry = &entry;
        directory.childItem = childItem;
        return true;
    }
}

// A phone whose root (or the directory explored as the root) cannot be listed would otherwise look empty:
// the root item shows it as a directory that could not be listed, and the person is told once.
void DirectoryWalk::reportTopUnlisted(const CDirContents& record, com::HRESULT failure)
{
    tree_.SetItemImage(record.treeItem(), images::kUnlistedDirectory, images::kUnlistedDirectory);
    if (record.path().empty())
        phone::reportPhoneFailure(services_, phone::IDS_LIST_ROOT_FAILED, failure);
    else
        phone::reportPhoneFailure(services_, phone::IDS_LIST_SUBDIRECTORIES_FAILED, failure, record.path());
}

void DirectoryWalk::markUnlisted(OpenDirectory& parent, ui::HTREEITEM childItem)
{
    tree_.SetItemImage(childItem, images::kUnlistedDirectory, images::kUnlistedDirectory);
    if (parent.childEntry)
        parent.childEntry->listingFailed = 1;
}

bool DirectoryWalk::listFiles(CDirContents& record)
{
    try {
        // The path as the phone takes it, once for both listings. (Not kept while the subdirectories are
        // walked: a deep tree would hold one per level.)
        const com::Bstr phonePath(record.path());
        com::LONG count = 0;
        const com::ComPtr<phone::IPhoneNameEnum> files = phone::enumFilesAt(phone_.fileSystem(), phonePath, &count);
        record.expect(expectedCount(count));
        com::Bstr name;
        while (phone::next(files.get(), name)) {
            dispatchOnePendingMessage();
            if (!name.isNull() && name.length() > 0)
                addFile(record, name);
        }
        phone::IPhoneFileSystem2* const extended = phone_.extended();
        if (isExtended(extended)) {
            const com::ComPtr<phone::IPhoneNameEnum> links = phone::enumLinksAt(extended, phonePath, &count);
            record.expect(expectedCount(count));
            while (phone::next(links.get(), name)) {
                if (!name.isNull() && name.length() > 0)
                    addLink(record, name);
            }
        }
        return true;
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(services_, phone::IDS_LIST_FILES_FAILED, error.Error(), record.path());
        return false;
    } catch (...) {
        return false;
    }
}

void DirectoryWalk::addFile(CDirContents& record, const com::Bstr& listedName)
{
    // The phone is asked with the name exactly as it listed it.
    phone::FileInfo info;
    try {
        info = phone::getFileInfoAt(phone_.fileSystem(), listedName);
    } catch (const com::_com_error& error) {
        phone::tracePhoneFailure(services_, phone::IDS_GET_FILE_ATTRIBUTES_FAILED, error.Error(), listedName.str());
        return;
    }
    const auto attributes = phone::PhoneFileAttributes::fromWord(info.attributes);
    const std::u16string_view shown = displayName(listedName.view());

    phone::IPhoneFileSystem2* const extendedSystem = phone_.extended();
    if (!isExtended(extendedSystem)) {
        record.emplace(kFile, std::u16string(shown), entryPath(record.path(), shown), attributes, info.phoneTime,
            info.size);
        return;
    }
    phone::ExtendedFileInfo extended;
    try {
        extended = phone::getExtendedFileInfoAt(extendedSystem, listedName);
    } catch (const com::_com_error&) {
        services_.raiseDebugMessage(phone::loadString(phone::IDS_UNABLE_TO_GET_FILE_ATTRIBUTES));
        return;
    }
    const bool itemFile = (extended.mode & phone::kModeTypeMask) == phone::kItemFileModeType;
    record.emplace(itemFile ? kItemFile : kFile, std::u16string(shown), entryPath(record.path(), shown), attributes,
        statOf(extended));
}

void DirectoryWalk::addLink(CDirContents& record, const com::Bstr& listedName)
{
    // The phone knows the link by its listed name; the shown one may have lost characters on the way.
    std::u16string shown = linkDisplayName(listedName.str());
    std::u16string path = entryPath(record.path(), displayName(listedName.view()));
    try {
        const phone::FileInfo info = phone::getFileInfoAt(phone_.fileSystem(), listedName);
        const auto attributes = phone::PhoneFileAttributes::fromWord(info.attributes);
        phone::IPhoneFileSystem2* const extendedSystem = phone_.extended();
        if (isExtended(extendedSystem)) {
            const phone::ExtendedFileInfo extended = phone::getExtendedFileInfoAt(extendedSystem, listedName);
            record.emplace(kLink, std::move(shown), std::move(path), attributes, statOf(extended));
        } else {
            record.emplace(kLink, std::move(shown), std::move(path), attributes, info.phoneTime, info.size);
        }
    } catch (const com::_com_error& error) {
        phone::tracePhoneFailure(services_, phone::IDS_GET_FILE_ATTRIBUTES_FAILED, error.Error(), listedName.str());
    }
}

} // namespace views
