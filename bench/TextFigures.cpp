// UTF-16 to Windows-1252 (the foundation's conversion) against iconv(3).
#include "bench/Bench.h"
#include "bench/Figures.h"
#include "bench/support/Stopwatch.h"

#include "text/Windows1252.h"

#include <iconv.h>

#include <memory>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

// Words of English and Western European text, everything of it in Windows-1252.
std::u16string makeText(std::size_t units)
{
    static const std::u16string words[] = {u"the", u"phone", u"file", u"caf\u00E9", u"na\u00EFve", u"Stra\u00DFe",
                                           u"\u201Cquoted\u201D", u"\u20AC12", u"2021\u20132022", u"\u00C5ngstr\u00F6m",
                                           u"directory", u"attributes", u"se\u00F1or", u"\u2022", u"100%"};
    std::mt19937_64 random(1252);
    std::u16string text;
    // The longest word has 10 units and its separator adds 1, so the text overshoots by at most 10
    // units and the reserve of 32 spares a reallocation.
    text.reserve(units + 32);
    while (text.size() < units) {
        text += words[random() % 15];
        text += random() % 12 == 0 ? u'\n' : u' ';
    }
    // The cut may fall inside a word but cannot split a character, as each one used here is a
    // single UTF-16 unit.
    text.resize(units);
    return text;
}

// A conversion descriptor closed when it goes.
class Converter {
public:
    // iconv_open takes the target encoding first. Naming the byte order means that no byte order
    // mark is expected, and it fits char16_t in memory on a little-endian machine. When this
    // throws, the destructor does not run, so the failed descriptor is never closed.
    Converter() : descriptor_(::iconv_open("WINDOWS-1252", "UTF-16LE"))
    {
        if (descriptor_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert UTF-16LE to WINDOWS-1252");
    }
    ~Converter() { ::iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(const std::u16string& text)
    {
        // Windows-1252 has one byte per character and a character takes at least one UTF-16 unit,
        // so one byte per unit is always enough room.
        std::string out(text.size(), '\0');
        // iconv's interface wants a pointer to non-const input although it only reads the text; it
        // moves the pointer and leaves the characters alone.
        char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
        std::size_t inLeft = text.size() * sizeof(char16_t);
        char* to = out.data();
        std::size_t outLeft = out.size();
        if (::iconv(descriptor_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
            throw std::runtime_error("iconv refused the text");
        // iconv counts outLeft down as it writes, so the difference is the number of bytes
        // produced.
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t descriptor_;
};

} // namespace

void addTextFigures(Bench& bench)
{
    // Counts bytes of UTF-16, not characters: 100,000,000 bytes are 50,000,000 units.
    const std::size_t bytes = bench.small() ? 2'000'000 : 100'000'000;
    const auto text = std::make_shared<const std::u16string>(makeText(bytes / sizeof(char16_t)));
    // Compares both results once, outside the measurements. A difference only adds a note and both
    // are still measured, but a Converter that throws ends the preparation of the text figures.
    if (Lang::Platform::toWindows1252(*text) != Converter().convert(*text))
        bench.note("the foundation and iconv convert the text differently: the text figure compares unlike work");

    // The result string is allocated inside the timed part here and in the iconv measurement
    // alike, and both free it after the clock has been read.
    bench.measure("text.project", Cost::quick, [text] {
        const Stopwatch clock;
        const std::string converted = Lang::Platform::toWindows1252(*text);
        return Sample{clock.seconds(), {{"bytes", static_cast<double>(converted.size())}}};
    });
    bench.measure("text.iconv", Cost::quick, [text] {
        Converter converter; // opened outside the clock, as a caller converting many texts would
        const Stopwatch clock;
        const std::string converted = converter.convert(*text);
        return Sample{clock.seconds(), {{"bytes", static_cast<double>(converted.size())}}};
    });
    bench.row({"UTF-16 -> Windows-1252, " + std::to_string(bytes / 1'000'000) + " MB of UTF-16",
               Quantity::time("text.project"), Quantity::time("text.iconv"), "iconv(3)", Ratio::speed, ">= 1x", {}});
}

} // namespace bench
