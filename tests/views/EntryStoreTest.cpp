#include "views/EntryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace views {
namespace {

std::u16string nameOf(std::size_t number)
{
    const std::string digits = std::to_string(number);
    return u"entry-" + std::u16string(digits.begin(), digits.end());
}

CDirItem& add(EntryStore& store, std::size_t number)
{
    const std::u16string name = nameOf(number);
    return store.emplace(kFile, name, u"some/directory/" + name, phone::PhoneFileAttributes{},
        static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(number));
}

TEST(EntryStoreTest, EntriesStayWhereTheyWereMadeWhileOthersComeAndGo)
{
    EntryStore store;
    std::vector<CDirItem*> kept;
    for (std::size_t number = 0; number < 3000; ++number)
        kept.push_back(&add(store, number));
    // Every third goes; as many new ones take their places without new room.
    std::vector<CDirItem*> survivors;
    for (std::size_t number = 0; number < kept.size(); ++number) {
        if (number % 3 == 0)
            store.remove(*kept[number]);
        else
            survivors.push_back(kept[number]);
    }
    // A place given back is not given back twice.
    store.remove(*kept[0]);
    EXPECT_EQ(store.count(), 2000u);
    const std::size_t capacity = store.capacity();
    std::vector<CDirItem*> newcomers;
    for (std::size_t number = 3000; number < 4000; ++number)
        newcomers.push_back(&add(store, number));
    EXPECT_EQ(store.capacity(), capacity);
    EXPECT_EQ(store.count(), 3000u);
    for (CDirItem* entry : survivors) {
        const std::u16string expected = nameOf(entry->size);
        ASSERT_EQ(entry->name, expected);
        ASSERT_EQ(entry->path, u"some/directory/" + expected);
        ASSERT_EQ(entry->timeA, entry->size);
    }
    for (std::size_t i = 0; i < newcomers.size(); ++i)
        ASSERT_EQ(newcomers[i]->size, 3000 + i);
    // Removing what is not the store's (or no longer is) changes nothing.
    const CDirItem stranger(kFile, u"x", u"x", {}, 0, 0);
    store.remove(stranger);
    EXPECT_EQ(store.count(), 3000u);
}

// The room made follows the entries: a listing's count makes it fit, and a wrong count costs at most about
// twice the entries that came.
TEST(EntryStoreTest, RoomFitsAListingsCountAndStaysBoundedWhenTheCountIsWrong)
{
    struct Case {
        const char* name;
        std::size_t expected; // 0: no count given
        std::size_t added;
        std::size_t mostRoom;
    };
    const Case cases[] = {
        {"a count that is right", 60, 60, 60},
        {"a large count that is right", 100'000, 100'000, 100'000},
        {"one entry", 1, 1, 1},
        {"a count far too high", 1'000'000'000, 3, 8},
        {"a count too high", 1000, 100, 2 * 100 + 8},
        {"a count too low", 5, 100, 2 * 100 + 8},
        {"no count", 0, 60, 2 * 60 + 8},
        {"no count, many entries", 0, 5000, 5000 + 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryStore store;
        store.expect(c.expected);
        for (std::size_t number = 0; number < c.added; ++number)
            add(store, number);
        EXPECT_EQ(store.count(), c.added);
        EXPECT_GE(store.capacity(), c.added);
        EXPECT_LE(store.capacity(), c.mostRoom);
    }
}

} // namespace
} // namespace views
