/*
 * Starts the kivexp binary as a child process with its three standard streams on pipes, and
 * gathers what it prints and how it ends. The environment and argument arrays are built before the
 * fork, so the child has only to attach the pipes and exec. The parent writes the whole input,
 * closes that pipe, drains both outputs together and then reaps the child.
 */
#include "KivexpRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace host::test {
namespace {

// Both ends of a pipe, closed when they go.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe()
    {
        // Close-on-exec drops the child's original descriptors, while the dup2 copies survive.
        // Without it kivexp would hold the write end of its own input and never see the end of it.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int which)
    {
        if (ends[which] >= 0)
            ::close(ends[which]);
        // The -1 keeps the destructor from closing an end twice.
        ends[which] = -1;
    }
};

} // namespace

KivexpRun runKivexp(const std::vector<std::string>& arguments, const std::string& input,
    const std::vector<std::pair<std::string, std::string>>& environment)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<std::pair<std::string, std::string>> settings{{"TZ", "UTC"}};
    settings.insert(settings.end(), environment.begin(), environment.end());
    // Each setting replaces the earlier one of that name, so a caller's TZ wins over UTC.
    for (const auto& [name, value] : settings) {
        std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(name + "="); });
        variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv{KIVEXP_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& argument : argv)
        args.push_back(argument.data());
    args.push_back(nullptr);

    Pipe in, out, err;
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("no fork");
    if (child == 0) {
        ::dup2(in.ends[0], STDIN_FILENO);
        ::dup2(out.ends[1], STDOUT_FILENO);
        ::dup2(err.ends[1], STDERR_FILENO);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    in.closeEnd(0);
    // A write end left open here would keep the reads below from ever reaching end of file.
    out.closeEnd(1);
    err.closeEnd(1);
    // The input is small: it fits the pipe, and kivexp reads it only after it is written.
    if (!input.empty() && ::write(in.ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("the input did not go");
    in.closeEnd(1);

    KivexpRun run;
    pollfd fds[2] = {{out.ends[0], POLLIN, 0}, {err.ends[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        // The limit is 60 seconds without output, not for the whole run; a killed child gives
        // status -1.
        if (::poll(fds, 2, 60'000) <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                // poll skips negative descriptors, so a finished stream is not read again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace host::test
