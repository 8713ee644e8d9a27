/*
 * Keeps the message as Windows-1252 bytes and the location as UTF-16. The shorter constructors
 * fill what they lack from the shared texts and delegate to the two-argument one; message()
 * decodes the stored bytes on each call.
 */
#include "exceptions/Exception.h"

#include "text/Windows1252.h"

namespace Lang {

const std::u16string& unknownExceptionText()
{
    static const std::u16string text = u"Unknown Exception";
    return text;
}

const std::u16string& unknownLocationText()
{
    static const std::u16string text = u"Unknown Location";
    return text;
}

Exception::Exception() : Exception(unknownExceptionText(), unknownLocationText()) {}

Exception::Exception(const std::u16string& message) : Exception(message, unknownLocationText()) {}

// Unlike setMessage, construction keeps an empty message empty.
Exception::Exception(const std::u16string& message, const std::u16string& location)
    : message_(Platform::toWindows1252(message)), location_(location)
{
}

const char* Exception::what() const noexcept
{
    // Points into message_, so the pointer is valid only until the message is set again or the
    // exception is assigned to or destroyed.
    return message_.c_str();
}

void Exception::setMessage(const std::u16string& message)
{
    message_ = message.empty() ? std::string("(null message)") : Platform::toWindows1252(message);
}

void Exception::setLocation(const std::u16string& location)
{
    location_ = location;
}

std::u16string Exception::location() const
{
    return location_;
}

std::u16string Exception::message() const
{
    return Platform::fromWindows1252(message_);
}

} // namespace Lang
