/*
 * Turns a few window values into a small name=value text and back. Reading goes line by line
 * through take(), which checks each value by itself, so one bad line costs only that value.
 * Writing builds the whole text first, puts it into a temporary file in the same folder and
 * renames that over the real one. An empty path from windowSettingsFile() may be passed to both:
 * reading then gives unset values and writing gives a reason.
 */
#include "gui/WindowSettings.h"

#include "gui/Utf8Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace gui {
namespace {

// Values beyond these are not a window anyone had; they are left out rather than clamped.
constexpr int kLargestSize = 100000;
constexpr int kLargestSplitter = 100000;
// The two smallest sizes bound only fittedToScreen(): a file holding width=1 is read as it stands
// and raised when it is fitted.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;
// A file larger than this is not one the window wrote.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// The whole text must be one number: "80x" stops before the end, "" and " 80" do not parse, and a
// value too large for an int comes back as an error.
std::optional<int> number(std::string_view text, int lowest, int highest)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<std::string> folderText(std::string_view text)
{
    if (text.empty() || !isUtf8Text(text))
        return std::nullopt;
    // The copy is needed, since the view points into the reader's line, which the next getline
    // overwrites.
    return std::string(text);
}

// Names must match exactly, and a later line wins even when its value is bad: width=800 followed
// by width=abc leaves the width unset.
void take(WindowSettings& settings, std::string_view name, std::string_view value)
{
    if (name == "width")
        settings.width = number(value, 1, kLargestSize);
    else if (name == "height")
        settings.height = number(value, 1, kLargestSize);
    else if (name == "splitter")
        settings.splitter = number(value, 0, kLargestSplitter);
    else if (name == "view")
        settings.listView = number(value, 0, 3);
    else if (name == "folder")
        settings.folder = folderText(value);
}

std::string fileText(const WindowSettings& settings)
{
    std::ostringstream text;
    text << "# kivexp-gui's window as it was when it closed last; rewritten whenever it closes\n";
    if (settings.width)
        text << "width=" << *settings.width << '\n';
    if (settings.height)
        text << "height=" << *settings.height << '\n';
    if (settings.splitter)
        text << "splitter=" << *settings.splitter << '\n';
    if (settings.listView)
        text << "view=" << *settings.listView << '\n';
    // A folder name holding a line break cannot be written as one line; it is not remembered.
    if (settings.folder && settings.folder->find_first_of("\r\n") == std::string::npos)
        text << "folder=" << *settings.folder << '\n';
    return text.str();
}

// A file descriptor, closed when it goes.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    // Gives up the descriptor before closing it, so a second call, such as the destructor's after
    // an explicit close, does nothing and returns true.
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

} // namespace

std::filesystem::path windowSettingsFile()
{
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "kivexp" / "window.conf";
}

WindowSettings readWindowSettings(const std::filesystem::path& file)
{
    WindowSettings settings;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // An empty path or a missing file ends here as an error; a file of exactly 65536 bytes is
    // still read.
    if (error || size > kLargestFile)
        return settings;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // Split at the first '=', so a folder may hold others: folder=/a=b gives /a=b.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        take(settings, std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
    }
    return settings;
}

std::optional<std::string> writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings)
{
    if (file.empty())
        return std::string("there is no folder for the settings (neither XDG_CONFIG_HOME nor HOME is set)");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return "cannot make " + file.parent_path().string() + ": " + error.message();
    std::string temporary = file.string() + ".XXXXXX";
    // mkostemp puts the real name in place of the X's inside `temporary`, which the rename and the
    // unlink below rely on.
    FileHandle out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0)
        return reason("cannot write in " + file.parent_path().string(), errno);
    const std::string text = fileText(settings);
    std::size_t written = 0;
    int failure = 0;
    while (written < text.size() && failure == 0) {
        // A short write goes on from where it stopped, and an interrupted one is tried again.
        const ssize_t done = ::write(out.get(), text.data() + written, text.size() - written);
        if (done > 0)
            written += static_cast<std::size_t>(done);
        else if (errno != EINTR)
            failure = errno;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (failure == 0 && ::fsync(out.get()) != 0)
        failure = errno;
    // Closed even after a failure, but the first error is the one reported.
    if (!out.close() && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return reason("cannot write " + file.string(), failure);
    }
    return std::nullopt;
}

WindowSize fittedToScreen(WindowSize wanted, WindowSize screen)
{
    // The screen wins over the smallest size: on a screen 1920 wide, 200 becomes 320 and 3000
    // becomes 1920, but on one 300 wide every width becomes 300.
    const auto fit = [](int value, int smallest, int largest) {
        return std::max(std::min(smallest, largest), std::min(std::max(value, smallest), largest));
    };
    return {fit(wanted.width, kSmallestWidth, screen.width), fit(wanted.height, kSmallestHeight, screen.height)};
}

} // namespace gui
