// Copies of one large file between a host-folder phone and the PC, against cp, with their memory.
#include "bench/Bench.h"
#include "bench/support/ChildProcess.h"
#include "bench/ControlSession.h"
#include "bench/Figures.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/TreeWriters.h"

#include "emulator/PhoneEmulator.h"

#include <stdexcept>

namespace bench {
namespace {

constexpr const char* kFileName = "big.bin";
// controlToPhone spells this name out again as a UTF-16 literal when it deletes the copy; the two
// must agree.
constexpr const char* kCopiedIn = "copied-in.bin";

struct CopyData {
    std::filesystem::path phoneFolder; // the phone's file system, holding big.bin
    std::filesystem::path pcFile;      // the same bytes on the PC
    std::filesystem::path scratch;     // where copies to the PC go
    std::uint64_t bytes = 0;
};

// A script text in double quotes, as the script language writes it.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // An inner quote is doubled: a"b becomes "a""b".
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// Throws unless the file can be read for its size and has exactly this many bytes. Only the length
// is compared, not the contents.
void expectSize(const std::filesystem::path& file, std::uint64_t bytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size != bytes)
        throw std::runtime_error("the copy " + file.string() + " does not hold the file's " + std::to_string(bytes) + " bytes");
}

// Where the kernel cannot reset the peak, the memory rows stay empty ("not run").
std::map<std::string, double> memory(const PeakMemory& peak)
{
    const auto growth = peak.growth();
    return growth ? std::map<std::string, double>{{"memory", static_cast<double>(*growth)}} : std::map<std::string, double>{};
}

// Each run builds its own session, mounts the folder and starts the control before the clock
// begins, so the time is that of the script alone.
Measure controlToPc(const std::filesystem::path& registry, CopyData data)
{
    return [registry, data] {
        const std::filesystem::path target = data.scratch / "from-phone.bin";
        // A file left by the run before would have the right size already, and expectSize would
        // pass even if nothing was copied.
        std::filesystem::remove(target);
        ControlSession session(registry);
        session.phone().mount(data.phoneFolder);
        session.start();
        const PeakMemory peak;
        const Stopwatch clock;
        // The dialog's answers stand before ReadFile, the command that brings the dialog up.
        session.run(std::string("select ") + kFileName + "\n"
                    "dialog \"Copy File from Phone\"\n"
                    "  type \"Copy to:\" " + quoted(target.string()) + "\n"
                    "  ok\n"
                    "end\n"
                    "ReadFile\n");
        // Braced initialisers are evaluated in order, so the clock is read first, then the peak.
        // The size check comes after both and counts in neither.
        Sample sample{clock.seconds(), memory(peak)};
        expectSize(target, data.bytes);
        return sample;
    };
}

// The same in the other direction: the script writes the PC's file into the mounted folder, and
// the run takes it away again after the clock has been read.
Measure controlToPhone(const std::filesystem::path& registry, CopyData data)
{
    return [registry, data] {
        ControlSession session(registry);
        session.phone().mount(data.phoneFolder);
        session.start();
        const PeakMemory peak;
        const Stopwatch clock;
        session.run("dialog \"Write File to Phone\"\n"
                    "  type \"Local File:\" " + quoted(data.pcFile.string()) + "\n"
                    "  type \"Phone Path:\" \"/" + kCopiedIn + "\"\n"
                    "  ok\n"
                    "end\n"
                    "NewFile\n");
        Sample sample{clock.seconds(), memory(peak)};
        // The phone's files are host files here, so the copy can be checked directly in the
        // mounted folder.
        expectSize(data.phoneFolder / kCopiedIn, data.bytes);
        // Through the phone, so that the mount forgets it too.
        if (session.phone().fileSystem().deleteFile(u"copied-in.bin") != emulator::FsError::None)
            throw std::runtime_error("the phone cannot delete the copy it was given");
        // The copy is gone by now, so the next run mounts the folder as this one found it.
        return sample;
    };
}

// The baseline: the time is the one reported for the child process, so removing the target and
// checking its size are not part of it.
Measure cp(std::filesystem::path from, std::filesystem::path to, std::uint64_t bytes)
{
    return [from, to, bytes] {
        std::filesystem::remove(to);
        const ChildResult copied = runChildChecked({"cp", from.string(), to.string()});
        expectSize(to, bytes);
        // One of the targets lies in the phone's folder, where a leftover would be mounted by the
        // next run of the control.
        std::filesystem::remove(to);
        return Sample{copied.seconds, {}};
    };
}

} // namespace

void addCopyFigures(Bench& bench)
{
    // Shifting by 20 turns MiB into bytes: 8 becomes 8,388,608 and 256 becomes 268,435,456. The
    // names below shift back to get 8 or 256.
    const std::uint64_t bytes = (bench.small() ? 8ull : 256ull) << 20;
    const std::string name = "copy-" + std::to_string(bytes >> 20) + "MiB";
    // The size is part of the data set's name, so a small run and a full one do not share a
    // folder.
    const std::filesystem::path folder = bench.data().dataSet(name, [bytes](const std::filesystem::path& where) {
        std::filesystem::create_directories(where / "phone");
        std::filesystem::create_directories(where / "pc");
        // The copies in both directions are compared as equal work, so the arguments after the
        // path must stay the same in both calls.
        writeRandomFile(where / "phone" / kFileName, bytes, 256);
        writeRandomFile(where / "pc" / kFileName, bytes, 256);
    });
    const CopyData data{folder / "phone", folder / "pc" / kFileName, bench.data().scratch("copies"), bytes};

    // Cost::slow means three repetitions, or one in a small run.
    bench.measure("copy.to-pc.control", Cost::slow, controlToPc(bench.registry(), data));
    bench.measure("copy.to-pc.cp", Cost::slow, cp(data.phoneFolder / kFileName, data.scratch / "cp-out.bin", bytes));
    bench.measure("copy.to-phone.control", Cost::slow, controlToPhone(bench.registry(), data));
    bench.measure("copy.to-phone.cp", Cost::slow, cp(data.pcFile, data.phoneFolder / "cp-in.bin", bytes));

    const std::string size = std::to_string(bytes >> 20) + " MiB";
    // A fixed quantity for the memory rows to be compared with: a growth of 64 MiB is 0.25 of a
    // 256 MiB file.
    const Quantity file = Quantity::number(static_cast<double>(bytes), Unit::bytes);
    bench.row({"copy a " + size + " file phone -> PC", Quantity::time("copy.to-pc.control"),
               Quantity::time("copy.to-pc.cp"), "cp", Ratio::speed, ">= 0.5x", {}});
    bench.row({"copy a " + size + " file PC -> phone", Quantity::time("copy.to-phone.control"),
               Quantity::time("copy.to-phone.cp"), "cp", Ratio::speed, ">= 0.5x", {}});
    // The counter's name must be the key that memory() puts into the sample.
    bench.row({"  memory of the phone -> PC copy (peak RSS growth)",
               Quantity::counted("copy.to-pc.control", "memory", Unit::bytes), file, "the file", Ratio::share,
               "<= 64 MiB", {}});
    bench.row({"  memory of the PC -> phone copy (peak RSS growth)",
               Quantity::counted("copy.to-phone.control", "memory", Unit::bytes), file, "the file", Ratio::share,
               "<= 1.1x the file + 64 MiB", {}});
}

} // namespace bench
