#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Xtl {

// Stands in for the operating system's debugger output: a process-wide sink. Nothing is kept unless a
// Capture is alive, so tests can see exactly what was sent while they ran.
class DebuggerOutput {
public:
    static void write(std::u16string_view text);

    // Records every text written while it lives (from any thread); captures may nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::u16string> texts() const;
        void clear();

    private:
        friend class DebuggerOutput;
        void append(std::u16string_view text);

        std::vector<std::u16string> texts_;
    };
};

} // namespace Xtl
