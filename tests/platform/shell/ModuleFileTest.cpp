/*
 * Looks up modules by file name and turns their handles back into PC paths, which are compared
 * with what the host itself reports. The expected executable path comes from /proc/self/exe, so
 * these tests need a Linux host and an executable named platform_tests in some mix of letter case.
 */
#include "System/Io/HostPath.h"
#include "platform/shell/ModuleFile.h"
#include "platform/shell/PcPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::u16string moduleFile(shell::HMODULE module)
{
    char16_t buffer[520] = {};
    const com::DWORD length = shell::GetModuleFileNameW(module, buffer, 520);
    // The length leaves out the terminating null, so it matches the units before the first null.
    EXPECT_EQ(length, std::u16string(buffer).size());
    return buffer;
}

TEST(ModuleFile, WithoutTheControlsModuleTheExecutableIsNamed)
{
    EXPECT_EQ(shell::GetModuleHandleW(u"KIVExpCtrl.ocx"), nullptr);
    const std::u16string executable = shell::pcPathFromHost(std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(moduleFile(nullptr), executable);

    shell::HMODULE self = shell::GetModuleHandleW(nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(moduleFile(self), executable);
    EXPECT_EQ(shell::GetModuleHandleW(u"PLATFORM_TESTS"), self); // names match in any case
}

TEST(ModuleFile, ALoadedLibraryIsFoundByItsFileName)
{
    shell::HMODULE library = shell::GetModuleHandleW(u"LIBC.so.6");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library, shell::GetModuleHandleW(nullptr));
    const std::u16string file = moduleFile(library);
    EXPECT_EQ(file.substr(0, 3), u"Z:\\");
    // The tail "\libc.so.6" is 10 units, and it shows the file's own lower case rather than the
    // "LIBC" that was asked for.
    EXPECT_EQ(file.substr(file.size() - 10), u"\\libc.so.6");
    EXPECT_TRUE(std::filesystem::exists(*System::Io::hostPath(file)));
}

TEST(ModuleFile, ALongNameIsCutToTheBufferAndAnUnknownModuleHasNone)
{
    const std::u16string whole = moduleFile(nullptr);
    char16_t buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    // With room for 5 units, 4 units of the name and the null are stored, yet the answer is 5. An
    // answer equal to the buffer's size is therefore the sign of a cut name.
    EXPECT_EQ(shell::GetModuleFileNameW(nullptr, buffer, 5), 5u);
    EXPECT_EQ(std::u16string(buffer), whole.substr(0, 4));
    EXPECT_EQ(shell::GetModuleFileNameW(nullptr, buffer, 0), 0u);

    int notAModule = 0;
    // The address of a local variable is a handle that is not null and that no loaded module has.
    EXPECT_EQ(shell::GetModuleFileNameW(reinterpret_cast<shell::HMODULE>(&notAModule), buffer, 6), 0u);
}

} // namespace
