#include "host/Dumps.h"

#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <algorithm>
#include <string_view>

namespace host {

std::string linesDump(const std::string& name, const std::vector<std::string>& lines)
{
    std::string text = "--- " + name + "\n";
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

std::string shownDump(const std::string& name, const std::vector<desktop::Shown>& shown)
{
    using Kind = desktop::Shown::Kind;
    std::string text = "--- " + name + "\n";
    for (const desktop::Shown& entry : shown) {
        std::string record = Lang::Platform::toUtf8(entry.describe());
        while (!record.empty() && record.back() == '\n')
            record.pop_back();
        // Menus, dialogs, sheets and a window as it appears are a line and then a line per entry or
        // control, each escaped on its own; every other record is one line, whatever its text holds.
        const bool block = entry.kind == Kind::menu || entry.kind == Kind::dialog ||
            entry.kind == Kind::propertySheet || entry.kind == Kind::windowCreated;
        if (!block) {
            text += oneLine(record) + '\n';
            continue;
        }
        for (std::size_t start = 0; start <= record.size();) {
            const std::size_t end = std::min(record.find('\n', start), record.size());
            text += oneLine(std::string_view(record).substr(start, end - start)) + '\n';
            start = end + 1;
        }
    }
    return text;
}

} // namespace host
