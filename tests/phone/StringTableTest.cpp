/*
 * Checks that loadString finds each table entry by its id and answers an unknown id with an empty
 * text.
 */
#include "phone/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, EveryEntryLoadsByItsId)
{
    for (const phone::StringResource& entry : phone::stringResources())
        EXPECT_EQ(phone::loadString(entry.id), entry.text) << "string " << entry.id;
    // The loop compares the table with itself; these fixed texts tie three ids to their words, and
    // %d must come back unformatted.
    EXPECT_EQ(phone::loadString(phone::IDS_APP_TITLE), u"HARL KIV Explorer");
    EXPECT_EQ(phone::loadString(phone::IDS_CONTROL_TYPE_NAME), u"KIVExp Control");
    EXPECT_EQ(phone::loadString(phone::IDS_CONFIRM_DELETE_ITEMS), u"Are you sure you want to delete these %d items?");
}

TEST(StringTable, AnIdWithoutTextLoadsAnEmptyText)
{
    // 0 and 65535 lie outside the table, 4 and 209 between entries.
    for (const com::UINT id : {0u, 4u, 209u, 65535u, 57345u, 0xFFFFFFFFu})
        EXPECT_EQ(phone::loadString(id), u"") << "string " << id;
}

} // namespace
