#pragma once

#include "phone/PhoneFileAttributes.h"

#include <cstdint>
#include <string>

namespace views {

// Entry types, as the records number them.
enum DirItemType : std::uint32_t {
    kFile = 0,
    kDirectory = 1,
    kLink = 2,
    kItemFile = 15,
};

// The value of a number that is not known.
inline constexpr std::uint32_t kUnknownValue = 0xFFFFFFFF;

// Where the three times of a record count from.
enum class TimeOrigin : std::uint8_t {
    phone = 0, // seconds from 6 January 1980 00:00:00 PC local time
    unix = 1,  // seconds from 1 January 1970 00:00:00 UTC
};

// The six values of the phone's extended file information, in the phone's order.
struct PhoneStat {
    std::uint32_t mode = kUnknownValue;
    std::uint32_t size = kUnknownValue;
    std::uint32_t links = kUnknownValue;
    std::uint32_t accessTime = kUnknownValue;
    std::uint32_t modificationTime = kUnknownValue;
    std::uint32_t statusChangeTime = kUnknownValue;
};

// The record of one directory entry. A directory's record owns its entries; list rows point to them.
class CDirItem {
public:
    // From explicit values: the times count from the phone's origin.
    CDirItem(std::uint32_t type, std::u16string name, std::u16string path, phone::PhoneFileAttributes attributes,
        std::uint32_t timeA, std::uint32_t size, std::uint32_t mode = kUnknownValue,
        std::uint32_t links = kUnknownValue, std::uint32_t timeB = kUnknownValue,
        std::uint32_t timeC = kUnknownValue, bool listingFailed = false);
    // From a phone stat record: the times count from 1970.
    CDirItem(std::uint32_t type, std::u16string name, std::u16string path, phone::PhoneFileAttributes attributes,
        const PhoneStat& stat);
    CDirItem(const CDirItem&) = default;
    CDirItem& operator=(const CDirItem&) = default;
    CDirItem(CDirItem&&) noexcept = default;
    CDirItem& operator=(CDirItem&&) noexcept = default;
    virtual ~CDirItem() = default;

    void markDeleted() { deleted = 1; }
    bool isDeleted() const { return deleted != 0; }

    // The numbers come first: a sort by any of them then reads one cache line of each record. The small
    // fields share one word, so that a record is 112 bytes: a directory's records are the control's
    // largest share of memory.
    std::uint32_t type;
    std::uint32_t deleted = 0;
    std::uint32_t timeA;        // status change on extended file systems; the only date otherwise
    std::uint32_t size;
    std::uint32_t mode;
    std::uint32_t links;
    std::uint32_t timeB;        // last access
    std::uint32_t timeC;        // modification
    phone::PhoneFileAttributes attributes;
    std::uint8_t listingFailed; // directories: could not be listed during exploration
    TimeOrigin timeOrigin;
    // Time A's own origin: the record's, unless time A was set to a phone time that seconds from 1970
    // cannot hold in 32 bits (after 2106-02-07 06:28:15 UTC).
    TimeOrigin timeAOrigin;
    std::u16string name;
    std::u16string path;
};

} // namespace views
