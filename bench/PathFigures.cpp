// PC path normalisation (BasicPath with the PC's rules) against std::filesystem::path::lexically_normal.
#include "bench/Bench.h"
#include "bench/Figures.h"
#include "bench/support/QuietStandardError.h"
#include "bench/support/Stopwatch.h"

#include "System/Path.h"
#include "text/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>

namespace bench {
namespace {

using PcPath = System::BasicPath<System::Win32::PathTraits>;

// acceptedPaths() leaves refused at 0, and forStandard stays empty until addStandardTexts() fills
// it. The set of refused paths never gets standard texts, as it is measured with the project's
// code alone.
struct PathSet {
    std::vector<std::u16string> texts;
    std::vector<std::string> forStandard; // the same texts with "/" separators, for lexically_normal
    std::size_t refused = 0;
};

// Building the path is the test. Only PcPath::Exception counts as a refusal; anything else thrown,
// such as a failed allocation, goes on to the caller.
bool accepted(const std::u16string& text)
{
    try {
        PcPath path(text);
        return true;
    } catch (const PcPath::Exception&) {
        return false;
    }
}

// A path the PC's rules may take: a root of each kind or none, names (some with Latin-1 letters and
// inner blanks), "." and "..", both separators, now and then blanks around it or a separator at its end.
std::u16string candidatePath(std::mt19937_64& random)
{
    static const std::u16string roots[] = {u"C:\\", u"d:/", u"\\", u"\\\\server\\share\\", u""};
    static const std::u16string names[] = {u"Documents", u"photos", u"caf\u00E9", u"M\u00FCller", u"report 2021.txt",
                                           u"a", u"..", u".", u"src", u"file.tar.gz", u"Program Files", u"x86_64"};
    // The divisors 5 here and 12 below are the lengths of the two tables and have to change with
    // them.
    std::u16string text = roots[random() % 5];
    const std::size_t components = 1 + random() % 8;
    for (std::size_t i = 0; i < components; ++i) {
        if (i > 0)
            text += random() % 2 ? u'\\' : u'/';
        text += names[random() % 12];
    }
    // The separator comes before the blanks, so a text that gets both has its last separator
    // inside the trailing blank.
    if (random() % 10 == 0)
        text += u'\\';
    if (random() % 20 == 0)
        text = u"  " + text + u" ";
    return text;
}

// Replacing single bytes is sound after the conversion, because in UTF-8 each byte of a non-ASCII
// character is 0x80 or above and cannot be mistaken for a backslash. The replacement is needed
// because a POSIX std::filesystem::path takes a backslash as an ordinary character of a name.
std::string forStandard(const std::u16string& text)
{
    std::string bytes = Lang::Platform::toUtf8(text);
    std::replace(bytes.begin(), bytes.end(), '\\', '/');
    return bytes;
}

// Draws candidates until `count` of them have been accepted, so the result has exactly that size.
// The fixed seed, used through plain remainders and not a library distribution, gives the same
// candidates in each run.
PathSet acceptedPaths(std::size_t count)
{
    QuietStandardError quiet;
    std::mt19937_64 random(19);
    PathSet set;
    while (set.texts.size() < count) {
        std::u16string text = candidatePath(random);
        if (accepted(text))
            set.texts.push_back(std::move(text));
    }
    return set;
}

// The accepted paths, `refusedShare` of them (chosen at random) holding "//" after their first name.
PathSet mixedPaths(const PathSet& accepted, double refusedShare)
{
    std::mt19937_64 random(377'140);
    // Shuffling the indices and taking the first ones picks distinct paths. No path is changed
    // twice, so the PcPath built in the loop sees a text that was accepted before.
    std::vector<std::size_t> order(accepted.texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    PathSet set{accepted.texts, {}, 0};
    QuietStandardError quiet;
    // Adding 0.5 rounds to the nearest count: 20,000 paths at a share of 0.37714 give 7542.8,
    // which becomes 7543.
    const auto doubled = static_cast<std::size_t>(static_cast<double>(order.size()) * refusedShare + 0.5);
    for (std::size_t i = 0; i < doubled; ++i) {
        // After the root, where the rules refuse an empty name (inside a network root they do not).
        std::u16string& text = set.texts[order[i]];
        // The search starts behind leading blanks and the root, so that a separator of the root
        // itself is not doubled. A candidate holds at least one name, so there is a character that
        // is not a blank.
        const std::size_t relative = text.find_first_not_of(u' ') + PcPath(text).rootLength();
        // With a separator after the first name, C:\photos\a becomes C:\photos//a; with a single
        // name, C:\photos becomes C:\photos//x.
        const std::size_t separator = text.find_first_of(u"\\/", relative);
        if (separator == std::u16string::npos)
            text += u"//x";
        else
            text.replace(separator, 1, u"//");
    }
    // The refusals are counted by trying each text again, not taken from `doubled`, since a
    // doubled separator is not refused everywhere. The bench:: is needed because the parameter
    // hides the function of the same name.
    for (const std::u16string& text : set.texts)
        set.refused += !bench::accepted(text);
    return set;
}

PathSet onlyRefused(const PathSet& mixed)
{
    PathSet set;
    QuietStandardError quiet;
    for (const std::u16string& text : mixed.texts) {
        if (!accepted(text))
            set.texts.push_back(text);
    }
    set.refused = set.texts.size();
    return set;
}

// Converts ahead of the measurements, so that normaliseAllStandard() does not time the conversion.
// It appends, so it may be called only once per set.
void addStandardTexts(PathSet& set)
{
    set.forStandard.reserve(set.texts.size());
    for (const std::u16string& text : set.texts)
        set.forStandard.push_back(forStandard(text));
}

// The time covers parsing, forming the normalised text and, for refused paths, throwing and
// catching the exception. `quiet` is made before the clock starts and goes after it has been read.
Sample normaliseAll(const PathSet& set)
{
    QuietStandardError quiet;
    std::size_t units = 0, refused = 0;
    const Stopwatch clock;
    for (const std::u16string& text : set.texts) {
        try {
            units += PcPath(text).str().size();
        } catch (const PcPath::Exception&) {
            ++refused;
        }
    }
    Sample sample{clock.seconds(), {{"refused", static_cast<double>(refused)}}};
    // This also makes use of the summed lengths, without which the compiler could treat the
    // normalised texts as unneeded.
    if (units == 0 && refused == 0)
        sample.counters["empty"] = 1;
    return sample;
}

Sample normaliseAllStandard(const PathSet& set)
{
    std::size_t bytes = 0;
    const Stopwatch clock;
    for (const std::string& text : set.forStandard)
        bytes += std::filesystem::path(text).lexically_normal().native().size();
    return {clock.seconds(), {{"bytes", static_cast<double>(bytes)}}};
}

} // namespace

// The measurements run only after this function has returned, so the lambdas share ownership of
// the sets instead of referring to locals or copying up to a million texts.
void addPathFigures(Bench& bench)
{
    const std::size_t count = bench.small() ? 20'000 : 1'000'000;
    const auto accepted = std::make_shared<PathSet>(acceptedPaths(count));
    const auto mixed = std::make_shared<PathSet>(mixedPaths(*accepted, 0.37714));
    const auto refused = std::make_shared<PathSet>(onlyRefused(*mixed));
    addStandardTexts(*accepted);
    addStandardTexts(*mixed);

    bench.measure("paths.accepted.project", Cost::quick, [accepted] { return normaliseAll(*accepted); });
    bench.measure("paths.accepted.standard", Cost::quick, [accepted] { return normaliseAllStandard(*accepted); });
    bench.measure("paths.mixed.project", Cost::quick, [mixed] { return normaliseAll(*mixed); });
    bench.measure("paths.mixed.standard", Cost::quick, [mixed] { return normaliseAllStandard(*mixed); });
    bench.measure("paths.refused.project", Cost::quick, [refused] { return normaliseAll(*refused); });

    const std::string paths = std::to_string(count / 1000) + "k";
    bench.row({"PC path normalisation, " + paths + " accepted paths", Quantity::time("paths.accepted.project"),
               Quantity::time("paths.accepted.standard"), "lexically_normal", Ratio::speed, ">= 5x", {}});
    bench.row({"the same " + paths + ", " + std::to_string(mixed->refused) + " holding \"//\" (refused)",
               Quantity::time("paths.mixed.project"), Quantity::time("paths.mixed.standard"), "lexically_normal",
               Ratio::speed, "no target", {}});
    // Ratio::per divides the time by this fixed count: 15.086 ms for 7543 refused paths would be 2
    // microseconds per refusal.
    bench.row({"  per refusal (" + std::to_string(refused->refused) + " refused paths alone)",
               Quantity::time("paths.refused.project"), Quantity::number(static_cast<double>(refused->refused), Unit::count),
               "refusals", Ratio::per, "no target", {}});
}

} // namespace bench
