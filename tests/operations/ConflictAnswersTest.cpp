/*
 * Puts file conflicts to ConflictAnswers on a scripted desktop and checks which files it lets be
 * replaced and how its question reads. Answers are queued on the desktop before the first
 * conflict, and replaces() takes one whenever it has to ask. A ticked answer is remembered in the
 * ConflictAnswers object, so one object stands for one command and each case makes its own.
 */
#include "operations/ConflictAnswers.h"

#include "support/TimeZoneScope.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace operations::test {
namespace {

using desktop::DialogAction;
using Facts = ConflictAnswers::FileFacts;

constexpr int kQuestion = 295;
// Seconds since 1970; in UTC this is the "Thu May 24 09:46:40 2007" of the question below.
constexpr std::int64_t kMay2007 = 1'180'000'000;
constexpr std::int64_t kNov2004 = 1'100'000'000;

// The tick comes first because the button ends the dialog.
const std::vector<DialogAction> kTickedNewer{DialogAction::click(254), DialogAction::click(u"Only if newer")};

// One command's conflicts, each existing file against its new one; answers for the questions asked.
TEST(ConflictAnswers, TheFirstTickedAnswerDecidesTheLaterConflictsAndOnlyIfNewerNeedsBothDates)
{
    // Facts are the size in bytes and the date. The table uses sizes 3 and 4 throughout with both
    // outcomes, so the size does not decide.
    struct Conflict {
        Facts existing;
        Facts incoming;
        bool replaced;
    };
    struct Case {
        const char* name;
        bool datesKept;
        // One inner list per question expected, not per conflict: the ticked case has five
        // conflicts and a single answer.
        std::vector<std::vector<DialogAction>> answers;
        std::vector<Conflict> conflicts;
    };
    const Case cases[] = {
        {"plain YES asks again", true, {{DialogAction::click(u"YES")}, {DialogAction::click(u"NO")}},
            {{{3, kMay2007}, {4, kNov2004}, true}, {{3, kMay2007}, {4, kNov2004}, false}}},
        {"Escape is an unticked NO", true, {{DialogAction::escape()}, {DialogAction::click(u"YES")}},
            {{{3, kMay2007}, {4, kNov2004}, false}, {{3, kMay2007}, {4, kNov2004}, true}}},
        {"ticked only if newer compares each later pair", true, {kTickedNewer},
            {{{3, kNov2004}, {4, kMay2007}, true},
             {{3, kMay2007}, {4, kNov2004}, false},
             // The same second is not newer.
             {{3, kMay2007}, {4, kMay2007}, false},
             // A date nobody knows is not newer, on either side: the file there stays.
             {{3, std::nullopt}, {4, kMay2007}, false},
             {{3, kNov2004}, {4, std::nullopt}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::ScriptedDesktop scripted;
        for (const auto& answer : c.answers)
            scripted.answerDialog(kQuestion, answer);
        ConflictAnswers answers(c.datesKept);
        for (std::size_t i = 0; i < c.conflicts.size(); ++i) {
            const Conflict& conflict = c.conflicts[i];
            EXPECT_EQ(answers.replaces(scripted, u"nv/a.bin", conflict.existing, conflict.incoming), conflict.replaced)
                << "conflict " << i;
        }
        // An answer left over would mean that a question was not asked.
        EXPECT_EQ(scripted.pendingAnswers(), 0u);
        EXPECT_TRUE(scripted.failures().empty());
    }
}

TEST(ConflictAnswers, TheQuestionNamesBothFilesAndTellsADateItDoesNotKnow)
{
    // The question shows the date in local time, so the zone is fixed before it is built.
    testsupport::TimeZoneScope zone("UTC0");
    desktop::ScriptedDesktop scripted;
    scripted.answerDialog(kQuestion, {DialogAction::click(u"NO")});
    ConflictAnswers answers(false);
    // The new size is beyond a signed 32-bit number and must still be printed in full. Its date is
    // unknown and datesKept is false, and "Only if newer" is recorded as disabled.
    EXPECT_FALSE(answers.replaces(scripted, u"C:\\out\\a.bin", {12, kMay2007}, {3'000'000'000, std::nullopt}));
    const std::vector<std::u16string> record = scripted.record();
    ASSERT_EQ(record.size(), 1u);
    // NO has the button number 2, the standard one for Cancel, so the record says Cancel; this
    // fits Escape counting as NO.
    EXPECT_EQ(Lang::Platform::toUtf8(record[0]),
        "dialog 295 \"Select Save Location and File\" -> Cancel\n"
        "  256 icon warning\n"
        "  255 static \"C:\\out\\a.bin already exists (12 bytes, Thu May 24 09:46:40 2007). Replace it with the new "
        "file (3000000000 bytes, Unknown Date/Time)?\"\n"
        "  254 check box \"Do the same for the rest of this command\" unchecked focused\n"
        "  1 button \"&YES\"\n"
        "  2 button \"&NO\"\n"
        "  257 button \"Only if newer\" disabled\n");
}

} // namespace
} // namespace operations::test
