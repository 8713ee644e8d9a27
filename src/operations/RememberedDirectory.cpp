#include "operations/RememberedDirectory.h"

#include "operations/ConfinedName.h"
#include "phone/OptionMask.h"
#include "phone/PhonePaths.h"
#include "platform/shell/ModuleFile.h"
#include "platform/shell/SplitPath.h"

#include <algorithm>

namespace operations {
namespace {

// The buffer the module's file name is read into.
constexpr com::DWORD kModuleNameUnits = 520;

// The folder of the control's module file, or of the host's executable while the control is not a
// module of its own; empty when the name cannot be had whole.
std::u16string moduleDirectory()
{
    char16_t buffer[kModuleNameUnits] = {};
    const com::DWORD length =
        shell::GetModuleFileNameW(shell::GetModuleHandleW(u"KIVExpCtrl.ocx"), buffer, kModuleNameUnits);
    if (length == 0 || length >= kModuleNameUnits) // a name cut short names the wrong folder
        return {};
    const shell::SplitPath parts = shell::_wsplitpath(std::u16string_view(buffer, length));
    return parts.drive + parts.dir;
}

// The directory part of a destination, as the phone path's parent is taken ("\" counts as "/" only with
// kBackslashSeparates; spaces and "/" at the ends do not count), except that the root it starts from is
// kept: "/home/u/x" leaves "/home/u" and "//server/share/x" leaves "//server/share", where the phone path's
// parent would lose the root and so name a folder of the host's working directory.
std::u16string directoryOf(const std::u16string& destination, com::LONG optionMask)
{
    std::u16string text = destination;
    if (optionMask & phone::options::kBackslashSeparates)
        std::replace(text.begin(), text.end(), u'\\', u'/');
    text = phone::trimmed(text, u" ");
    const std::size_t rootLength = std::min(text.find_first_not_of(u'/'), text.size());
    return text.substr(0, rootLength) + phone::parentOfPhonePath(std::u16string_view(text).substr(rootLength), optionMask);
}

} // namespace

RememberedDirectory& RememberedDirectory::module()
{
    static RememberedDirectory directory;
    return directory;
}

std::u16string RememberedDirectory::defaultDestination(const std::u16string& name)
{
    if (!initialised_) {
        directory_ = moduleDirectory();
        initialised_ = true;
    }
    const std::u16string file = confinedName(name);
    if (directory_.empty())
        return file;
    std::u16string directory = directory_;
    std::replace(directory.begin(), directory.end(), u'/', u'\\');
    const std::size_t end = directory.find_last_not_of(u" \\");
    directory.erase(end == std::u16string::npos ? 0 : end + 1);
    return directory + u"\\" + file;
}

void RememberedDirectory::remember(const std::u16string& destination, com::LONG optionMask)
{
    directory_ = directoryOf(destination, optionMask);
}

void RememberedDirectory::forget()
{
    directory_.clear();
    initialised_ = false;
}

} // namespace operations
