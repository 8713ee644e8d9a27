#pragma once

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace wintest {

// One message as a window procedure received it.
struct Received {
    win::HWND hwnd = nullptr;
    win::UINT message = 0;
    win::WPARAM wParam = 0;
    win::LPARAM lParam = 0;

    friend bool operator==(const Received&, const Received&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Received& r)
    {
        return out << "{hwnd " << r.hwnd << ", message 0x" << std::hex << r.message << std::dec << ", wParam "
                   << r.wParam << ", lParam " << r.lParam << "}";
    }
};

// Messages of several windows, in the order they arrived.
using MessageLog = std::vector<Received>;

// A window that logs every message and may answer some itself; everything else goes to the default.
class RecordingWindow : public win::Window {
public:
    explicit RecordingWindow(MessageLog& log) : log_(log) {}
    ~RecordingWindow() override = default;

    // Answers a message instead of the default handling when it returns a value.
    std::function<std::optional<win::LRESULT>(win::UINT, win::WPARAM, win::LPARAM)> handler;
    // The thread that ran the procedure last.
    win::DWORD lastThread = 0;

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        log_.push_back({hwnd(), message, wParam, lParam});
        lastThread = win::GetCurrentThreadId();
        if (handler) {
            if (auto result = handler(message, wParam, lParam))
                return *result;
        }
        return Window::windowProc(message, wParam, lParam);
    }

private:
    MessageLog& log_;
};

// Throws away whatever the calling thread's queue holds, WM_QUIT included: every test of this thread
// shares its queue, so each starts and ends with it empty.
inline void discardPending()
{
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
    }
}

// Two recording windows on the test's thread, made with its queue empty and left with it empty.
class TwoWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        discardPending();
        ASSERT_NE(first_.create(), nullptr);
        ASSERT_NE(second_.create(), nullptr);
        log_.clear();
    }
    void TearDown() override { discardPending(); }

    MessageLog log_;
    RecordingWindow first_{log_};
    RecordingWindow second_{log_};
};

} // namespace wintest
