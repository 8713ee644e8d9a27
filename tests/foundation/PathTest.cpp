#include "System/Path.h"
#include "System/Private/PathStringParser.h"
#include "Xtl/DebuggerOutput.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using PcPath = System::BasicPath<System::Win32::PathTraits>;
using PhonePath = System::BasicPath<Harl::Kiv::PathTraits>;

static_assert(std::is_base_of_v<Lang::Exception, PcPath::Exception>);
static_assert(std::is_base_of_v<Lang::Exception, PhonePath::Exception>);

std::string printable(const std::u16string& text)
{
    return Lang::Platform::toUtf8(text);
}

struct NormalCase {
    std::u16string input;
    std::u16string text;
    std::int32_t kind;
    std::uint32_t length;
};

template <class Path>
void expectNormalForms(const std::vector<NormalCase>& cases)
{
    for (const NormalCase& c : cases) {
        SCOPED_TRACE(printable(c.input));
        const Path path(c.input);
        EXPECT_EQ(path.str(), c.text);
        EXPECT_EQ(path.toString(), c.text);
        EXPECT_EQ(path.rootKind(), c.kind);
        EXPECT_EQ(path.rootLength(), c.length);
        EXPECT_EQ(path.isRooted(), c.kind != 0);
    }
}

TEST(PcPath, NormalForms)
{
    expectNormalForms<PcPath>({
        {u"a/./b", u"a\\b", 0, 0},
        {u"a\\b\\..\\c", u"a\\c", 0, 0},
        {u"a\\..", u"", 0, 0},
        {u"a\\b\\", u"a\\b", 0, 0},
        {u"a\\b\\.", u"a\\b", 0, 0},
        {u"./a", u"a", 0, 0},
        {u".", u"", 0, 0},
        // A ".." with nothing before it to resolve stays, and later ones cannot reach past it.
        {u"..\\a", u"..\\a", 0, 0},
        {u"..\\..\\a", u"..\\..\\a", 0, 0},
        {u"a\\..\\..", u"..", 0, 0},
        {u"..\\a\\..", u"..", 0, 0},
        {u"..\\.", u"..", 0, 0},
        {u"C:\\..", u"C:\\..", 2, 3},
        {u"C:", u"C:\\", 2, 3},
        {u"C:\\", u"C:\\", 2, 3}, // the root keeps its separator
        {u"C:/x/", u"C:\\x", 2, 3},
        {u"\u00E9:", u"\u00E9:\\", 2, 3},   // any letter of the property table opens a volume
        {u"\\\\server\\share", u"\\\\server\\share\\", 3, 15},
        {u"//server/share/dir/", u"\\\\server\\share\\dir", 3, 15},
        {u"\\\\\\share", u"\\\\\\share\\", 3, 9}, // the server name may be empty
        {u"/", u"\\", 1, 1},
        {u"/a/b/", u"\\a\\b", 1, 1},
        {u"/a/..", u"\\", 1, 1},
        {u".a", u".a", 0, 0},
        {u"a..", u"a..", 0, 0},
        {u"a.b.", u"a.b.", 0, 0},
        {u"a\tb", u"a\tb", 0, 0},
        {std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3), 0, 0}, // NUL is listed but not refused
        // Surrounding white space goes, by the property table (U+3000 and U+180E included); inner stays.
        {u"  a b \t", u"a b", 0, 0},
        {u"\u3000\u180EC:\\x\r\n", u"C:\\x", 2, 3},
        {u" \t\r\n ", u"", 0, 0},
        {u"", u"", 0, 0},
    });
}

TEST(PhonePath, NormalForms)
{
    expectNormalForms<PhonePath>({
        {u"a/./b", u"a/b", 0, 0},
        {u"a/b/../c", u"a/c", 0, 0},
        {u"a/b/", u"a/b", 0, 0},
        {u"/", u"/", 1, 1},
        {u"/a/", u"/a", 1, 1},
        {u"a\\b", u"a\\b", 0, 0}, // one component whose name holds a backslash
        {u"\\\\server\\share", u"\\\\server\\share", 0, 0},
        {u"..a", u"..a", 0, 0},
        {u".a", u".a", 0, 0},
        {u"a..", u"a..", 0, 0},
        {u"..\\a", u"..\\a", 0, 0},
        {u"ab:c", u"ab:c", 0, 0},
        {u"x?y", u"x?y", 0, 0},
        {u"a:b", u"a:b", 0, 0},
        {u"C:", u"C:", 0, 0}, // no volumes on the phone
        {u"   ", u"   ", 0, 0},
        {u" a/b ", u" a/b ", 0, 0},
        {u"//server/share", u"//server/share/", 3, 15},
        {u"//server/share/x/", u"//server/share/x", 3, 15},
        {u"///share", u"///share/", 3, 9},
    });
}

TEST(Path, CharacterOutsideTheBmpIsOneCharacter)
{
    // U+1F600 is stored as the pair D83D DE00.
    const PcPath pc(u"\U0001F600/./\U0001F600/");
    EXPECT_EQ(pc.str(), u"\U0001F600\\\U0001F600");
    EXPECT_EQ(pc.str().size(), 5u);
    const PhonePath phone(u"/\U0001F600/../\U0001F600");
    EXPECT_EQ(phone.str(), u"/\U0001F600");

    // U+10400 is a letter: the volume root it opens is four units long.
    const PcPath volume(u"\U00010400:");
    EXPECT_EQ(volume.str(), u"\U00010400:\\");
    EXPECT_EQ(volume.rootKind(), 2);
    EXPECT_EQ(volume.rootLength(), 4u);
}

TEST(Path, NulTerminatedTextIsParsedLikeAString)
{
    EXPECT_EQ(PcPath(u" a/b ").str(), u"a\\b");
    EXPECT_EQ(PhonePath(u"a/b/").str(), u"a/b");
    EXPECT_EQ(PcPath(static_cast<const char16_t*>(nullptr)), PcPath());
}

struct RefusalCase {
    std::u16string input;
    std::u16string message;
    int line;
    const char16_t* function;
};

const std::u16string pcRefused = u"paths may not contain any of the following: :*?\"<>|\\r\\n\\b\\0";

template <class Path, class Traits>
void expectRefusals(const std::vector<RefusalCase>& cases)
{
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(printable(c.input));
        try {
            const Path path(c.input);
            ADD_FAILURE() << "accepted as " << printable(path.str());
        } catch (const typename Path::Exception& caught) {
            EXPECT_EQ(caught.message(), c.message);
            EXPECT_EQ(caught.location(), u"System/Private/PathStringParser(" +
                          Lang::Platform::fromUtf8(std::to_string(c.line)) +
                          u") : System::Private::PathStringParser<" + std::u16string(Traits::typeName) +
                          u">::" + c.function);
        }
    }
}

TEST(PcPath, Refusals)
{
    expectRefusals<PcPath, System::Win32::PathTraits>({
        {u"\\\\server", u"Malformed UNC (no share name): in path string \"\\\\server\"", 105, u"findRoot"},
        {u"\\\\server\\", u"Malformed UNC (no share name): in path string \"\\\\server\\\"", 105, u"findRoot"},
        // The separators of the root are already rewritten when the share is found missing.
        {u"//server/", u"Malformed UNC (no share name): in path string \"\\\\server\\\"", 105, u"findRoot"},
        {u"//", u"Malformed UNC (no share name): in path string \"\\\\\"", 105, u"findRoot"},
        {u"C:x", u"Malformed Volume: in path string \"C:x\"", 146, u"findRoot"},
        {u"a:b", u"Malformed Volume: in path string \"a:b\"", 146, u"findRoot"},
        {u"a\\...\\b", u"... is illegal: in path string \"a\\...\\b\"", 228, u"processPathString"},
        {u"...", u"... is illegal: in path string \"...\"", 228, u"processPathString"},
        {u"..a", u"..<anything> is illegal: in path string \"..a\"", 236, u"processPathString"},
        {u"..\U0001F600", u"..<anything> is illegal: in path string \"..\U0001F600\"", 236, u"processPathString"},
        {u"ab:c", pcRefused + u": in path string \"ab:c\"", 246, u"processPathString"},
        {u"x?y", pcRefused + u": in path string \"x?y\"", 246, u"processPathString"},
        // A digit opens no volume, so the colon is an ordinary, refused character.
        {u"1:", pcRefused + u": in path string \"1:\"", 246, u"processPathString"},
        // The text shows the read part in normal form and the rest as it came; "b" was written over ".".
        {u"a/./b?", pcRefused + u": in path string \"a\\b/b?\"", 246, u"processPathString"},
        {u"a\\\\b", u"NULL directory: in path string \"a\\\\b\"", 258, u"processPathString"},
        {u"a//b", u"NULL directory: in path string \"a\\/b\"", 258, u"processPathString"},
        {u"C:\\\\x", u"NULL directory: in path string \"C:\\\\x\"", 258, u"processPathString"},
        {u"\\\\s\\share\\\\x", u"NULL directory: in path string \"\\\\s\\share\\\\x\"", 258, u"processPathString"},
        {u"a/./\\b", u"NULL directory: in path string \"a\\./\\b\"", 258, u"processPathString"},
    });
}

TEST(PcPath, RefusesEachListedCharacter)
{
    for (char16_t c : std::u16string(u":*?\"<>|\r\n\b")) {
        // Inside a name: at the start a colon would make a volume, and trimming takes a final line end.
        const std::u16string input = std::u16string(u"ab") + c + u"d";
        SCOPED_TRACE(static_cast<int>(c));
        try {
            const PcPath path(input);
            ADD_FAILURE() << "accepted";
        } catch (const PcPath::Exception& caught) {
            EXPECT_EQ(caught.message(), pcRefused + u": in path string \"" + input + u"\"");
        }
    }
}

TEST(PhonePath, Refusals)
{
    expectRefusals<PhonePath, Harl::Kiv::PathTraits>({
        {u"//server", u"Malformed UNC (no share name): in path string \"//server\"", 105, u"findRoot"},
        {u"//server/", u"Malformed UNC (no share name): in path string \"//server/\"", 105, u"findRoot"},
        {u"a/.../b", u"... is illegal: in path string \"a/.../b\"", 228, u"processPathString"},
        {u"a//b", u"NULL directory: in path string \"a//b\"", 258, u"processPathString"},
        {u"/a//", u"NULL directory: in path string \"/a//\"", 258, u"processPathString"},
    });
}

TEST(Path, RefusalIsTracedWithItsPlaceBeforeItIsThrown)
{
    Xtl::DebuggerOutput::Capture capture;
    EXPECT_THROW(PcPath(u"a\\\\b"), PcPath::Exception);
    EXPECT_THROW(PhonePath(u"//server"), PhonePath::Exception);
    const std::vector<std::u16string> texts = capture.texts();
    ASSERT_EQ(texts.size(), 2u);

    const std::u16string pcPlace = u"System/Private/PathStringParser(258) : "
                                   u"System::Private::PathStringParser<class System::Win32::PathTraits>::"
                                   u"processPathString: Throwing ";
    EXPECT_EQ(texts[0].substr(0, pcPlace.size()), pcPlace);
    EXPECT_NE(texts[0].find(u"NULL directory"), std::u16string::npos);
    EXPECT_TRUE(texts[0].ends_with(u"\r\n"));

    const std::u16string phonePlace = u"System/Private/PathStringParser(105) : "
                                      u"System::Private::PathStringParser<class Harl::Kiv::PathTraits>::"
                                      u"findRoot: Throwing ";
    EXPECT_EQ(texts[1].substr(0, phonePlace.size()), phonePlace);
    EXPECT_NE(texts[1].find(u"Malformed UNC (no share name)"), std::u16string::npos);
}

// A UTF-16 unit that is not part of a pair is either a stale half that the in-place rewrite left behind
// or one the parser has not reached yet; either way the refusal is raised and the quoted text shows the
// unit as its reference. U+1F600 below is stored as D83D DE00: a name written one unit further left over
// it leaves its low half behind.
struct LoneUnitCase {
    std::u16string input;
    std::string what;
};

template <class Traits, class Parse>
void expectRefusalTexts(Parse parse, const std::vector<LoneUnitCase>& cases)
{
    for (const LoneUnitCase& c : cases) {
        SCOPED_TRACE(printable(c.input));
        try {
            parse(c.input);
            ADD_FAILURE() << "accepted";
        } catch (const typename System::BasicPath<Traits>::Exception& caught) {
            EXPECT_EQ(caught.what(), c.what);
        } catch (const std::exception& caught) {
            ADD_FAILURE() << "threw " << caught.what();
        }
    }
}

const std::string pcRefusedWhat = printable(pcRefused);

TEST(PcPath, RefusalQuotesTheStaleHalfOfAPairAsAReference)
{
    // Trimming has read the whole text first, so only the parser's own leftovers can be unpaired here.
    expectRefusalTexts<System::Win32::PathTraits>([](const std::u16string& input) { PcPath{input}; }, {
        {u"\U0001F600x/../y:", pcRefusedWhat + ": in path string \"y&#xDE00;x\\../y:\""},
        {u"\U0001F600x/.././y:", pcRefusedWhat + ": in path string \"y&#xDE00;x\\.././y:\""},
        {u"a\U0001F600/../y//", "NULL directory: in path string \"y\\&#xDE00;\\../y//\""},
        {u"a\U0001F600/../...", "... is illegal: in path string \"..&#xDE00;\\../...\""},
        {u"a\U0001F600/../..b", "..<anything> is illegal: in path string \"..&#xDE00;\\../..b\""},
        // An intact pair is one character, written as the reference of its code point.
        {u"a\U0001F600/y:", pcRefusedWhat + ": in path string \"a&#x1F600;\\y:\""},
        {u"C:\\\U0001F600x\\..\\y:", pcRefusedWhat + ": in path string \"C:\\y&#xDE00;x\\..\\y:\""},
        {u"\\\\s\\sh\\\U0001F600x\\..\\y:",
            pcRefusedWhat + ": in path string \"\\\\s\\sh\\y&#xDE00;x\\..\\y:\""},
        {u"/\U0001F600x/../y:", pcRefusedWhat + ": in path string \"\\y&#xDE00;x\\../y:\""},
    });
}

TEST(PcPath, ParserRefusalQuotesUnitsNotYetReadAsReferences)
{
    // Through PcPath, trimming would meet these units first; the parser called directly must refuse.
    using Parser = System::Private::PathStringParser<System::Win32::PathTraits>;
    const auto parse = [](std::u16string input) { Parser::processPathString(input); };
    expectRefusalTexts<System::Win32::PathTraits>(parse, {
        {u"a//\xDC00", "NULL directory: in path string \"a\\/&#xDC00;\""},
        {u"./a//\xD800", "NULL directory: in path string \"a\\a//&#xD800;\""},
        {u"a/.../\xD800x", "... is illegal: in path string \"a\\.../&#xD800;x\""},
        {u"..b\xD800", "..<anything> is illegal: in path string \"..b&#xD800;\""},
        {u"x?\xDC00", pcRefusedWhat + ": in path string \"x?&#xDC00;\""},
        {u"\U0001F600x/../y:\xDC00", pcRefusedWhat + ": in path string \"y&#xDE00;x\\../y:&#xDC00;\""},
        {u"C:x\xDC00", "Malformed Volume: in path string \"C:x&#xDC00;\""},
        {u"C:\\a\\\\\xDBFF", "NULL directory: in path string \"C:\\a\\\\&#xDBFF;\""},
        {u"//s/sh/a:\xDFFF", pcRefusedWhat + ": in path string \"\\\\s\\sh\\a:&#xDFFF;\""},
        {u"/a//\xDC00\xDC00", "NULL directory: in path string \"\\a\\/&#xDC00;&#xDC00;\""},
    });
}

TEST(PhonePath, RefusalQuotesUnpairedUnitsAsReferences)
{
    expectRefusalTexts<Harl::Kiv::PathTraits>([](const std::u16string& input) { PhonePath{input}; }, {
        {u"a//\xDC00", "NULL directory: in path string \"a//&#xDC00;\""},
        // A high half that the parser never reaches is not an incomplete pair, even at the end.
        {u"a//\xD800", "NULL directory: in path string \"a//&#xD800;\""},
        {u"a//\xD800x", "NULL directory: in path string \"a//&#xD800;x\""},
        {u"./a//\xDC00", "NULL directory: in path string \"a/a//&#xDC00;\""},
        {u"a\U0001F600/../y//", "NULL directory: in path string \"y/&#xDE00;/../y//\""},
        {u"a\U0001F600/../y//\xDC00", "NULL directory: in path string \"y/&#xDE00;/../y//&#xDC00;\""},
        {u"a\U0001F600/../...", "... is illegal: in path string \"..&#xDE00;/../...\""},
        {u"a/.../\xDC00", "... is illegal: in path string \"a/.../&#xDC00;\""},
        // "..x" is a name on the phone: its rewrite leaves a stale half like any other.
        {u"..\U0001F600/../yz//", "NULL directory: in path string \"yz/&#xDE00;/../yz//\""},
        {u"..x//\xDC00", "NULL directory: in path string \"..x//&#xDC00;\""},
        {u"/a//\xDC00", "NULL directory: in path string \"/a//&#xDC00;\""},
        {u"//s/sh/a\U0001F600/../y//\xD800",
            "NULL directory: in path string \"//s/sh/y/&#xDE00;/../y//&#xD800;\""},
    });
}

TEST(Path, MalformedUtf16RaisesTheEncodingErrors)
{
    struct Case {
        std::u16string input;
        const char* message;
    };
    const Case cases[] = {
        {u"a/\xDC00", "Unpaired UTF-16 low-surrogate"},
        {u"a/\xD800", "Incomplete UTF-16 surrogate pair"},
        {u"a/\xD800x", "Unpaired UTF-16 high-surrogate"},
        // The phone's parser reaches it after its rewrite has left a stale half in the text.
        {u"a\U0001F600/../y/\xD800", "Incomplete UTF-16 surrogate pair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The PC path meets the fault while trimming, the phone path while parsing.
        for (int traits = 0; traits < 2; ++traits) {
            try {
                if (traits == 0)
                    PcPath{c.input};
                else
                    PhonePath{c.input};
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& caught) {
                EXPECT_STREQ(caught.what(), c.message);
            }
        }
    }
}

TEST(PathStringParser, FindRootRewritesOnlyTheRoot)
{
    std::u16string text = u"C:/a/./b";
    const System::Private::PathRoot root = System::Private::PathStringParser<System::Win32::PathTraits>::findRoot(text);
    EXPECT_EQ(text, u"C:\\a/./b");
    EXPECT_EQ(root.kind, 2);
    EXPECT_EQ(root.length, 3u);
}

struct JoinCase {
    std::u16string left;
    std::u16string right;
    std::u16string text;
    std::int32_t kind;
    std::uint32_t length;
};

TEST(PhonePath, Joining)
{
    const JoinCase cases[] = {
        {u"/", u"b", u"/b", 1, 1},
        {u"a", u"b", u"a/b", 0, 0},
        {u"a/b", u"../c", u"a/c", 0, 0},
        {u"a/b", u"..", u"a", 0, 0},
        {u"/a", u"..", u"/", 1, 1},
        {u"a", u"../..", u"..", 0, 0},
        {u"//s/sh", u"x", u"//s/sh/x", 3, 7},
        {u"", u"x/y", u"x/y", 0, 0},
        {u"x/y", u"", u"x/y", 0, 0},
        {u"/", u"", u"/", 1, 1},
        {u"", u"", u"", 0, 0},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(printable(c.left + u" + " + c.right));
        const PhonePath left(c.left);
        const PhonePath joined = left + PhonePath(c.right);
        EXPECT_EQ(joined.str(), c.text);
        EXPECT_EQ(joined.rootKind(), c.kind);
        EXPECT_EQ(joined.rootLength(), c.length);
        EXPECT_EQ(left.str(), PhonePath(c.left).str()); // + leaves its operands alone

        PhonePath appended(c.left);
        appended += PhonePath(c.right);
        EXPECT_EQ(appended, joined);
    }
}

TEST(PcPath, JoiningUsesItsOwnSeparator)
{
    EXPECT_EQ((PcPath(u"C:") + PcPath(u"x")).str(), u"C:\\x");
    EXPECT_EQ((PcPath(u"a") + PcPath(u"b/c")).str(), u"a\\b\\c");
    EXPECT_EQ((PcPath(u"\\\\s\\sh") + PcPath(u"..")).str(), u"\\\\s\\sh\\..");
}

template <class Path>
void expectRootedAppendRefused(const char16_t* traitsName)
{
    Xtl::DebuggerOutput::Capture capture;
    Path path(u"a");
    try {
        path += Path(u"/b");
        ADD_FAILURE() << "accepted";
    } catch (const Lang::Exception& caught) {
        // A plain Lang::Exception, not the parser's refusal.
        EXPECT_EQ(dynamic_cast<const typename Path::Exception*>(&caught), nullptr);
        EXPECT_STREQ(caught.what(), "Cannot append rooted path");
        EXPECT_EQ(caught.location(),
            u"System/Path(739) : System::BasicPath<" + std::u16string(traitsName) + u">::operator +=");
    }
    EXPECT_EQ(path.str(), u"a");
    EXPECT_THROW(path + Path(u"/b"), Lang::Exception);
    ASSERT_EQ(capture.texts().size(), 2u);
    EXPECT_TRUE(capture.texts()[0].starts_with(u"System/Path(739) : "));
}

TEST(Path, AppendingARootedPathIsRefusedAndChangesNothing)
{
    expectRootedAppendRefused<PhonePath>(u"class Harl::Kiv::PathTraits");
    expectRootedAppendRefused<PcPath>(u"class System::Win32::PathTraits");
}

} // namespace
