#include "TreeFixture.h"

#include "phone/PhoneDeviceCalls.h"

#include <string>
#include <vector>

namespace views::test {
namespace {

// Two phones with the same names but sizes of their own (1 and 2), so that a record shows whose answer
// it took; the host starts with the first.
struct TwoPhones {
    explicit TwoPhones(bool withSubdirectory)
    {
        for (emulator::PhoneFileSystemModel* model : {&host.phone.fileSystem(), &other.fileSystem()}) {
            const std::size_t size = model == &other.fileSystem() ? 2 : 1;
            if (withSubdirectory) {
                EXPECT_EQ(model->makeDirectory(u"d"), emulator::FsError::None);
            }
            for (const char16_t* name : {u"a.txt", u"b.txt"}) {
                EXPECT_EQ(model->writeFile(name, false, 0x000100FF, std::vector<std::uint8_t>(size, 0)),
                    emulator::FsError::None);
            }
        }
        com::ComPtr<phone::IPhoneDevice> device;
        EXPECT_EQ(other.phoneObject().as<phone::IPhoneDevice>(device), com::S_OK);
        otherFileSystem = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem>();
        otherExtended = phone::getFileSystemObject(device.get(), 14).as<phone::IPhoneFileSystem2>();
        host.phone.callLog().clear();
        other.callLog().clear();
    }

    TreeHost host;
    emulator::PhoneEmulator other;
    com::ComPtr<phone::IPhoneFileSystem> otherFileSystem;
    com::ComPtr<phone::IPhoneFileSystem2> otherExtended;
};

// The walk's calls that `phone` answered.
std::vector<std::string> walkCalls(emulator::PhoneEmulator& phone)
{
    std::vector<std::string> calls;
    for (const std::string& call : phone.callLog().calls()) {
        if (call.rfind("fs14.", 0) == 0 || call.rfind("enum.", 0) == 0)
            calls.push_back(call);
    }
    return calls;
}

// The walk keeps its references to the phone's file system from entry to entry; a host call dispatched
// between two entries may make another one the current one, and every call after it goes to that one
// (a listing already open is read to its end).
TEST(WalkFileSystemTest, CallsAfterTheCurrentFileSystemChangesGoToTheNewOne)
{
    struct Case {
        const char* name;
        bool withSubdirectory;
        std::vector<std::string> first;   // the calls the phone of the start answered
        std::vector<std::string> second;  // those of the phone that became the current one
        std::vector<std::uint32_t> sizes; // of the root's entries, in their order (0 for the directory)
    };
    const Case cases[] = {
        {"the change comes after the first file is listed", false,
         {"fs14.EnumDirectories(\"\")", "enum.Next(1)", "fs14.EnumFiles(\"\")", "enum.Next(1)", "enum.Next(1)",
          "enum.Next(1)"},
         {"fs14.GetFileInfo(\"a.txt\")", "fs14.IsExtendedFileSystem()", "fs14.GetExtendedFileInfo(\"a.txt\")",
          "fs14.GetFileInfo(\"b.txt\")", "fs14.IsExtendedFileSystem()", "fs14.GetExtendedFileInfo(\"b.txt\")",
          "fs14.IsExtendedFileSystem()", "fs14.EnumLinks(\"\")", "enum.Next(1)"},
         {2, 2}},
        {"the change comes while the subdirectories are listed", true,
         {"fs14.EnumDirectories(\"\")", "enum.Next(1)", "enum.Next(1)"},
         {"fs14.EnumDirectories(\"d\")", "enum.Next(1)", "fs14.EnumFiles(\"d\")", "enum.Next(1)",
          "fs14.IsExtendedFileSystem()", "fs14.EnumLinks(\"d\")", "enum.Next(1)", "fs14.EnumFiles(\"\")",
          "enum.Next(1)", "fs14.GetFileInfo(\"a.txt\")", "fs14.IsExtendedFileSystem()",
          "fs14.GetExtendedFileInfo(\"a.txt\")", "enum.Next(1)", "fs14.GetFileInfo(\"b.txt\")",
          "fs14.IsExtendedFileSystem()", "fs14.GetExtendedFileInfo(\"b.txt\")", "enum.Next(1)",
          "fs14.IsExtendedFileSystem()", "fs14.EnumLinks(\"\")", "enum.Next(1)"},
         {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoPhones phones(c.withSubdirectory);
        TreeHost& host = phones.host;
        host.whenDispatched([&] { host.useFileSystem(phones.otherFileSystem, phones.otherExtended); });
        const ui::HTREEITEM root = host.tree().InsertItem(u"/", images::kDirectory, images::kOpenDirectory);
        ASSERT_TRUE(host.tree().fillDirectory(u"", root));
        EXPECT_EQ(walkCalls(host.phone), c.first);
        EXPECT_EQ(walkCalls(phones.other), c.second);
        std::vector<std::uint32_t> sizes;
        for (const auto& entry : host.records().find(u"")->entries())
            sizes.push_back(entry->type == kDirectory ? 0 : entry->size);
        EXPECT_EQ(sizes, c.sizes);
    }
}

} // namespace
} // namespace views::test
