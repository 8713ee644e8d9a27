/*
 * Walks the phone's file system 14 with bare interface calls and counts the entries it is told of.
 * The walker's constructor gets both file system interfaces or throws, so the methods below use
 * them unchecked. Directories are counted where they are listed and then recursed into; files and
 * links go through one shared routine that counts them and asks for their details. A failing call
 * ends the walk with an exception that names it.
 */
#include "bench/support/RawWalk.h"

#include "phone/IPhoneDevice.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileSystem2.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <stdexcept>
#include <string>

namespace bench {
namespace {

void check(com::HRESULT result, const char* call)
{
    if (com::FAILED(result))
        throw std::runtime_error(std::string("the phone's ") + call + " failed");
}

class RawWalker {
public:
    explicit RawWalker(com::IUnknown& phoneObject)
    {
        const com::ComPtr<phone::IPhoneDevice> device = com::ComPtr<com::IUnknown>(&phoneObject).as<phone::IPhoneDevice>();
        if (!device)
            throw std::runtime_error("the phone object has no IPhoneDevice");
        com::ComPtr<com::IUnknown> fileSystem;
        check(device->GetFileSystemObject(14, 0, fileSystem.put()), "GetFileSystemObject");
        fileSystem_ = fileSystem.as<phone::IPhoneFileSystem>();
        extended_ = fileSystem.as<phone::IPhoneFileSystem2>();
        if (!fileSystem_ || !extended_)
            throw std::runtime_error("file system 14 lacks its interfaces");
    }

    std::size_t walk()
    {
        directory(u"");
        return entries_;
    }

private:
    // The path is relative to the root, without a leading slash, and empty for the root itself.
    // Each level keeps its own enumerator open while its subdirectories are walked, so as many are
    // open as the walk is deep.
    void directory(const std::u16string& path)
    {
        const com::Bstr where(path);
        com::ComPtr<phone::IPhoneNameEnum> names;
        com::LONG count = 0;
        check(fileSystem_->EnumDirectories(where.get(), names.put(), &count), "EnumDirectories");
        for (com::Bstr name; next(*names, name);) {
            ++entries_;
            const std::u16string_view listed = name.view();
            // Only the part after the last slash is kept, so a bare name and a full path give the
            // same result: under "a/b", both "c" and "/a/b/c" lead to "a/b/c".
            const std::size_t slash = listed.rfind(u'/');
            const std::u16string_view shown = slash == std::u16string_view::npos ? listed : listed.substr(slash + 1);
            directory(path.empty() ? std::u16string(shown) : path + u"/" + std::u16string(shown));
        }
        check(fileSystem_->EnumFiles(where.get(), names.put(), &count), "EnumFiles");
        for (com::Bstr name; next(*names, name);)
            entry(name);
        isExtended();
        check(extended_->EnumLinks(where.get(), names.put(), &count), "EnumLinks");
        for (com::Bstr name; next(*names, name);)
            entry(name);
    }

    // The name goes back to the phone exactly as the enumerator gave it, with no directory put in
    // front.
    void entry(const com::Bstr& name)
    {
        ++entries_;
        com::ULONG attributes = 0, phoneTime = 0, size = 0;
        check(fileSystem_->GetFileInfo(name.get(), &attributes, &phoneTime, &size), "GetFileInfo");
        isExtended();
        com::ULONG mode = 0, linkCount = 0, accessed = 0, modified = 0, changed = 0;
        check(extended_->GetExtendedFileInfo(name.get(), &mode, &size, &linkCount, &accessed, &modified, &changed),
              "GetExtendedFileInfo");
    }

    void isExtended()
    {
        com::LONG extended = 0;
        check(extended_->IsExtendedFileSystem(&extended), "IsExtendedFileSystem");
    }

    // Fetches one name. The end of the list comes as a success code other than S_OK, which check
    // lets pass, so the loops stop on the comparison and only real failures throw.
    static bool next(phone::IPhoneNameEnum& names, com::Bstr& name)
    {
        com::LONG fetched = 0;
        const com::HRESULT result = names.Next(1, name.put(), &fetched);
        check(result, "Next");
        return result == com::S_OK;
    }

    com::ComPtr<phone::IPhoneFileSystem> fileSystem_;
    com::ComPtr<phone::IPhoneFileSystem2> extended_;
    std::size_t entries_ = 0;
};

} // namespace

std::size_t walkPhoneRaw(com::IUnknown& phoneObject)
{
    return RawWalker(phoneObject).walk();
}

} // namespace bench
