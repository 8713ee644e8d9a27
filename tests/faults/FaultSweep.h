#pragma once

#include "SweepWorld.h"

#include "support/Snapshots.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace faults::test {

// One command family: the option mask it runs under, what the scenario sets up before the command
// (selection, the answers of its dialogs), and how the person or the host starts it.
struct Family {
    std::string name;
    com::LONG optionMask = 0x008; // writes need the lock, which the host holds
    std::function<void(SweepWorld&)> prepare = [](SweepWorld&) {};
    std::function<void(SweepWorld&)> run;
};

// Fails the phone call at `index` of the clean run, once or from that call on, with `hresult`; or, for a
// call that moves a file, breaks its transfer part way (the phone keeping the file it had).
struct FaultPlan {
    enum class Span { once, fromHereOn, partWay };
    std::size_t index = 0;
    Span span = Span::once;
    std::int32_t hresult = 0;
};

// What the sweep tried and what held.
struct SweepReport {
    std::size_t calls = 0;  // phone calls of the clean run
    int runs = 0;
    int changed = 0;        // runs whose outcome differed from the clean run's (each must have told why)
    int silent = 0;         // runs whose every failed call the control keeps to itself
    std::vector<std::string> cleanCalls; // as the call log writes them, with their results
    std::vector<std::string> problems;

    std::string summary(const std::string& family) const;
};

// Records the phone calls a clean run of the family makes, then runs it again with each call failing in
// turn, once and from there on (and each transfer breaking part way), the HRESULT cycling through E_FAIL,
// 0x8004206A, 0x800420CA and 0x800420FA. After every run: no hang; the views match the phone; nothing on the
// PC or the phone is lost or half written beyond what the command finished; no temporary file is left; the
// control is free for the next command and explores the phone again once it answers; and a run that ended
// otherwise than the clean one told the failure (its result code, or a failure text that carries none),
// but for the calls whose failures the control keeps to itself (the sync requests and polls, and the calls
// made while the shell drags, which learns of them itself), which bring up nothing. `folder` holds the PC's
// drive C:; TMPDIR must be `folder`/temp.
SweepReport sweep(const Family& family, const std::filesystem::path& folder);

} // namespace faults::test
