#pragma once

#include "phone/PhoneFileAttributes.h"
#include "views/DirItem.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace views {

// The texts in which the list and the property pages show the fields of an entry record.

// Three letters: the mask (U R P S *), the buffering option (P A) and the clean-up option (C D T R); "-"
// for a value without a letter.
std::u16string attributeText(const phone::PhoneFileAttributes& attributes);
std::u16string typeText(std::uint32_t type);
// Signed: an unknown size shows as "-1 bytes".
std::u16string sizeText(std::uint32_t size);
// Octal, without prefix.
std::u16string modeText(std::uint32_t mode);
// Signed: an unknown count shows as "-1".
std::u16string linksText(std::uint32_t links);

// A time of a record, counted from its record's origin, in local time ("Sun Jan 06 00:00:00 1980"), or
// "Unknown Date/Time".
std::u16string timeText(std::uint32_t value, TimeOrigin origin);
// The same, as it is shown at the moment `now`: daylight-saving time then decides the phone's origin.
std::u16string timeText(std::uint32_t value, TimeOrigin origin, std::time_t now);

// The PC time (seconds since 1970 UTC) at which the phone's times start, as seen at the moment `now`:
// 6 January 1980 00:00:00 local time, taken as daylight-saving time whenever daylight-saving time is in
// effect at `now`. Empty when the C library cannot represent it.
std::optional<std::int64_t> phoneTimeOrigin(std::time_t now);

// A PC time in local time, as the time texts show it; "Unknown Date/Time" when the C library cannot
// represent it.
std::u16string localTimeText(std::int64_t pcTime);

// The same texts for many entries at one moment, as a list writes its rows: the strings and the phone's
// time origin are looked up once, not once per text, and no text is a string of its own. A text answered
// stays valid until the next call for the same field; each of a row's three times is a field of its own.
class EntryTexts {
public:
    enum class TimeField : std::uint8_t { modified, accessed, statusChange };

    explicit EntryTexts(std::time_t now);
    // The texts answered point into the object itself.
    EntryTexts(const EntryTexts&) = delete;
    EntryTexts& operator=(const EntryTexts&) = delete;

    std::u16string_view type(std::uint32_t type) const;
    std::u16string_view size(std::uint32_t size);
    std::u16string_view time(std::uint32_t value, TimeOrigin origin, TimeField field = TimeField::modified);
    std::u16string_view attributes(const phone::PhoneFileAttributes& attributes);
    std::u16string_view mode(std::uint32_t mode);
    std::u16string_view links(std::uint32_t links);

    // Room for the longest text of a number or of a time.
    static constexpr std::size_t kTextRoom = 64;

private:
    using Buffer = std::array<char16_t, kTextRoom>;

    std::time_t now_;
    std::u16string sizeFormat_;
    // What follows the number when the size format is a number and text only; empty otherwise.
    std::optional<std::u16string> sizeSuffix_;
    std::u16string formattedSize_;
    std::array<std::u16string, 5> typeTexts_;
    std::u16string unknownTime_;
    // Found at the first phone time; empty inside when the C library cannot represent it.
    std::optional<std::optional<std::int64_t>> phoneOrigin_;
    // The last time of a field, as a PC time, and its text: a row often shows one moment in all three.
    struct TimeText {
        std::optional<std::int64_t> time;
        std::u16string_view text;
        Buffer buffer{};
    };

    Buffer sizeBuffer_{};
    std::array<TimeText, 3> times_{};
    Buffer modeBuffer_{};
    Buffer linksBuffer_{};
    std::array<char16_t, 3> attributeBuffer_{};
};

} // namespace views
