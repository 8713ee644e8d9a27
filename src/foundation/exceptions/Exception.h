#pragma once

#include <exception>
#include <string>

namespace Lang {

// The shared texts for constructors that know no better; each is built on first use.
const std::u16string& unknownExceptionText(); // "Unknown Exception"
const std::u16string& unknownLocationText();  // "Unknown Location"

// Root of the foundation library's exceptions: a message, held in Windows-1252 so that what() can hand
// it out, and the place where the exception was thrown.
class Exception : public std::exception {
public:
    Exception();
    explicit Exception(const std::u16string& message);
    Exception(const std::u16string& message, const std::u16string& location);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    const char* what() const noexcept override;

    // An empty text stores "(null message)".
    virtual void setMessage(const std::u16string& message);
    virtual void setLocation(const std::u16string& location);
    virtual std::u16string location() const;

    // The message decoded back to UTF-16, for showing it.
    std::u16string message() const;

private:
    std::string message_;
    std::u16string location_;
};

} // namespace Lang
