#include "ControlFixture.h"

#include <chrono>

namespace control::test {
namespace {

// The walk's own cost must stay in proportion to the phone's: these would take minutes, or run out of
// stack, if the walk were quadratic or recursed once per level.
TEST_F(ControlTest, ADirectoryOfManyFilesIsRecordedInLinearTime)
{
    constexpr int kFiles = 100'000;
    auto options = phone.options();
    options.primary.extended = false; // one phone call per file, so the walk's own work shows
    phone.setOptions(options);
    addDirectory(u"big");
    emulator::NewEntry file;
    for (int i = 0; i < kFiles; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_EQ(phone.fileSystem().add(u"big/f" + std::u16string(number.begin(), number.end()), file),
                  emulator::FsError::None);
    }
    ASSERT_TRUE(startup());

    const auto start = std::chrono::steady_clock::now();
    call(u"Explore", {com::Variant(u"")});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(control->records().find(u"big")->entries().size(), static_cast<std::size_t>(kFiles));
    EXPECT_LT(elapsed, std::chrono::seconds(60));

    control->tree().SelectItem(control->tree().findItemByPath(u"big"));
    EXPECT_EQ(control->list().GetItemCount(), kFiles);
}

TEST_F(ControlTest, ATreeAThousandDirectoriesDeepIsWalkedAndRemoved)
{
    std::u16string path;
    for (int depth = 0; depth < 1000; ++depth) {
        path += depth == 0 ? u"d" : u"/d";
        addDirectory(path.c_str());
    }
    startAndExplore();
    EXPECT_EQ(control->records().count(), 1001u);
    ASSERT_NE(control->tree().findItemByPath(path), nullptr);
    control->tree().removeDirectory(u"d");
    EXPECT_EQ(control->records().count(), 1u);
}

} // namespace
} // namespace control::test
