/*
 * Checks with a table of cases that droppedPhonePath takes just the last part of a PC path, puts
 * it under the phone directory and returns a phone path without a leading slash.
 */
#include "dragdrop/DroppedPhonePath.h"

#include "phone/OptionMask.h"

#include <gtest/gtest.h>

namespace {

TEST(DroppedPhonePath, JoinsTheNamePartToTheDirectoryAndNormalises)
{
    struct Case {
        const char16_t* directory;
        const char16_t* pcPath;
        com::LONG optionMask;
        const char16_t* expected;
    };
    // An empty directory leaves the name alone, and the lower-case option turns Notes.TXT into
    // notes.txt.
    const Case cases[] = {
        {u"/data", u"C:\\docs\\a.txt", phone::options::kBackslashSeparates, u"data/a.txt"},
        // A PC path: its backslashes separate even where the phone's names may hold them.
        {u"/data", u"C:\\docs\\a.txt", 0, u"data/a.txt"},
        {u"", u"C:\\x\\Notes.TXT", phone::options::kBackslashSeparates | phone::options::kLowerCasePaths, u"notes.txt"},
        {u"/a/b", u"/tmp/c d.bin ", phone::options::kBackslashSeparates, u"a/b/c d.bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragdrop::droppedPhonePath(c.directory, c.pcPath, c.optionMask), c.expected);
}

} // namespace
