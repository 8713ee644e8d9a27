#include "bench/support/ChildProcess.h"

#include "bench/support/Stopwatch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const noexcept { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() noexcept { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// The peak resident memory of the program running as `pid` (its VmHWM), or -1 when it cannot be read.
long highWaterKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Reads the child's output until it ends; the time of the first line with the mark. `atMark` runs when the
// mark has come, while the child is still alive (it has more of the mark's line to write).
double readUntilEnd(int fd, const std::string& mark, const Stopwatch& clock, const std::function<void()>& atMark)
{
    double markSeconds = -1;
    std::string pending;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return markSeconds;
        if (markSeconds >= 0)
            continue;
        pending.append(buffer, static_cast<std::size_t>(got));
        if (pending.find(mark) != std::string::npos) {
            markSeconds = clock.seconds();
            atMark();
        } else if (pending.size() > mark.size()) {
            pending.erase(0, pending.size() - mark.size());
        }
    }
}

} // namespace

ChildResult runChild(const std::vector<std::string>& arguments, const std::optional<std::filesystem::path>& output,
                     const std::string& mark)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (!mark.empty()) {
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe: " + std::string(std::strerror(errno)));
        ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
    } else {
        const std::string target = output ? output->string() : "/dev/null";
        ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);

    ChildResult result;
    const Stopwatch clock;
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
    if (failed != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
    writeEnd.reset();
    // The exit's maximum resident size would be at least the spawning process's own: the child started in
    // this process's memory, and the kernel keeps that memory's high-water mark across exec. With a mark,
    // the peak is read from the new program itself while it runs.
    long peakAtMark = -1;
    if (!mark.empty())
        result.markSeconds = readUntilEnd(readEnd.get(), mark, clock, [&] { peakAtMark = highWaterKilobytes(pid); });

    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for " + arguments[0] + ": " + std::strerror(errno));
    }
    result.seconds = clock.seconds();
    result.peakKilobytes = peakAtMark >= 0 ? peakAtMark : usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

ChildResult runChildChecked(const std::vector<std::string>& arguments,
                            const std::optional<std::filesystem::path>& output, const std::string& mark)
{
    ChildResult result = runChild(arguments, output, mark);
    if (result.status != 0)
        throw std::runtime_error(arguments[0] + " ended with status " + std::to_string(result.status));
    return result;
}

} // namespace bench
