#include "operations/RememberedDirectory.h"
#include "phone/OptionMask.h"

#include <gtest/gtest.h>

namespace {

using operations::RememberedDirectory;
using phone::options::kBackslashSeparates;

TEST(RememberedDirectory, TheNextDefaultComesFromTheLastDestination)
{
    struct Case {
        std::u16string destination;
        com::LONG options;
        std::u16string nextDefault;
    };
    const Case cases[] = {
        {u"C:\\out\\a.txt", 0, u"b.txt"}, // "\" does not separate: no folder is remembered
        {u"C:\\out\\a.txt", kBackslashSeparates, u"C:\\out\\b.txt"},
        {u"C:/out/deep/a.txt", 0, u"C:\\out\\deep\\b.txt"},
        {u"C:/spaced /a.txt", 0, u"C:\\spaced\\b.txt"}, // spaces at the folder's end go
        {u"/a.txt", 0, u"b.txt"},
        {u"a.txt", kBackslashSeparates, u"b.txt"},
    };
    RememberedDirectory& remembered = RememberedDirectory::module();
    for (const Case& c : cases) {
        remembered.forget();
        remembered.defaultDestination(u"a.txt");
        EXPECT_TRUE(remembered.initialised());
        remembered.remember(c.destination, c.options);
        EXPECT_EQ(remembered.defaultDestination(u"b.txt"), c.nextDefault);
    }
    remembered.forget();
    EXPECT_FALSE(remembered.initialised());
    EXPECT_EQ(remembered.directory(), u"");
}

} // namespace
