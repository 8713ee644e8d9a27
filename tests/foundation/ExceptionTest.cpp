/*
 * Checks what the exception classes keep and report: the texts and defaults of the base class, the
 * descriptions the two others build from an error number or a type, and the throw macro, which
 * traces the thrown expression before it throws. The macro's tests open a debugger capture first,
 * because the trace is written on the way to the throw, and then check both the exception and the
 * captured text.
 */
#include "exceptions/ErrnoException.h"
#include "exceptions/Exception.h"
#include "exceptions/NullPointerException.h"
#include "exceptions/Throw.h"
#include "Xtl/DebuggerOutput.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Exception, DefaultsAreTheSharedUnknownTexts)
{
    const Lang::Exception exception;
    EXPECT_STREQ(exception.what(), "Unknown Exception");
    EXPECT_EQ(exception.location(), u"Unknown Location");
    // Addresses are compared, so both calls have to return the same object; two equal strings
    // would not pass.
    EXPECT_EQ(&Lang::unknownExceptionText(), &Lang::unknownExceptionText());
}

TEST(Exception, EmptyMessageStaysEmptyWhenConstructedButNotWhenSet)
{
    Lang::Exception exception(u"", u"here");
    EXPECT_STREQ(exception.what(), "");
    // Setting an empty message puts a placeholder in its place, where the constructor kept the
    // same empty text as it was.
    exception.setMessage(u"");
    EXPECT_STREQ(exception.what(), "(null message)");
}

TEST(Exception, MessageIsHeldInWindows1252WithReferencesForOtherCharacters)
{
    Lang::Exception exception(u"caf\u00E9 \u4E2D \u20AC");
    // Windows-1252 has a byte for U+00E9 (E9) and for U+20AC (80) but none for U+4E2D, which
    // therefore becomes a hexadecimal character reference.
    EXPECT_STREQ(exception.what(), "caf\xE9 &#x4E2D; \x80");
    EXPECT_EQ(exception.message(), u"caf\u00E9 \u4E2D \u20AC");
}

TEST(Exception, CopyKeepsMessageAndLocation)
{
    Lang::Exception original(u"m", u"loc");
    const Lang::Exception copy(original);
    EXPECT_STREQ(copy.what(), "m");
    EXPECT_EQ(copy.location(), u"loc");
}

TEST(ErrnoException, MessageIsContextAndDescription)
{
    struct Case {
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {0, "ctx: No Error"},
        {ENOENT, "ctx: No such file or directory."},
        {E2BIG, "ctx: Argument list too long."},
        {ENOEXEC, "ctx: Exec format error."},
        {EBADF, "ctx: Bad file number."},
        {ECHILD, "ctx: No spawned processes."},
        {EAGAIN, "ctx: No more processes."},
        {ENOMEM, "ctx: Not enough core."},
        {EACCES, "ctx: Permission denied."},
        {EEXIST, "ctx: Files exist."},
        {EXDEV, "ctx: Cross-device link."},
        {EINVAL, "ctx: Invalid argument."},
        {EMFILE, "ctx: Too many open files."},
        {ENOSPC, "ctx: No space left on device."},
        {EDOM, "ctx: Math argument."},
        {ERANGE, "ctx: Result too large."},
        {EDEADLK, "ctx: Resource deadlock would occur."},
        {EILSEQ, "ctx: Illegal sequence of bytes (for example, in an MBCS string)."},
        {5, "ctx: Unknown Errno"}, // EIO has no description of its own
        {-1, "ctx: Unknown Errno"},
    };
    for (const Case& c : cases) {
        const Lang::ErrnoException exception(u"ctx", c.number);
        EXPECT_STREQ(exception.what(), c.expected) << c.number;
        EXPECT_EQ(exception.errorNumber(), c.number);
        // An exception that is built directly, without the macro, has no place to report and keeps
        // the default location.
        EXPECT_EQ(exception.location(), u"Unknown Location");
    }
}

struct Widget {};

TEST(NullPointerException, NamesTheMissingType)
{
    const Lang::NullPointerException exception(typeid(Widget));
    EXPECT_STREQ(exception.what(), "NULL (anonymous namespace)::Widget pointer");
}

TEST(ThrowProtocol, TracesTheExpressionThenThrowsWithTheLocation)
{
    Xtl::DebuggerOutput::Capture capture;
    try {
        // The place needs its own parentheses: the preprocessor splits macro arguments at commas
        // inside braces, but not at those inside parentheses.
        LANG_THROW((Lang::SourcePlace{u"System/Io/File", 42, u"System::Io::File::read"}),
            Lang::Exception(u"read buffer is NULL"));
    } catch (const Lang::Exception& caught) {
        EXPECT_STREQ(caught.what(), "read buffer is NULL");
        EXPECT_EQ(caught.location(), u"System/Io/File(42) : System::Io::File::read");
    }
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(capture.texts()[0],
        u"System/Io/File(42) : System::Io::File::read: Throwing Lang::Exception(u\"read buffer is NULL\")\r\n");
}

TEST(ThrowProtocol, KeepsTheThrownTypeAndExpressionWithCommas)
{
    Xtl::DebuggerOutput::Capture capture;
    EXPECT_THROW(LANG_THROW((Lang::SourcePlace{u"X", 1, u"f"}), Lang::ErrnoException(u"fwrite failed", ENOSPC)),
        Lang::ErrnoException);
    // ENOSPC appears by name and not as its number, because the trace holds the expression as it
    // was written.
    EXPECT_EQ(capture.texts().at(0), u"X(1) : f: Throwing Lang::ErrnoException(u\"fwrite failed\", ENOSPC)\r\n");
}

} // namespace
