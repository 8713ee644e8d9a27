/*
 * Runs a program directly, without a shell, and waits for it to end. The child reads its standard
 * input from /dev/null; when output is captured, its standard output goes into a pipe that is read
 * to the end before the child is waited for, so a full pipe cannot stall both sides. No result
 * means that the arguments were empty, the pipe could not be made or the program did not run.
 */
#include "gui/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace gui {
namespace {

// Both ends of a pipe, closed when they go.
class Pipe {
public:
    Pipe()
    {
        // With O_CLOEXEC the child loses both original ends on exec and keeps just the copy that
        // dup2 puts on its standard output.
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool valid() const { return ends_[0] >= 0; }
    int read() const { return ends_[0]; }
    int write() const { return ends_[1]; }
    void closeWrite()
    {
        if (ends_[1] >= 0)
            ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    void closeRead()
    {
        if (ends_[0] >= 0)
            ::close(ends_[0]);
        ends_[0] = -1;
    }
    int ends_[2];
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv, Output output)
{
    if (argv.empty())
        return std::nullopt;
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);

    Pipe pipe;
    SpawnActions actions;
    (void)::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output == Output::capture) {
        if (!pipe.valid())
            return std::nullopt;
        (void)::posix_spawn_file_actions_adddup2(actions.get(), pipe.write(), STDOUT_FILENO);
    }
    pid_t child = 0;
    if (::posix_spawnp(&child, arguments[0], actions.get(), nullptr, arguments.data(), environ) != 0)
        return std::nullopt;

    ProgramResult result;
    if (output == Output::capture) {
        // While the parent holds a write end, read never reports the end of the output, and the
        // loop below would wait forever.
        pipe.closeWrite();
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(pipe.read(), buffer, sizeof buffer);
            if (got > 0)
                result.output.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
    }
    int status = 0;
    // Reaps the child, so that no zombie is left; a wait interrupted by a signal is repeated.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return result;
    }
    // A child ended by a signal has no exit status, so the result keeps its initial one.
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    // posix_spawnp reports a program it could not execute as exit status 127 of the child.
    if (result.exitStatus == 127)
        return std::nullopt;
    return result;
}

} // namespace gui
