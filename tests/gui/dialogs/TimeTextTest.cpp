/*
 * Runs parseTimeOfDay over a table of texts, each paired with the time it must give or with no
 * value: hours up to 23, minutes and optional seconds up to 59, and nothing before or after them.
 */
#include "gui/dialogs/TimeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gui {
namespace {

TEST(TimeText, ReadsOnlyWholeTimesOfDay)
{
    const struct {
        std::u16string text;
        std::optional<TimeOfDay> time;
    } cases[] = {
        {u"08:30:00", TimeOfDay{8, 30, 0}},
        {u"8:30", TimeOfDay{8, 30, 0}},
        {u"23:59:59", TimeOfDay{23, 59, 59}},
        {u"0:00", TimeOfDay{0, 0, 0}},
        // Still being typed: no time yet, so nothing reaches the picker.
        {u"", std::nullopt},
        {u"08", std::nullopt},
        {u"08:", std::nullopt},
        {u"08:3", std::nullopt},
        {u"08:30:", std::nullopt},
        {u"08:30:0", std::nullopt},
        // Out of range or not a time.
        {u"24:00", std::nullopt},
        {u"12:60", std::nullopt},
        {u"12:00:60", std::nullopt},
        {u"123:00", std::nullopt},
        {u"12:00:00:00", std::nullopt},
        {u"1a:00", std::nullopt},
        {u" 8:30", std::nullopt},
        {u"-1:30", std::nullopt},
    };
    for (const auto& test : cases) {
        // The texts are all ASCII, so narrowing each char16_t to char keeps them readable in a
        // failure message.
        SCOPED_TRACE(std::string(test.text.begin(), test.text.end()));
        EXPECT_EQ(parseTimeOfDay(test.text), test.time);
    }
}

} // namespace
} // namespace gui
