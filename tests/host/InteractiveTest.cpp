/*
 * Holds a conversation with kivexp over a pseudo-terminal: the test types a line, waits for the
 * next prompt or question and looks for the expected text in what came before it. Terminal owns
 * the child process and the terminal's descriptor, and keeps output that was read but not yet
 * asked for. Every typed line has to be followed by a read up to its own prompt, or later reads
 * fall one step behind.
 */
#include "HostFixture.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace host::test {
namespace {

// kivexp at a terminal: its standard input, output and error are a pseudo-terminal that the test
// types into and reads, as a person's terminal would.
class Terminal {
public:
    explicit Terminal(std::vector<std::string> arguments)
    {
        // The program's name goes in before the pointers are taken, as argv points into these
        // strings and a later insertion could move them.
        arguments.insert(arguments.begin(), KIVEXP_BINARY);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        child_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
        // Only the child gets here. If the program cannot be started, _exit leaves without running
        // the test program's own cleanup.
        if (child_ == 0) {
            ::setenv("TZ", "UTC", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Terminal()
    {
        // A child still running is killed and reaped. After exitStatus() its id may belong to
        // another process, so it must not be signalled.
        if (child_ > 0 && !exited_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (terminal_ >= 0)
            ::close(terminal_);
    }

    // Everything shown up to and including `text`, or all that came within the time allowed.
    std::string readUntil(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The limit covers the whole wait, and polling in slices of 200 ms lets the loop notice it
        // even when nothing arrives.
        while (seen_.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{terminal_, POLLIN, 0};
            if (::poll(&fd, 1, 200) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(terminal_, buffer, sizeof buffer);
            // Reading fails or ends once the child has closed its side, so waiting longer would
            // bring nothing.
            if (got <= 0)
                break;
            seen_.append(buffer, static_cast<std::size_t>(got));
        }
        // What follows the match stays for the next call: with "abc> def" and "> " wanted, "abc> "
        // is returned and "def" is kept.
        const std::size_t end = seen_.find(text);
        const std::size_t cut = end == std::string::npos ? seen_.size() : end + text.size();
        std::string shown = seen_.substr(0, cut);
        seen_.erase(0, cut);
        return shown;
    }

    void type(const std::string& line) { (void)!::write(terminal_, (line + "\n").data(), line.size() + 1); }

    // Waits without a time limit, so the program must have been told to leave first. A child ended
    // by a signal gives -1.
    int exitStatus()
    {
        int status = 0;
        ::waitpid(child_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int terminal_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    std::string seen_;
};

// The terminal writes line ends as "\r\n"; the checks read "\n".
std::string lines(std::string text)
{
    // Erasing the "\r" moves the "\n" to the same position, where the search goes on; a "\r" on
    // its own stays.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class InteractiveTest : public HostTest {
protected:
    void SetUp() override
    {
        phoneDirectory("nv");
        phoneFile("nv/data.bin", "phone bytes");
    }
};

TEST_F(InteractiveTest, APersonAtTheTerminalSeesTheViewsAfterEachCommandAndAnswersWhatComesUp)
{
    // Terminal does not go through runWith(), so the records have to be written here.
    preparePhone();
    Terminal terminal({"--registry", registry.string(), "--phone-dir", phone.string()});
    std::string shown = lines(terminal.readUntil("kivexp> "));
    EXPECT_NE(shown.find("Type help for the commands, quit to leave.\n--- tree (as shown)\n* /\n    nv\n--- list: 1 row, details\n"),
        std::string::npos) << shown;

    terminal.type("select-dir nv");
    shown = lines(terminal.readUntil("kivexp> "));
    EXPECT_NE(shown.find("--- tree (as shown)\n  /\n*   nv\n--- list: 1 row, details\n"), std::string::npos) << shown;

    // The message box is asked of the person, and the answer No keeps the file.
    terminal.type("select data.bin");
    // The text is not needed, but this prompt has to be consumed before the next command.
    terminal.readUntil("kivexp> ");
    terminal.type("Delete");
    // The command is not finished until the box is answered, so the wait is for the question and
    // not for the prompt.
    shown = lines(terminal.readUntil("Yes/No? "));
    EXPECT_NE(shown.find("message box \"HARL KIV Explorer\": Are you sure you want to delete the file data.bin?\n"),
        std::string::npos) << shown;
    terminal.type("n");
    shown = lines(terminal.readUntil("kivexp> "));
    // The call returns TRUE even though the answer was No; the row still in the list is what shows
    // that the file was kept.
    EXPECT_NE(shown.find("Delete -> TRUE\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  data.bin  11 bytes"), std::string::npos) << shown;

    // A dialog's fields one by one, then OK.
    terminal.type("NewDir");
    // The brackets show the field's present text, here the selected directory's path.
    shown = lines(terminal.readUntil("(57 chars max) [/nv/]: "));
    EXPECT_NE(shown.find("dialog 134 \"Create Directory\"\n"), std::string::npos) << shown;
    terminal.type("/nv/made");
    terminal.readUntil("OK or Cancel? [OK]: ");
    // An empty line takes the answer in brackets, OK.
    terminal.type("");
    shown = lines(terminal.readUntil("kivexp> "));
    EXPECT_NE(shown.find("NewDir -> TRUE\n--- tree (as shown)\n  /\n    nv\n*     made\n"), std::string::npos) << shown;

    terminal.type("help");
    EXPECT_NE(terminal.readUntil("kivexp> ").find("select-dir PATH"), std::string::npos);
    terminal.type("frobnicate");
    EXPECT_NE(lines(terminal.readUntil("kivexp> ")).find("error: unknown command \"frobnicate\""), std::string::npos);
    terminal.type("quit");
    EXPECT_EQ(terminal.exitStatus(), 0);
    // Looked up on disk after the program has ended, so the directory is there beyond the views.
    EXPECT_TRUE(std::filesystem::is_directory(phone / "nv/made"));
}

} // namespace
} // namespace host::test
