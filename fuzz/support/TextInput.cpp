#include "TextInput.h"

namespace fuzz {

std::vector<std::u16string> textsFrom(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::u16string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            texts.emplace_back();
        } else if (data[i] == 0xFE) {
            // An escape cut short by the end of the input stands for nothing.
            if (size - i < 3)
                break;
            texts.back() += static_cast<char16_t>(data[i + 1] | data[i + 2] << 8);
            i += 2;
        } else {
            texts.back() += static_cast<char16_t>(data[i]);
        }
    }
    return texts;
}

} // namespace fuzz
