#pragma once

namespace host {

class HostSession;
class Terminal;

// The prompt: the script language a command at a time, "help" for the commands and "quit" to leave.
// After each command the tree as shown and the list are shown; a command that fails shows its error,
// forgets the answers it left, and the prompt goes on. Ends at "quit" or at the end of the input.
class InteractiveSession {
public:
    InteractiveSession(HostSession& session, Terminal& terminal) : session_(session), terminal_(terminal) {}

    // The exit status: 0.
    int run();

private:
    void showViews();

    HostSession& session_;
    Terminal& terminal_;
};

} // namespace host
