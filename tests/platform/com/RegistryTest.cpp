/*
 * Checks a registry tree of keys with text and dword values, in memory and through its text form
 * on disk. The in-memory tests fill a Registry through its setters and read it back; the text
 * tests compare text(), fromText(), load() and save() with exact bytes, messages and whole
 * registries. Small helpers build paths around the depth limit and give a test a real file that
 * goes away at scope exit. A bad path passed by a caller surfaces as std::logic_error, bad text or
 * an unreadable file as std::runtime_error.
 */
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <stdexcept>

#include <unistd.h>

namespace {

using com::Registry;
using Names = std::vector<std::u16string>;

// A path of `levels` keys, each named "k".
std::string chain(std::size_t levels)
{
    // The first level is already here, so the loop adds one fewer: chain(3) gives k\k\k. chain(0)
    // gives k as well.
    std::string path = "k";
    for (std::size_t level = 1; level < levels; ++level)
        path += "\\k";
    return path;
}

std::u16string wideChain(std::size_t levels)
{
    // Both iterators must come from the same string, hence the named local. Widening char by char
    // works because the path is plain ASCII.
    const std::string path = chain(levels);
    return std::u16string(path.begin(), path.end());
}

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A registry file of the test's own, removed when it goes.
struct ScratchFile {
    // The process id and the test name keep parallel runs apart. Two of these alive in one test
    // would share a path, so each must be gone before the next is made.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("kiv-registry-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the test opens the file.
    explicit ScratchFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    ~ScratchFile()
    {
        std::error_code ignored;
        // The error_code overloads report failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(path.string() + ".new", ignored);
    }
};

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
    // Deleting a key that is already gone reports false instead of throwing.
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
    // Asking for the wrong kind looks just like asking for a missing value: both give nullopt,
    // with no conversion between text and number.
    EXPECT_EQ(registry.dwordValue(u"Key", u""), std::nullopt);
    EXPECT_EQ(registry.stringValue(u"Key", u"Status"), std::nullopt);
    EXPECT_EQ(registry.stringValue(u"Missing", u""), std::nullopt);
    EXPECT_EQ(registry.valueNames(u"Key"), (Names{u"", u"Status"}));

    // Setting text over a dword changes the kind of the existing value; it does not add a second
    // value under the same name.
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
    // The default value takes UTF-16 to UTF-8 through two, three and four bytes. The last
    // character is a surrogate pair in memory and must come out as the single sequence F0 9F 98
    // 80.
    registry.setString(u"A\\B", u"", u"\u00E9\u4E2D\U0001F600");
    // The largest dword shows that numbers are written in decimal and unsigned: 4294967295, not
    // -1.
    registry.setDword(u"A", u"max", 0xFFFFFFFFu);

    // Only keys holding values, and the last key of a path, have lines: the others are made by them.
    EXPECT_EQ(registry.text(), "[A]\n"
                               "\"max\"=dword:4294967295\n"
                               "[A\\B]\n"
                               "\"\"=text:\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"\n"
                               "\"quote\\\"and\\\\slash\"=text:\"line one\\nline two \\\"q\\\" \\\\\"\n"
                               "[Empty\\Key]\n");
    EXPECT_EQ(Registry::fromText(registry.text()), registry);
}

TEST(Registry, KeysTheTextFormCannotHoldAreNotMade)
{
    Registry registry;
    // Exactly kMaxDepth levels is still allowed; the first case below goes one level further.
    registry.createKey(wideChain(Registry::kMaxDepth));
    EXPECT_TRUE(registry.keyExists(wideChain(Registry::kMaxDepth)));
    const Registry before = registry;

    const struct {
        std::u16string path;
        const char* error;
    } cases[] = {
        {wideChain(Registry::kMaxDepth + 1), "registry: a key deeper than 512 levels"},
        {u"A\\line\nbreak", "registry: a key name holding a line break"},
    };
    for (const auto& c : cases) {
        // The unary plus turns each lambda into a plain function pointer. Without it the two would
        // have different types and the braced list could not be deduced.
        for (const auto& make : {+[](Registry& r, std::u16string_view p) { r.createKey(p); },
                                 +[](Registry& r, std::u16string_view p) { r.setDword(p, u"v", 1); }}) {
            try {
                make(registry, c.path);
                ADD_FAILURE() << c.error;
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
    // For the second path, A on its own would be a valid key, so this also catches a path that is
    // created level by level before its bad name is noticed.
    EXPECT_EQ(registry, before); // nothing of a refused path was made
}

// Files as a person may find them: what loads is saved again byte for byte (so a save never makes a
// file larger than the one read, however deep its keys), and what is refused names its line.
TEST(RegistryFile, LoadsWhatItCanSaveAgainAndRefusesTheRestByLine)
{
    const std::string deepest = chain(Registry::kMaxDepth);
    const struct {
        const char* what;
        std::string bytes;
        std::string error; // empty: the file loads
    } cases[] = {
        {"registration", "[CLSID\\{A}]\n\"\"=text:\"KIV\"\n[CLSID\\{A}\\InprocServer32]\n"
                         "\"\"=text:\"/opt/kiv/KIVExpCtrl.ocx\"\n\"ThreadingModel\"=text:\"Apartment\"\n"
                         "[Empty\\Key]\n[KIVEXPCTRL.KIVExpCtrl.1\\CLSID]\n\"\"=text:\"{A}\"\n", ""},
        {"values of the root", "[]\n\"\"=text:\"root\"\n[A]\n\"n\"=dword:7\n", ""},
        {"512 levels", "[" + deepest + "]\n\"depth\"=dword:512\n", ""},
        {"512 levels with values on the way", "[k]\n\"v\"=dword:1\n[" + deepest + "]\n", ""},
        {"513 levels", "[A]\n\"v\"=dword:1\n[" + chain(Registry::kMaxDepth + 1) + "]\n",
         "key deeper than 512 levels on line 3"},
        // Refused from its text, before any key is made: nothing walks 100,000 levels.
        {"100,000 levels", "[" + chain(100'000) + "]\n", "key deeper than 512 levels on line 1"},
        {"damaged line", "[A]\n\"v\"=dword:1\n\"w\"=text:\"unterminated\n", "malformed line 3"},
    };
    for (const auto& c : cases) {
        const ScratchFile file(c.bytes);
        try {
            const Registry loaded = Registry::load(file.path);
            // Reached only when loading succeeded, so a case that expects an error fails here. A
            // case that should load but throws fails in the handler instead, since its message has
            // no expected text.
            EXPECT_EQ(c.error, "") << c.what;
            loaded.save(file.path);
            // The save went over the very file that was read, so this compares the output with the
            // original input.
            EXPECT_EQ(bytesOf(file.path), c.bytes) << c.what;
            EXPECT_EQ(Registry::load(file.path), loaded) << c.what;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "registry file " + file.path.string() + ": " + c.error) << c.what;
        }
    }
}

TEST(RegistryFile, AFileWithALineForEveryKeyIsSavedWithTheLinesItNeeds)
{
    // The root and A hold no values here, and A has keys below it, so neither needs a line; A\B
    // keeps its line for v. The doubled and trailing backslashes in the last line add no empty
    // levels: it comes back as A\D, and six lines become four.
    const ScratchFile file("[]\n[A]\n[A\\B]\n\"v\"=dword:1\n[A\\B\\C]\n[A\\\\D\\]\n");
    const Registry loaded = Registry::load(file.path);
    loaded.save(file.path);
    EXPECT_EQ(bytesOf(file.path), "[A\\B]\n\"v\"=dword:1\n[A\\B\\C]\n[A\\D]\n");
    EXPECT_EQ(Registry::load(file.path), loaded);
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
    // A missing file is an error, not an empty registry.
    EXPECT_THROW((void)Registry::load(file), std::runtime_error);
}

TEST(Registry, CopiesAreIndependent)
{
    Registry original;
    original.setDword(u"K", u"v", 1);
    Registry copy = original;
    copy.setDword(u"K", u"v", 2);
    // The write through the copy must not reach the original, so the two cannot share their keys.
    EXPECT_EQ(original.dwordValue(u"K", u"v"), 1u);
    EXPECT_FALSE(copy == original);
}

} // namespace
