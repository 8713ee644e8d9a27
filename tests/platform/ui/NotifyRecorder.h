#pragma once

#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "platform/win/Window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace uitest {

// A parent window that writes every WM_NOTIFY it receives as one line, through `describe`, and answers
// with `answer` (0 by default).
class NotifyRecorder : public win::Window {
public:
    using Describe = std::function<std::string(const win::NMHDR&)>;

    explicit NotifyRecorder(Describe describe) : describe_(std::move(describe)) { create(); }

    std::vector<std::string> lines;
    // Runs while the notification is handled, before it is written down.
    std::function<void(const win::NMHDR&)> onNotify;
    std::function<win::LRESULT(const win::NMHDR&)> answer;

    std::vector<std::string> take() { return std::exchange(lines, {}); }

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message != win::WM_NOTIFY)
            return Window::windowProc(message, wParam, lParam);
        const auto& header = *reinterpret_cast<const win::NMHDR*>(lParam);
        if (onNotify)
            onNotify(header);
        lines.push_back(describe_(header));
        return answer ? answer(header) : 0;
    }

private:
    Describe describe_;
};

} // namespace uitest
