/*
 * Runs a child program with pipes on its stdin and stdout, for use beside an event loop.
 * takeLine() does not wait for output: it gathers partial reads in pending_ until a line is whole.
 * wait() does block, and sets pid_ to -1 once the child is reaped, so the destructor does not
 * signal it again.
 */
#include "PeerProgram.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace guitest {

PeerProgram::PeerProgram(const std::vector<std::string>& arguments)
{
    int in[2];
    int out[2];
    // Close-on-exec removes the original ends from the child, while the dup2 copies on 0 and 1
    // stay open. Otherwise the child would hold the write end of its own stdin and never see it
    // close.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for the peer");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
    ::fcntl(fromPeer_, F_SETFL, O_NONBLOCK);
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("the peer did not start: " + arguments[0]);
    }
}

PeerProgram::~PeerProgram()
{
    if (toPeer_ >= 0)
        ::close(toPeer_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        (void)wait();
    }
    ::close(fromPeer_);
}

bool PeerProgram::takeLine(std::string& line)
{
    char buffer[512];
    for (;;) {
        const ssize_t read = ::read(fromPeer_, buffer, sizeof buffer);
        // Nothing to read yet and end of file both stop here; lines already gathered are still
        // handed out.
        if (read <= 0)
            break;
        pending_.append(buffer, static_cast<std::size_t>(read));
    }
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos)
        return false;
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return true;
}

void PeerProgram::go()
{
    if (toPeer_ >= 0)
        (void)!::write(toPeer_, "go\n", 3);
}

int PeerProgram::wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace guitest
