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
        {u"a.txt", kBackslashSeparates, u"b.txt"},
        // The root a destination starts from stays: without it the folder would be one of the host's
        // working directory.
        {u"/home/u/x", 0, u"\\home\\u\\b.txt"},
        {u" /home/u/x", 0, u"\\home\\u\\b.txt"},
        {u"/a.txt", 0, u"\\b.txt"},
        {u"\\\\server\\share\\x", kBackslashSeparates, u"\\\\server\\share\\b.txt"},
        {u"//server/share/x", 0, u"\\\\server\\share\\b.txt"},
        {u"\\\\server\\share\\x", 0, u"b.txt"}, // "\" does not separate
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

TEST(RememberedDirectory, ThePhoneNameStaysOneFileOfTheFolder)
{
    struct Case {
        std::u16string phoneName;
        std::u16string offered;
    };
    const Case cases[] = {
        {u"a.txt", u"C:\\out\\a.txt"},
        {u"..\\..\\evil.txt", u"C:\\out\\.._.._evil.txt"},
        {u"../up.txt", u"C:\\out\\.._up.txt"},
        {u"..", u"C:\\out\\__"},
        {u"D:x", u"C:\\out\\D_x"},
        {u"tab\tname", u"C:\\out\\tab_name"},
        {u"", u"C:\\out\\_"},
    };
    RememberedDirectory& remembered = RememberedDirectory::module();
    remembered.forget();
    remembered.defaultDestination(u"a.txt");
    remembered.remember(u"C:/out/a.txt", 0);
    for (const Case& c : cases)
        EXPECT_EQ(remembered.defaultDestination(c.phoneName), c.offered);
    // Without a folder the name alone is offered, made plain the same way.
    remembered.remember(u"a.txt", 0);
    EXPECT_EQ(remembered.defaultDestination(u"..\\..\\evil.txt"), u".._.._evil.txt");
    remembered.forget();
}

} // namespace
