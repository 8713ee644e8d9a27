/*
 * Builds a throwaway folder with a phone, a PC drive and a temporary directory, runs kivexp on it
 * and rewrites the output so that it can be compared with fixed text. The entry helpers put each
 * entry on disk and keep its sidecar line in a map. The first run writes the map out, so entries
 * must be made before it to get their fixed times. run() makes the script file and options and
 * hands them to runWith(), which prepares the phone, runs the program and normalises both streams.
 */
#include "HostFixture.h"

#include "emulator/PhoneClock.h"
#include "emulator/Sidecar.h"
#include "text/Utf8.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace host::test {
namespace {

// A missing file gives a marker, which keeps it apart from an empty one.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An output stream does not make directories, so the parents come first. Parents made here get no
// sidecar record; phoneDirectory() is what adds one.
void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

HostTest::HostTest()
{
    // The process id separates test programs running at once, and the counter separates the tests
    // within one.
    static std::atomic<int> count{0};
    folder = std::filesystem::temp_directory_path() /
        ("kivexp-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    // A killed run can leave its folder behind, and a later process may get the same id.
    std::filesystem::remove_all(folder);
    phone = folder / "phone";
    pc = folder / "pc";
    registry = folder / "registry";
    for (const auto& made : {phone, pc, folder / "tmp"})
        std::filesystem::create_directories(made);
    record("", static_cast<int>(emulator::EntryKind::Directory), kDefaultAttributes);
}

HostTest::~HostTest()
{
    // With an error code the removal does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void HostTest::record(const std::string& path, int kind, std::uint32_t attributes)
{
    emulator::SidecarRecord entry;
    entry.kind = static_cast<emulator::EntryKind>(kind);
    entry.metadata.attributes = attributes;
    // This time counts from the phone's own epoch, unlike the three below, which are Unix seconds.
    entry.metadata.phoneTime = kEntryTime - emulator::PhoneClock::kPhoneEpoch;
    entry.metadata.mode = emulator::mode::defaultFor(entry.kind);
    entry.metadata.accessTime = kEntryTime + 3600;
    entry.metadata.modificationTime = kEntryTime;
    entry.metadata.statusChangeTime = kEntryTime + 60;
    // Keyed by path, so recording a path again replaces its line.
    sidecar_[path] = emulator::Sidecar::line(Lang::Platform::fromUtf8(path), entry);
}

void HostTest::phoneDirectory(const std::string& path)
{
    std::filesystem::create_directories(phone / path);
    record(path, static_cast<int>(emulator::EntryKind::Directory), kDefaultAttributes);
}

void HostTest::phoneFile(const std::string& path, const std::string& bytes, std::uint32_t attributes)
{
    writeFile(phone / path, bytes);
    record(path, static_cast<int>(emulator::EntryKind::File), attributes);
}

void HostTest::phoneItem(const std::string& path, const std::string& bytes)
{
    writeFile(phone / path, bytes);
    record(path, static_cast<int>(emulator::EntryKind::ItemFile), kDefaultAttributes);
}

void HostTest::phoneLink(const std::string& path, const std::string& target)
{
    const std::filesystem::path link = phone / path;
    std::filesystem::create_directories(link.parent_path());
    // The link's text is relative to its own directory: nv/latest to nv/data.bin is stored as
    // data.bin.
    std::filesystem::create_symlink(std::filesystem::relative(phone / target, link.parent_path()), link);
    record(path, static_cast<int>(emulator::EntryKind::Link), kDefaultAttributes);
}

void HostTest::pcFile(const std::string& relative, const std::string& bytes) { writeFile(pc / relative, bytes); }

std::string HostTest::phoneBytes(const std::string& path) const { return readFile(phone / path); }

std::string HostTest::pcBytes(const std::string& relative) const { return readFile(pc / relative); }

std::string HostTest::normalised(std::string text) const
{
    // The folder as the host writes it, and as the control writes it on drive Z:, the host's root, also
    // with its backslashes doubled, as the dumps write them.
    std::string pcForm = "Z:" + folder.string();
    std::replace(pcForm.begin(), pcForm.end(), '/', '\\');
    std::string escapedPcForm;
    for (const char c : pcForm)
        escapedPcForm += c == '\\' ? std::string("\\\\") : std::string(1, c);
    for (const std::string& form : {escapedPcForm, pcForm, folder.string()}) {
        for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at))
            text.replace(at, form.size(), "<dir>");
    }
    // The control's private temporary folder has a name of six random characters after "kiv-".
    for (const std::string& form : {std::string("<dir>\\\\tmp\\\\kiv-"), std::string("<dir>\\tmp\\kiv-"),
                                    std::string("<dir>/tmp/kiv-")}) {
        for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
            // Steps back over "kiv-" so that it goes too: 4 characters plus 6 random ones make the
            // 10 replaced. In "<dir>/tmp/kiv-aB3xYz/f" the match is 14 long, name is 10, and the
            // result is "<dir>/tmp/<private>/f".
            const std::size_t name = at + form.size() - 4;
            if (name + 10 <= text.size())
                text.replace(name, 10, "<private>");
        }
    }
    return text;
}

void HostTest::preparePhone()
{
    // A later run must find the records the phone has kept since, not the initial ones.
    if (sidecarWritten_)
        return;
    std::ofstream out(phone / emulator::Sidecar::kFileName, std::ios::binary | std::ios::trunc);
    // The map's order puts a directory before what it holds, as "nv" sorts before "nv/a".
    for (const auto& [path, line] : sidecar_)
        out << line << '\n';
    sidecarWritten_ = true;
}

KivexpRun HostTest::runWith(const std::vector<std::string>& options, const std::string& input)
{
    preparePhone();
    KivexpRun result = runKivexp(options, input, {{"TMPDIR", (folder / "tmp").string()}});
    result.out = normalised(result.out);
    result.err = normalised(result.err);
    return result;
}

KivexpRun HostTest::run(const std::string& script, const std::vector<std::string>& extra)
{
    const std::filesystem::path file = folder / "script.kiv";
    std::ofstream(file, std::ios::binary) << script;
    std::vector<std::string> options{"--registry", registry.string(), "--phone-dir", phone.string(), "--drive",
        "C=" + pc.string(), "--phone-clock", std::to_string(kPhoneClock), "--script", file.string()};
    options.insert(options.end(), extra.begin(), extra.end());
    return runWith(options);
}

} // namespace host::test
