#pragma once

#include "host/CommandRunner.h"
#include "host/HostSession.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace bench {

// The control as kivexp holds it, in this process: its module loaded through the registry, embedded,
// with an emulated phone. The phone is filled before start(); then script commands (host/README.md)
// drive it as a person would.
class ControlSession {
public:
    explicit ControlSession(const std::filesystem::path& registryFile);
    ~ControlSession();
    ControlSession(const ControlSession&) = delete;
    ControlSession& operator=(const ControlSession&) = delete;

    emulator::PhoneEmulator& phone() { return session_->phone(); }

    // StartupEx, PhoneReady, PhoneLocked and Explore of the root, as kivexp does it.
    void start();
    // Runs script lines; throws std::runtime_error with the script's error, or when anything came up
    // that the lines did not answer.
    void run(std::string_view script);

private:
    std::ostringstream output_;
    std::unique_ptr<host::HostSession> session_;
    std::optional<host::CommandRunner> runner_;
    bool started_ = false;
};

} // namespace bench
