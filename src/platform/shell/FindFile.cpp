#include "platform/shell/FindFile.h"

#include "System/Io/HostPath.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace shell {
namespace {

constexpr std::int64_t secondsFrom1601To1970 = 11'644'473'600;

FILETIME fileTimeOf(const timespec& time)
{
    const std::int64_t seconds = static_cast<std::int64_t>(time.tv_sec) + secondsFrom1601To1970;
    if (seconds < 0)
        return {};
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds) * 10'000'000 +
        static_cast<std::uint64_t>(time.tv_nsec) / 100;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// What the PC would report of a host path: the target's status when a link leads somewhere, the link's own
// when it dangles.
struct HostStatus {
    DWORD attributes = 0;
    struct stat status {};
};

std::optional<HostStatus> statusOf(const std::string& hostPath)
{
    HostStatus result;
    struct stat own {};
    if (::lstat(hostPath.c_str(), &own) != 0)
        return std::nullopt;
    const bool isLink = S_ISLNK(own.st_mode);
    if (!isLink || ::stat(hostPath.c_str(), &result.status) != 0)
        result.status = own;
    const mode_t mode = result.status.st_mode;
    if (S_ISDIR(mode))
        result.attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!S_ISLNK(mode) && !(mode & S_IWUSR))
        result.attributes |= FILE_ATTRIBUTE_READONLY;
    if (isLink)
        result.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    // The PC reports "normal" only for a file with no other attribute.
    if (result.attributes == 0)
        result.attributes = FILE_ATTRIBUTE_NORMAL;
    return result;
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The PC's names are compared ignoring case; the upper case of ASCII and Latin-1 letters serves here.
char16_t folded(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    return c;
}

// A name pattern as the PC reads one. Besides "*" (any run) and "?" (any unit), the PC gives dots next to
// wildcards their old meaning: "*" before a "." stops at the name's last dot, "?" matches nothing at a dot
// or at the end, and a "." before a wildcard or at the end also matches the end of a name ("a.*" finds
// "a", "*." finds names without a dot).
class NamePattern {
public:
    explicit NamePattern(std::u16string_view pattern)
    {
        matchesAll_ = pattern == u"*" || pattern == u"*.*";
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char16_t c = pattern[i];
            const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
            if (c == u'*')
                tokens_.push_back({next == u'.' ? Kind::starToLastDot : Kind::star, 0});
            else if (c == u'?')
                tokens_.push_back({Kind::oneOrNothingAtDot, 0});
            else if (c == u'.' && (next == u'*' || next == u'?' || next == u'\0'))
                tokens_.push_back({Kind::dotOrEnd, 0});
            else
                tokens_.push_back({Kind::literal, folded(c)});
        }
    }

    bool empty() const { return tokens_.empty(); }

    bool matches(std::u16string_view name) const
    {
        if (matchesAll_)
            return true;
        Matcher matcher{tokens_, name, name.rfind(u'.'),
                        std::vector<signed char>((tokens_.size() + 1) * (name.size() + 1), -1)};
        return matcher.match(0, 0);
    }

private:
    enum class Kind { literal, star, starToLastDot, oneOrNothingAtDot, dotOrEnd };
    struct Token {
        Kind kind;
        char16_t unit;
    };

    // Each (token, unit) position is decided once, so a pattern of many stars stays linear in each.
    struct Matcher {
        const std::vector<Token>& tokens;
        std::u16string_view name;
        std::size_t lastDot;
        std::vector<signed char> memo;

        bool match(std::size_t t, std::size_t n)
        {
            signed char& known = memo[t * (name.size() + 1) + n];
            if (known < 0)
                known = decide(t, n) ? 1 : 0;
            return known == 1;
        }

        bool decide(std::size_t t, std::size_t n)
        {
            if (t == tokens.size())
                return n == name.size();
            const bool atEnd = n == name.size();
            const bool atDot = !atEnd && name[n] == u'.';
            switch (tokens[t].kind) {
            case Kind::literal:
                return !atEnd && folded(name[n]) == tokens[t].unit && match(t + 1, n + 1);
            case Kind::star:
                return match(t + 1, n) || (!atEnd && match(t, n + 1));
            case Kind::starToLastDot:
                return match(t + 1, n) || (!atEnd && n != lastDot && match(t, n + 1));
            case Kind::oneOrNothingAtDot:
                return atEnd || atDot ? match(t + 1, n) : match(t + 1, n + 1);
            case Kind::dotOrEnd:
                return atEnd ? match(t + 1, n) : atDot && match(t + 1, n + 1);
            }
            return false;
        }
    };

    std::vector<Token> tokens_;
    bool matchesAll_ = false;
};

// "C:", "C:\" and "\" (the host's root) are roots; they have no "." and ".." entries on the PC.
bool isRoot(std::u16string_view folder)
{
    while (!folder.empty() && isSeparator(folder.back()))
        folder.remove_suffix(1);
    return folder.empty() || (folder.size() == 2 && folder[1] == u':');
}

struct Candidate {
    std::string hostName;
    std::u16string name;
};

bool byName(const Candidate& a, const Candidate& b)
{
    const auto foldedLess = [](char16_t x, char16_t y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), foldedLess))
        return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), foldedLess))
        return false;
    return a.hostName < b.hostName;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

} // namespace

struct FindFile::State {
    std::string hostFolder; // ends with "/"
    std::vector<Candidate> candidates;
    std::size_t next = 0;
    bool found = false;
    WIN32_FIND_DATAW data;
};

FindFile::FindFile(const std::u16string& pattern) : state_(std::make_unique<State>())
{
    std::size_t split = pattern.find_last_of(u"\\/");
    if (split == std::u16string::npos && pattern.size() >= 2 && pattern[1] == u':')
        split = 1; // "C:*.*"
    const std::u16string folder = split == std::u16string::npos ? u"" : pattern.substr(0, split + 1);
    const NamePattern names(std::u16string_view(pattern).substr(folder.size()));
    const std::optional<std::string> host = System::Io::hostPath(folder);
    if (names.empty() || !host)
        return;
    state_->hostFolder = host->empty() ? "./" : *host;
    if (state_->hostFolder.back() != '/')
        state_->hostFolder += '/';

    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(state_->hostFolder.c_str()));
    if (!directory)
        return;
    std::vector<Candidate> entries;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view hostName = entry->d_name;
        if (hostName == "." || hostName == "..")
            continue;
        std::u16string name = Lang::Platform::fromUtf8(hostName);
        // A name that does not fit the PC's buffers, or one whose "\" the PC would take for a separator
        // (naming another file), cannot be reached from the PC.
        if (name.size() >= MAX_PATH || name.find(u'\\') != std::u16string::npos || !names.matches(name))
            continue;
        entries.push_back({std::string(hostName), std::move(name)});
    }
    std::stable_sort(entries.begin(), entries.end(), byName);

    if (!isRoot(folder)) {
        for (const char16_t* dots : {u".", u".."}) {
            if (names.matches(dots))
                state_->candidates.push_back({Lang::Platform::toUtf8(dots), dots});
        }
    }
    state_->candidates.insert(state_->candidates.end(), std::make_move_iterator(entries.begin()),
                              std::make_move_iterator(entries.end()));
    next();
}

FindFile::~FindFile() = default;

bool FindFile::found() const { return state_->found; }

const WIN32_FIND_DATAW& FindFile::data() const { return state_->data; }

bool FindFile::next()
{
    State& state = *state_;
    state.found = false;
    state.data = {};
    // An entry removed since the folder was read is passed over.
    while (!state.found && state.next < state.candidates.size()) {
        const Candidate& candidate = state.candidates[state.next++];
        const std::optional<HostStatus> status = statusOf(state.hostFolder + candidate.hostName);
        if (!status)
            continue;
        WIN32_FIND_DATAW& data = state.data;
        data.dwFileAttributes = status->attributes;
        data.ftCreationTime = fileTimeOf(status->status.st_ctim);
        data.ftLastAccessTime = fileTimeOf(status->status.st_atim);
        data.ftLastWriteTime = fileTimeOf(status->status.st_mtim);
        if (!(status->attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const auto size = static_cast<std::uint64_t>(status->status.st_size);
            data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
            data.nFileSizeLow = static_cast<DWORD>(size);
        }
        std::copy(candidate.name.begin(), candidate.name.end(), data.cFileName);
        state.found = true;
    }
    return state.found;
}

DWORD GetFileAttributesW(const char16_t* path)
{
    if (!path || !*path)
        return INVALID_FILE_ATTRIBUTES;
    const std::optional<std::string> host = System::Io::hostPath(path);
    const std::optional<HostStatus> status = host ? statusOf(*host) : std::nullopt;
    return status ? status->attributes : INVALID_FILE_ATTRIBUTES;
}

std::optional<FileIdentity> fileIdentity(const std::u16string& path)
{
    const std::optional<std::string> host = System::Io::hostPath(path);
    struct stat status {};
    if (!host || host->empty() || ::stat(host->c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace shell
