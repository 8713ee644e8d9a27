#include "views/EntryOrder.h"

#include "views/EntryFormat.h"
#include "views/KIVListCtrl.h"

#include <algorithm>
#include <cstdint>

namespace views {
namespace {

// The lower case of phone::toLowerCase, for one unit: a sort compares without building texts.
char16_t lowered(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

template <class T>
int threeWay(T a, T b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareSigned(std::uint32_t a, std::uint32_t b)
{
    return threeWay(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
}

} // namespace

int compareCaseInsensitive(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int order = threeWay(lowered(a[i]), lowered(b[i])))
            return order;
    }
    return threeWay(a.size(), b.size());
}

int compareEntries(const CDirItem& a, const CDirItem& b, int column)
{
    switch (column) {
    case listColumns::kName:
        if (a.type != b.type)
            return compareSigned(a.type, b.type);
        return compareCaseInsensitive(a.name, b.name);
    case listColumns::kSize: return compareSigned(a.size, b.size);
    case listColumns::kType: return compareSigned(a.type, b.type);
    case listColumns::kModified:
    case listColumns::kStatusChange: return compareSigned(a.timeA, b.timeA);
    case listColumns::kAttributes:
        return compareCaseInsensitive(attributeText(a.attributes), attributeText(b.attributes));
    case listColumns::kMode: return compareSigned(a.mode, b.mode);
    case listColumns::kLinks: return compareSigned(a.links, b.links);
    case listColumns::kAccessed: return compareSigned(a.timeB, b.timeB);
    default: return 0;
    }
}

} // namespace views
