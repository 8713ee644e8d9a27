#include "views/DirItem.h"

namespace views {

// A directory's records are the control's largest share of memory: a field that makes them larger should
// be a decision, not an accident (checked where strings and pointers have the usual 64-bit sizes).
static_assert(sizeof(void*) != 8 || sizeof(std::u16string) != 32 || sizeof(CDirItem) == 112);

CDirItem::CDirItem(std::uint32_t type, std::u16string name, std::u16string path,
    phone::PhoneFileAttributes attributes, std::uint32_t timeA, std::uint32_t size, std::uint32_t mode,
    std::uint32_t links, std::uint32_t timeB, std::uint32_t timeC, bool listingFailed)
    : type(type), timeA(timeA), size(size), mode(mode), links(links), timeB(timeB), timeC(timeC),
      attributes(attributes), listingFailed(listingFailed ? 1 : 0), timeOrigin(TimeOrigin::phone),
      timeAOrigin(TimeOrigin::phone), name(std::move(name)), path(std::move(path))
{
}

CDirItem::CDirItem(std::uint32_t type, std::u16string name, std::u16string path,
    phone::PhoneFileAttributes attributes, const PhoneStat& stat)
    : type(type), timeA(stat.statusChangeTime), size(stat.size), mode(stat.mode), links(stat.links),
      timeB(stat.accessTime), timeC(stat.modificationTime), attributes(attributes), listingFailed(0),
      timeOrigin(TimeOrigin::unix), timeAOrigin(TimeOrigin::unix), name(std::move(name)), path(std::move(path))
{
}

} // namespace views
