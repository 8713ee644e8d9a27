#pragma once

#include "KivexpRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host::test {

// An end-to-end test of kivexp: a folder of its own with the phone's file system (mounted with
// --phone-dir), the PC's drive C:, the temporary folder and the registry, all removed afterwards.
// Phone entries are made with fixed times and attribute words (in the mount's sidecar), so that the
// dumps read the same everywhere.
class HostTest : public ::testing::Test {
protected:
    // 24 May 2007 09:46:40 UTC: the phone entries' modification time; accessed an hour later, changed a
    // minute later.
    static constexpr std::uint32_t kEntryTime = 1'180'000'000;
    // The phone's clock while kivexp runs, for the entries it makes.
    static constexpr std::uint32_t kPhoneClock = 1'200'000'000;
    static constexpr std::uint32_t kDefaultAttributes = 0x000100FF;

    HostTest();
    ~HostTest() override;

    void phoneDirectory(const std::string& path);
    void phoneFile(const std::string& path, const std::string& bytes, std::uint32_t attributes = kDefaultAttributes);
    void phoneItem(const std::string& path, const std::string& bytes);
    // A link at `path` to the phone path `target` (from the root).
    void phoneLink(const std::string& path, const std::string& target);
    void pcFile(const std::string& relative, const std::string& bytes);

    // The bytes of a file in the phone's folder or on drive C:, or "<missing>".
    std::string phoneBytes(const std::string& path) const;
    std::string pcBytes(const std::string& relative) const;

    // Runs kivexp with the script (lines separated by newlines) on this test's phone, with drive C:
    // and TMPDIR in this test's folder, and `extra` options after the others. In its output and errors
    // this test's folder is written as <dir>, and the control's private folder in TMPDIR as <private>.
    KivexpRun run(const std::string& script, const std::vector<std::string>& extra = {});
    // The same with the options alone (no script file).
    KivexpRun runWith(const std::vector<std::string>& options, const std::string& input = {});
    // Writes the phone's entries' records into its folder, once: from the first run on, the phone keeps
    // its own. Every run does it first.
    void preparePhone();

    std::filesystem::path folder;
    std::filesystem::path phone;
    std::filesystem::path pc;
    std::filesystem::path registry;

private:
    void record(const std::string& path, int kind, std::uint32_t attributes);
    std::string normalised(std::string text) const;

    std::map<std::string, std::string> sidecar_;
    bool sidecarWritten_ = false;
};

} // namespace host::test
