// The emulator's sidecar file, which a host folder may hold in any state: the input is the file's text,
// read line by line as a mount reads it. A line either reads as a record or is counted as bad; a record
// written out again reads back as the same path and record, and writes out the same line.
#include "support/Check.h"
#include "support/Show.h"

#include "emulator/Sidecar.h"

#include "text/Utf8.h"

#include <algorithm>
#include <string>

namespace {

using fuzz::show;

std::string describe(const std::u16string& path, const emulator::SidecarRecord& record)
{
    const emulator::EntryMetadata& m = record.metadata;
    return show(path) + " kind " + std::to_string(static_cast<int>(record.kind)) + " attributes " +
           std::to_string(m.attributes) + " phone time " + std::to_string(m.phoneTime) + " mode " +
           std::to_string(m.mode) + " times " + std::to_string(m.accessTime) + " " + std::to_string(m.modificationTime) +
           " " + std::to_string(m.statusChangeTime);
}

void checkLine(const std::string& line)
{
    std::u16string path;
    emulator::SidecarRecord record;
    if (!emulator::Sidecar::parse(line, path, record))
        return;
    // The root is written as "/"; no other path may be.
    FUZZ_CHECK(path != u"/", "a path that writes as the root: " + show(line));

    const std::string written = emulator::Sidecar::line(path, record);
    FUZZ_CHECK(written.find('\n') == std::string::npos, "a record written over two lines: " + show(written));
    std::u16string pathAgain;
    emulator::SidecarRecord recordAgain;
    FUZZ_CHECK(emulator::Sidecar::parse(written, pathAgain, recordAgain),
               show(line) + " read as " + describe(path, record) + ", written as " + show(written) + ", which does not read");
    FUZZ_CHECK(pathAgain == path && recordAgain.kind == record.kind && recordAgain.metadata == record.metadata,
               show(line) + " read as " + describe(path, record) + ", then as " + describe(pathAgain, recordAgain));
    FUZZ_CHECK(emulator::Sidecar::line(pathAgain, recordAgain) == written, "written otherwise: " + show(written));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // As the mount reads the file: each line up to its line feed; empty lines and comments are skipped.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line[0] != '#')
            checkLine(line);
    }
    return 0;
}
