/*
 * Answers questions about loaded modules by walking the process's objects with dl_iterate_phdr.
 * GetModuleHandleW and GetModuleFileNameW each fill a Search and pass it to visit, which stops at
 * the first object that matches and leaves its handle and file there. A handle is only an address
 * taken from the walk: nothing here holds the object loaded, so a handle kept after unloading
 * finds nothing or a later object at that address.
 */
#include "platform/shell/ModuleFile.h"

#include "platform/shell/PcPath.h"
#include "text/Utf8.h"

#include <link.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>

namespace shell {
namespace {

// A module's handle is the address of its program headers: unique to each loaded object while it stays
// loaded, and never null.
HMODULE handleOf(const dl_phdr_info& info)
{
    return reinterpret_cast<HMODULE>(const_cast<ElfW(Phdr)*>(info.dlpi_phdr));
}

// Folds ASCII letters only; any other letter has to match unit for unit, so "É" and "é" differ.
char16_t folded(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

struct Search {
    // In: the name sought, or the handle.
    std::u16string name;
    HMODULE handle = nullptr;
    // Out.
    HMODULE found = nullptr;
    std::string file;
    // Spent by the first object visited, so a Search serves one walk only.
    bool first = true;
};

std::string executableFile()
{
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : file.string();
}

int visit(dl_phdr_info* info, std::size_t, void* data)
{
    Search& search = *static_cast<Search*>(data);
    // The program itself comes first, and without a name.
    const bool executable = std::exchange(search.first, false);
    std::string file = info->dlpi_name ? info->dlpi_name : "";
    // With the file filled in, the program can be found by its name too; a later object without a
    // name is passed over in a search by name.
    if (executable && file.empty())
        file = executableFile();
    // A handle, when set, decides alone and the name is not looked at.
    if (search.handle) {
        if (handleOf(*info) != search.handle)
            return 0;
    } else {
        if (file.empty())
            return 0;
        const std::u16string base = Lang::Platform::fromUtf8(std::filesystem::path(file).filename().string());
        if (!sameName(base, search.name))
            return 0;
    }
    search.found = handleOf(*info);
    search.file = file;
    // A nonzero answer ends the walk; 0 goes on to the next object.
    return 1;
}

HMODULE executableHandle()
{
    Search search;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<HMODULE*>(data) = handleOf(*info);
            return 1;
        },
        &search.found);
    return search.found;
}

} // namespace

HMODULE GetModuleHandleW(const char16_t* name)
{
    if (!name)
        return executableHandle();
    Search search;
    search.name = name;
    dl_iterate_phdr(visit, &search);
    return search.found;
}

com::DWORD GetModuleFileNameW(HMODULE module, char16_t* buffer, com::DWORD size)
{
    Search search;
    search.handle = module ? module : executableHandle();
    dl_iterate_phdr(visit, &search);
    if (!search.found)
        return 0;
    // Objects loaded by a relative or linked name are named by the file they are.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::canonical(search.file, error);
    const std::string file = error ? search.file : full.string();
    if (file.empty() || !buffer || size == 0)
        return 0;

    const std::u16string path = pcPathFromHost(file);
    // `size` is at least 1 here, so `size` - 1 cannot wrap. A path of 10 units with `size` 8
    // copies 7, puts the terminator at index 7 and answers 8; with `size` 11 it copies all 10 and
    // answers 10.
    const com::DWORD copied = std::min<com::DWORD>(static_cast<com::DWORD>(path.size()), size - 1);
    std::copy_n(path.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return copied < path.size() ? size : copied;
}

} // namespace shell
