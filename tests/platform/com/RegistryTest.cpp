#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace {

using com::Registry;
using Names = std::vector<std::u16string>;

TEST(Registry, KeysAreCreatedWithTheirParentsAndDeletedWithTheirSubtree)
{
    Registry registry;
    registry.createKey(u"CLSID\\{A}\\InprocServer32");
    registry.setString(u"CLSID\\{A}\\InprocServer32", u"ThreadingModel", u"Apartment");
    registry.createKey(u"CLSID\\{B}");

    EXPECT_TRUE(registry.keyExists(u"CLSID"));
    EXPECT_EQ(registry.subkeys(u"CLSID"), (Names{u"{A}", u"{B}"}));
    EXPECT_EQ(registry.subkeys(u"CLSID\\{A}"), (Names{u"InprocServer32"}));

    EXPECT_TRUE(registry.deleteKey(u"CLSID\\{A}"));
    EXPECT_FALSE(registry.keyExists(u"CLSID\\{A}\\InprocServer32"));
    EXPECT_FALSE(registry.keyExists(u"CLSID\\{A}"));
    EXPECT_EQ(registry.subkeys(u"CLSID"), (Names{u"{B}"}));
    EXPECT_FALSE(registry.deleteKey(u"CLSID\\{A}"));
    EXPECT_FALSE(registry.deleteKey(u"")); // the root stays
}

TEST(Registry, ValuesAreTextOrDwordAndReadOnlyAsTheirOwnKind)
{
    Registry registry;
    registry.setString(u"Key", u"", u"default");
    registry.setDword(u"Key", u"Status", 0x20191);

    EXPECT_EQ(registry.stringValue(u"Key", u""), u"default");
    EXPECT_EQ(registry.dwordValue(u"Key", u"Status"), 0x20191u);
    EXPECT_EQ(registry.dwordValue(u"Key", u""), std::nullopt);
    EXPECT_EQ(registry.stringValue(u"Key", u"Status"), std::nullopt);
    EXPECT_EQ(registry.stringValue(u"Missing", u""), std::nullopt);
    EXPECT_EQ(registry.valueNames(u"Key"), (Names{u"", u"Status"}));

    registry.setString(u"Key", u"Status", u"replaced");
    EXPECT_EQ(registry.stringValue(u"Key", u"Status"), u"replaced");
    EXPECT_TRUE(registry.deleteValue(u"Key", u"Status"));
    EXPECT_FALSE(registry.deleteValue(u"Key", u"Status"));
    EXPECT_EQ(registry.valueNames(u"Key"), (Names{u""}));
}

TEST(Registry, TextFormRoundTripsEveryKindOfContent)
{
    Registry registry;
    registry.createKey(u"Empty\\Key"); // keys without values survive
    registry.setString(u"A\\B", u"quote\"and\\slash", u"line one\nline two \"q\" \\");
    registry.setString(u"A\\B", u"", u"\u00E9\u4E2D\U0001F600");
    registry.setDword(u"A", u"max", 0xFFFFFFFFu);

    EXPECT_EQ(registry.text(), "[]\n"
                               "[A]\n"
                               "\"max\"=dword:4294967295\n"
                               "[A\\B]\n"
                               "\"\"=text:\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"\n"
                               "\"quote\\\"and\\\\slash\"=text:\"line one\\nline two \\\"q\\\" \\\\\"\n"
                               "[Empty]\n"
                               "[Empty\\Key]\n");
    EXPECT_EQ(Registry::fromText(registry.text()), registry);
}

TEST(Registry, MalformedTextIsRefusedWithItsLine)
{
    for (const char* text : {"[open\n", "\"name\"=text:\"unterminated\n", "\"n\"=dword:12x\n", "\"n\"=dword:\n",
                             "\"n\"=other:1\n", "bare\n", "\"n\"=text:\"v\" trailing\n"}) {
        try {
            (void)Registry::fromText(std::string("[]\n") + text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "registry file: malformed line 2") << text;
        }
    }
}

TEST(Registry, SavesToAndLoadsFromAFile)
{
    const auto file = std::filesystem::temp_directory_path() / ("kiv-registry-" + std::to_string(::getpid()) + ".txt");
    Registry registry;
    registry.setString(u"KIVEXPCTRL.KIVExpCtrl.1\\CLSID", u"", u"{X}");
    registry.save(file);
    EXPECT_EQ(Registry::load(file), registry);
    std::filesystem::remove(file);
    EXPECT_THROW((void)Registry::load(file), std::runtime_error);
}

TEST(Registry, CopiesAreIndependent)
{
    Registry original;
    original.setDword(u"K", u"v", 1);
    Registry copy = original;
    copy.setDword(u"K", u"v", 2);
    EXPECT_EQ(original.dwordValue(u"K", u"v"), 1u);
    EXPECT_FALSE(copy == original);
}

} // namespace
