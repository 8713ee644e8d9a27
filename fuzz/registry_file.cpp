// The registry store's file, as a host reads it: the input is the file's text. Reading either gives a
// registry or refuses the file with an error naming one of its lines; a registry written out reads back
// equal, and writes out the same text again.
#include "support/Check.h"
#include "support/Show.h"

#include "platform/com/Registry.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using fuzz::show;

std::size_t lineCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
}

// The line a refusal names, when it has the form "registry file: malformed line N".
std::optional<std::size_t> refusedLine(std::string_view message)
{
    constexpr std::string_view opening = "registry file: malformed line ";
    if (!message.starts_with(opening) || message.size() == opening.size())
        return std::nullopt;
    std::size_t line = 0;
    for (const char digit : message.substr(opening.size())) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        line = line * 10 + static_cast<std::size_t>(digit - '0');
    }
    return line;
}

// Every key and value can be reached by the names the registry lists.
void checkListing(const com::Registry& registry, const std::u16string& path, std::size_t depth)
{
    FUZZ_CHECK(registry.keyExists(path), "a listed key is missing: " + show(path));
    for (const std::u16string& name : registry.valueNames(path))
        FUZZ_CHECK(registry.value(path, name).has_value(), "a listed value is missing: " + show(path) + " " + show(name));
    // The listing of a deep key is checked along one branch only, to keep each run short.
    const std::vector<std::u16string> subkeys = registry.subkeys(path);
    for (std::size_t i = 0; i < subkeys.size() && (depth < 8 || i == 0); ++i)
        checkListing(registry, path.empty() ? subkeys[i] : path + u'\\' + subkeys[i], depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<com::Registry> registry;
    try {
        registry = com::Registry::fromText(text);
    } catch (const std::runtime_error& error) {
        const std::optional<std::size_t> line = refusedLine(error.what());
        FUZZ_CHECK(line && *line >= 1 && *line <= lineCount(text),
                   show(std::string_view(error.what())) + " for a file of " + std::to_string(lineCount(text)) + " lines");
        return 0;
    } catch (const std::exception& error) {
        FUZZ_FAIL("a registry file is read or refused as malformed", show(std::string_view(error.what())));
    }

    const std::string written = registry->text();
    std::optional<com::Registry> again;
    try {
        again = com::Registry::fromText(written);
    } catch (const std::exception& error) {
        FUZZ_FAIL("a written registry reads back", show(written) + ": " + show(std::string_view(error.what())));
    }
    FUZZ_CHECK(*again == *registry, "read back otherwise: " + show(written));
    FUZZ_CHECK(again->text() == written, "written otherwise: " + show(written) + " then " + show(again->text()));
    checkListing(*registry, u"", 0);
    return 0;
}
