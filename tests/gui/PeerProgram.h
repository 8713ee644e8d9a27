#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace guitest {

// The other application of a drag-and-drop test (peer/XdndPeer.cpp), running while the window's loop
// runs: its lines on stdout are read as they come, and it is told "go" on stdin. It is ended and waited
// for when this goes.
class PeerProgram {
public:
    explicit PeerProgram(const std::vector<std::string>& arguments);
    ~PeerProgram();
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // A whole line that has come since the last one taken, without its end; false when none has yet.
    bool takeLine(std::string& line);
    void go();
    // Waits for the program's end: its exit status, or -1.
    int wait();

private:
    pid_t pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    std::string pending_;
};

} // namespace guitest
