#include "System/Io/HostPath.h"

#include "text/Utf8.h"

#include <array>
#include <mutex>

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

    std::string rest = withForwardSlashes(std::u16string_view(pcPath).substr(2));
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    if (folder.back() != '/')
        folder += '/';
    return folder + rest;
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
