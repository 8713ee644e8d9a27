/*
 * Turns slash-separated path text into names and back, refusing names the tree cannot hold. One
 * splitting loop feeds split(), check() and splitLinkTarget(), which differ in how they treat
 * empty names and dots. No state is kept between calls, and on an error the output list comes back
 * empty.
 */
#include "PhonePath.h"

namespace emulator {

FsError PhonePath::checkName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u".." || name.find(u'\0') != std::u16string_view::npos)
        return FsError::InvalidName;
    // Length counts UTF-16 code units, so a surrogate pair takes two of the 255.
    if (name.size() > PhonePath::kMaxNameLength)
        return FsError::NameTooLong;
    return FsError::None;
}

namespace {

template <class Visit>
void forEachName(std::u16string_view path, Visit visit)
{
    std::size_t start = 0;
    // With <=, text ending in a separator yields a last empty name, and empty text yields exactly
    // one.
    while (start <= path.size()) {
        std::size_t end = path.find(u'/', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        visit(path.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::u16string_view PhonePath::trimmed(std::u16string_view path)
{
    const std::size_t first = path.find_first_not_of(u'/');
    if (first == std::u16string_view::npos)
        return {};
    return path.substr(first, path.find_last_not_of(u'/') - first + 1);
}

FsError PhonePath::split(std::u16string_view path, std::vector<std::u16string>& names)
{
    names.clear();
    const std::u16string_view inner = trimmed(path);
    // The root must return here, since the loop would visit one empty name and checkName() would
    // refuse it.
    if (inner.empty())
        return FsError::None;
    FsError error = FsError::None;
    forEachName(inner, [&](std::u16string_view name) {
        if (error != FsError::None)
            return;
        error = checkName(name);
        names.emplace_back(name);
    });
    if (error != FsError::None)
        names.clear();
    return error;
}

FsError PhonePath::check(std::u16string_view path)
{
    const std::u16string_view inner = trimmed(path);
    if (inner.empty())
        return FsError::None;
    FsError error = FsError::None;
    forEachName(inner, [&](std::u16string_view name) {
        if (error == FsError::None)
            error = checkName(name);
    });
    return error;
}

FsError PhonePath::splitLinkTarget(std::u16string_view target, std::vector<std::u16string>& names)
{
    names.clear();
    FsError error = FsError::None;
    forEachName(target, [&](std::u16string_view name) {
        if (error != FsError::None || name.empty() || name == u".")
            return;
        // Handled before checkName(), which refuses "..". So "../a/./b/../c" gives a, c, while a
        // bad name fails the target even if a later ".." would drop it.
        if (name == u"..") {
            if (!names.empty())
                names.pop_back();
            return;
        }
        error = checkName(name);
        names.emplace_back(name);
    });
    if (error != FsError::None)
        names.clear();
    return error;
}

std::u16string PhonePath::join(const std::vector<std::u16string>& names)
{
    std::u16string path;
    for (const std::u16string& name : names) {
        if (!path.empty())
            path += u'/';
        path += name;
    }
    return path;
}

} // namespace emulator
