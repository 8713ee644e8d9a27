#include "text/UnpairedSurrogates.h"

#include "text/Utf16.h"
#include "text/Windows1252.h"

namespace Lang::Platform {

std::u16string escapeUnpairedSurrogates(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    const char16_t* pos = text.data();
    const char16_t* const end = pos + text.size();
    while (pos != end) {
        if (const std::size_t used = Utf16::storageUsed(pos, end)) {
            escaped.append(pos, used);
            pos += used;
            continue;
        }
        // No byte of the code page stands for a surrogate, so this writes the reference, in the form that
        // messages already use for the characters they cannot hold.
        char reference[12];
        char* const stop = Windows1252::toStorage(*pos++, reference, reference + sizeof reference);
        escaped.append(reference, stop);
    }
    return escaped;
}

} // namespace Lang::Platform
