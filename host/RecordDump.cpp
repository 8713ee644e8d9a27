#include "host/Dumps.h"

#include "text/Utf8.h"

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
    std::string text = "--- " + name + "\n";
    for (const desktop::Shown& entry : shown) {
        std::string line = Lang::Platform::toUtf8(entry.describe());
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

} // namespace host
