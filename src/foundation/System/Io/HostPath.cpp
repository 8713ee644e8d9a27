#include "System/Io/HostPath.h"

#include "text/Utf8.h"

#include <array>
#include <mutex>
#include <vector>

namespace System::Io {
namespace {

struct DriveTable {
    std::mutex mutex;
    std::array<std::string, 26> folders;
};

DriveTable& drives()
{
    static DriveTable table;
    return table;
}

std::optional<std::size_t> driveIndex(char16_t letter)
{
    if (letter >= u'a' && letter <= u'z')
        return letter - u'a';
    if (letter >= u'A' && letter <= u'Z')
        return letter - u'A';
    return std::nullopt;
}

std::string withForwardSlashes(std::u16string_view text)
{
    std::string bytes = Lang::Platform::toUtf8(text);
    for (char& c : bytes) {
        if (c == '\\')
            c = '/';
    }
    return bytes;
}

// The part of a drive path after "X:", resolved by its text alone: the host's links play no part, so that
// ".." after a link still stops at the drive's root. Doubled separators and "." go; ".." takes away the
// name before it, and nothing at the root.
std::string resolvedOnDrive(std::u16string_view rest)
{
    std::vector<std::string> names;
    bool namesFolder = true; // "X:" alone is the drive's root
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos)
            end = rest.size();
        const std::u16string_view name = rest.substr(start, end - start);
        if (name == u"..") {
            if (!names.empty())
                names.pop_back();
            namesFolder = true;
        } else if (name.empty() || name == u".") {
            namesFolder = true;
        } else {
            names.push_back(Lang::Platform::toUtf8(name));
            namesFolder = false;
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& name : names)
        path += (path.empty() ? "" : "/") + name;
    if (namesFolder && !path.empty())
        path += '/';
    return path;
}

} // namespace

std::optional<std::string> hostPath(const std::u16string& pcPath)
{
    const std::optional<std::size_t> drive =
        pcPath.size() >= 2 && pcPath[1] == u':' ? driveIndex(pcPath[0]) : std::nullopt;
    if (!drive)
        return withForwardSlashes(pcPath);

    std::string folder;
    if (*drive == u'Z' - u'A') {
        folder = "/";
    } else {
        DriveTable& table = drives();
        std::lock_guard lock(table.mutex);
        folder = table.folders[*drive];
    }
    if (folder.empty())
        return std::nullopt;

    if (folder.back() != '/')
        folder += '/';
    return folder + resolvedOnDrive(std::u16string_view(pcPath).substr(2));
}

void mapDrive(char16_t letter, const std::string& hostFolder)
{
    if (const auto index = driveIndex(letter)) {
        DriveTable& table = drives();
        std::lock_guard lock(table.mutex);
        table.folders[*index] = hostFolder;
    }
}

void unmapDrive(char16_t letter)
{
    mapDrive(letter, {});
}

} // namespace System::Io
