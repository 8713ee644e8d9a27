/*
 * Fills a phone file system model with a fixed set of directories, files, item files and links.
 * Contents come from literals or seeded number sequences and times from a counter, so a load gives
 * the same entries on every run. Both loaders go through a Builder, which turns each UTF-8 path
 * into a NewEntry and hands it to the model. Order matters: directories are added before what lies
 * in them, and an entry's place in the order sets its times.
 */
#include "DemoImage.h"

#include "text/Utf8.h"

#include <stdexcept>
#include <string>

namespace emulator {

namespace {

// 24 May 2007 10:13:20 UTC; every entry is stamped a little later than the one before.
constexpr std::uint32_t kImageTime = 1'180'001'600;

// Keeps a reference to the model, which must outlive it, and its own entry count, so the times
// start again at kImageTime with each Builder.
class Builder {
public:
    explicit Builder(PhoneFileSystemModel& model) : model_(model) {}

    void directory(const std::string& path) { add(path, EntryKind::Directory, {}, {}, attributes::kDefault); }

    void file(const std::string& path, std::vector<std::uint8_t> data, std::uint32_t attributeWord = attributes::kDefault)
    {
        add(path, EntryKind::File, std::move(data), {}, attributeWord);
    }

    void text(const std::string& path, const std::string& content, std::uint32_t attributeWord = attributes::kDefault)
    {
        // The iterator pair selects the vector's range constructor: one byte for each char,
        // without a terminating zero.
        file(path, {content.begin(), content.end()}, attributeWord);
    }

    void item(const std::string& path, std::vector<std::uint8_t> data)
    {
        add(path, EntryKind::ItemFile, std::move(data), {}, attributes::kDefault);
    }

    void link(const std::string& path, const std::string& target)
    {
        add(path, EntryKind::Link, {}, Lang::Platform::fromUtf8(target), attributes::kDefault);
    }

private:
    void add(const std::string& path, EntryKind kind, std::vector<std::uint8_t> data, std::u16string target,
             std::uint32_t attributeWord)
    {
        // The first entry gets kImageTime itself, the second 97 seconds more, the third 194.
        // Inserting an entry therefore shifts the times of all entries after it.
        const std::uint32_t time = kImageTime + 97 * count_++;
        NewEntry entry;
        entry.kind = kind;
        entry.metadata.attributes = attributeWord;
        // Only this time is counted from the phone's epoch; the other three stay in Unix seconds,
        // with access an hour and status change a minute after modification.
        entry.metadata.phoneTime = time - PhoneClock::kPhoneEpoch;
        entry.metadata.accessTime = time + 3600;
        entry.metadata.modificationTime = time;
        entry.metadata.statusChangeTime = time + 60;
        entry.data = std::move(data);
        entry.target = std::move(target);
        // A refusal ends the load with an exception, and the entries added before it stay in the
        // model.
        if (model_.add(Lang::Platform::fromUtf8(path), std::move(entry)) != FsError::None)
            throw std::logic_error("demo image entry refused: " + path);
    }

    PhoneFileSystemModel& model_;
    std::uint32_t count_ = 0;
};

// A linear congruential generator in wrapping 32-bit arithmetic: the same size and seed give the
// same bytes, and a shorter result is the beginning of a longer one with the same seed.
std::vector<std::uint8_t> binary(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> data(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t& byte : data) {
        state = state * 1103515245u + 12345u;
        // Taken from bits 16 to 23, since the lowest bits of such a generator repeat after very
        // few steps.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return data;
}

// The header overwrites the first bytes rather than being put before them, so the result is
// exactly `size` bytes; a header longer than that is cut.
std::vector<std::uint8_t> withHeader(std::string header, std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> data = binary(size, seed);
    for (std::size_t i = 0; i < header.size() && i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(header[i]);
    return data;
}

// Pads with zeros on the left: number(7, 4) gives "0007". A value wider than the width is kept
// whole, and the test keeps the unsigned subtraction from wrapping.
std::string number(unsigned value, int width)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

} // namespace

void DemoImage::loadPrimary(PhoneFileSystemModel& model)
{
    Builder b(model);

    b.directory("nv");
    b.directory("nv/item_files");
    b.directory("nv/item_files/rfnv");
    // The names run from 00002000 to 00002203 in steps of 7, and the sizes from 4 to 120 bytes.
    for (unsigned i = 0; i < 30; ++i)
        b.item("nv/item_files/rfnv/" + number(2000 + i * 7, 8), binary(4 + i * 4, static_cast<std::uint8_t>(i)));
    b.directory("nv/item_files/data");
    for (unsigned i = 0; i < 20; ++i)
        b.item("nv/item_files/data/dsi_" + number(i, 3), binary(1 + i * 6, static_cast<std::uint8_t>(100 + i)));
    b.directory("nv/num");
    for (unsigned i = 0; i < 10; ++i)
        b.item("nv/num/" + std::to_string(i), binary(16, static_cast<std::uint8_t>(200 + i)));
    b.directory("nv/config");
    b.text("nv/config/carrier.cfg", "carrier=Demo Mobile\nband=1900\nroaming=off\n", 0x000100BF);  // read-only
    b.text("nv/config/factory.cfg", "serial=KIV-0001-DEMO\ncalibrated=yes\n", 0x0001007F);          // permanent
    b.text("nv/config/user.cfg", "volume=5\nbacklight=30\nlanguage=en\n");

    b.directory("brew");
    b.directory("brew/mod");
    b.directory("brew/mif");
    const char* apps[] = {"calc", "clock", "games", "mail", "maps", "music", "notes", "weather"};
    // The counter runs on into the ringers below: the apps take 1 to 8 and the ringers 9 to 18.
    // Adding an app would change the sizes and bytes of every ringer.
    std::uint8_t seed = 1;
    for (const char* app : apps) {
        const std::string name = app;
        b.directory("brew/mod/" + name);
        // With seed 1, calc.mod has 7500 bytes; with seed 8, weather.mod has 18000.
        b.file("brew/mod/" + name + "/" + name + ".mod", withHeader("MOD", 6000 + seed * 1500, seed));
        b.file("brew/mod/" + name + "/" + name + ".bar", withHeader("BAR", 1200 + seed * 100, seed));
        b.file("brew/mod/" + name + "/" + name + ".sig", binary(128, seed));
        b.file("brew/mif/" + name + ".mif", withHeader("MIF", 512 + seed * 8, seed));
        ++seed;
    }
    // The target is written as a whole path from the root, although the link lies in the same
    // directory.
    b.link("brew/mod/current", "brew/mod/calc");

    b.directory("pictures");
    for (unsigned i = 1; i <= 30; ++i)
        b.file("pictures/IMG_" + number(i, 4) + ".jpg", withHeader("\xFF\xD8\xFF\xE0", 3000 + i * 911, static_cast<std::uint8_t>(i)));
    b.directory("pictures/wallpaper");
    // Size and seed are the same for all five, so their contents are identical.
    for (const char* name : {"beach.jpg", "city.jpg", "forest.jpg", "night.jpg", "stripes.png"})
        b.file(std::string("pictures/wallpaper/") + name, withHeader("\xFF\xD8\xFF\xE0", 20'000, 77));
    b.link("wallpaper", "pictures/wallpaper");

    b.directory("ringers");
    const char* ringers[] = {"classic", "chime", "bells", "buzz", "cuckoo", "disco", "echo", "fanfare", "glass", "harp"};
    for (const char* ringer : ringers) {
        b.file(std::string("ringers/") + ringer + ".mid", withHeader("MThd", 1800 + 40 * seed, seed));
        b.file(std::string("ringers/") + ringer + ".qcp", withHeader("RIFF", 5200 + 70 * seed, seed));
        ++seed;
    }
    b.link("ringtone", "ringers/classic.mid");

    b.directory("user");
    // Only the first 15 bytes come from the header; the rest is pseudo-random.
    b.file("user/contacts.db", withHeader("SQLite format 3", 16'384, 5));
    b.directory("user/notes");
    // The hour runs from 8 to 17 and wraps: note 9 says 17 o'clock, note 10 says 8.
    for (unsigned i = 1; i <= 15; ++i)
        b.text("user/notes/note" + number(i, 2) + ".txt", "Note " + std::to_string(i) + ": call the office before " +
                                                             std::to_string(8 + i % 10) + " o'clock.\n");
    // A hex escape takes in every hex digit that follows it, so these work only because a full
    // stop or a space comes next.
    b.text("user/notes/caf\xC3\xA9.txt", "Menu of the caf\xC3\xA9 round the corner.\n");
    b.text("user/notes/\xE2\x98\xBA smile.txt", "A name outside Windows-1252.\n");
    b.link("user/notes/latest", "user/notes/note15.txt");

    b.directory("logs");
    b.directory("logs/2007");
    // May's logs have two lines each and June's one, in files named by month and day, 0501.log to
    // 0630.log.
    for (unsigned day = 1; day <= 31; ++day)
        b.text("logs/2007/05" + number(day, 2) + ".log",
               "2007-05-" + number(day, 2) + " 08:00:00 boot ok\n2007-05-" + number(day, 2) + " 08:00:03 network attached\n");
    for (unsigned day = 1; day <= 30; ++day)
        b.text("logs/2007/06" + number(day, 2) + ".log", "2007-06-" + number(day, 2) + " 08:00:00 boot ok\n");
    b.link("old_logs", "logs/2006"); // dangling: the 2006 logs were deleted

    b.directory("tmp"); // stays empty

    std::string deep = "deep";
    b.directory(deep);
    // Each round lengthens the same path and adds that directory before going deeper. The file at
    // the end lies below 13 directories, with a path of 111 characters.
    for (unsigned level = 1; level <= 12; ++level) {
        deep += "/level" + number(level, 2);
        b.directory(deep);
    }
    b.text(deep + "/bottom.txt", "The bottom of the deep branch.\n");

    b.text("readme.txt", "KIV demo phone.\n");
}

// A much smaller tree with other names, whose tracks have 41,000 to 45,000 bytes.
void DemoImage::loadAlternate(PhoneFileSystemModel& model)
{
    Builder b(model);
    b.directory("media");
    for (unsigned i = 1; i <= 5; ++i)
        b.file("media/track" + number(i, 2) + ".mp3", withHeader("ID3", 40'000 + i * 1000, static_cast<std::uint8_t>(i)));
    b.directory("media/empty");
    b.item("media/index", binary(64, 9));
    b.link("first", "media/track01.mp3");
    b.text("alternate.txt", "The alternate file system.\n");
}

} // namespace emulator
