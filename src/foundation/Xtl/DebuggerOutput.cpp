/*
 * Delivers each written text to the captures registered at that moment; with none, the text is
 * dropped. Captures enrol on construction and leave on destruction, and one mutex covers both the
 * list and the texts they hold.
 */
#include "Xtl/DebuggerOutput.h"

#include <algorithm>
#include <mutex>

namespace Xtl {
namespace {

// The sink is shared by every thread; its lock guards only the list of captures and their texts.
struct Sink {
    std::mutex mutex;
    std::vector<DebuggerOutput::Capture*> captures;
};

Sink& sink()
{
    // Built on first use, so a static Capture, whose constructor calls this, is destroyed before
    // the sink it must leave.
    static Sink instance;
    return instance;
}

} // namespace

void DebuggerOutput::write(std::u16string_view text)
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    for (Capture* capture : s.captures)
        capture->append(text);
}

DebuggerOutput::Capture::Capture()
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

DebuggerOutput::Capture::~Capture()
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<std::u16string> DebuggerOutput::Capture::texts() const
{
    std::lock_guard lock(sink().mutex);
    return texts_;
}

void DebuggerOutput::Capture::clear()
{
    std::lock_guard lock(sink().mutex);
    texts_.clear();
}

void DebuggerOutput::Capture::append(std::u16string_view text)
{
    // Takes no lock, as write already holds the non-recursive mutex.
    texts_.emplace_back(text);
}

} // namespace Xtl
