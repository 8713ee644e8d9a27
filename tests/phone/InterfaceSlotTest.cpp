/*
 * Pins the virtual table positions of the phone interfaces' methods and checks that the interface
 * ids differ. A COM caller reaches a method by its slot and not by its name, so a method added,
 * removed or moved in a declaration would send calls to the wrong one while everything still
 * compiled. slotOf reads the slot out of a pointer to member, so no object is needed.
 */
#include "phone/IPhoneDevice.h"
#include "phone/IPhoneDiagChannel.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/IPhoneFileSystem3.h"
#include "phone/IPhoneFileUtility.h"
#include "phone/IPhoneNameEnum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// The Itanium C++ ABI, which g++ follows, stores a pointer to a virtual member function as one plus the
// byte offset of its entry in the virtual table; IUnknown's three methods take entries 0 to 2, exactly
// the COM slots.
template <class Method>
std::size_t slotOf(Method method)
{
    // One word for the function and one for the adjustment of this; a compiler with another layout
    // stops here instead of yielding wrong slots.
    static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t raw[2];
    // No cast leads from a pointer to member to an integer, so the bytes are copied.
    std::memcpy(raw, &method, sizeof raw);
    // With 8-byte pointers, slot 5 is stored as 1 + 5 * 8 = 41, and (41 - 1) / 8 gives 5 again.
    // This holds for virtual methods alone.
    return (raw[0] - 1) / sizeof(void*);
}

using namespace phone;

TEST(PhoneInterfaceSlots, DeviceMethodsSitAtTheirSlots)
{
    EXPECT_EQ(slotOf(&IPhoneDevice::QueryInterface), 0u);
    EXPECT_EQ(slotOf(&IPhoneDevice::GetFileSystemObject), 5u);
    EXPECT_EQ(slotOf(&IPhoneDevice::ReadStartupValueA), 7u);
    EXPECT_EQ(slotOf(&IPhoneDevice::SendPhoneCommand), 15u);
    EXPECT_EQ(slotOf(&IPhoneDevice::ReadStartupValueB), 22u);
}

TEST(PhoneInterfaceSlots, FileSystemMethodsSitAtTheirSlots)
{
    EXPECT_EQ(slotOf(&IPhoneFileSystem::MakeDirectory), 3u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::RemoveDirectory), 4u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::DeleteFile), 5u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::EnumDirectories), 7u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::EnumFiles), 8u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::GetFileInfo), 9u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::SetFileInfo), 10u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::WriteFile), 12u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::ReadFile), 13u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::IsDirectoryEmpty), 14u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::Probe), 15u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem::GetAvailable), 16u);
}

// The derived interface's own methods come after the inherited ones, so a method added to the base
// would shift all of these.
TEST(PhoneInterfaceSlots, ExtendedFileSystemContinuesAfterTheBaseSlots)
{
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::CreateLink), 18u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::DeleteLink), 19u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::EnumLinks), 20u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::GetExtendedFileInfo), 21u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::SetProgress), 23u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::GetProgress), 24u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem2::IsExtendedFileSystem), 25u);
}

TEST(PhoneInterfaceSlots, ThirdFileSystemInterfaceKeepsProbeWhereTheFirstHasIt)
{
    EXPECT_EQ(slotOf(&IPhoneFileSystem3::Probe), 15u);
    EXPECT_EQ(slotOf(&IPhoneFileSystem3::PrepareProbe), 33u);
}

TEST(PhoneInterfaceSlots, UtilityEnumeratorAndDiagnosticMethodsSitAtTheirSlots)
{
    EXPECT_EQ(slotOf(&IPhoneFileUtility::OpenFileStream), 6u);
    EXPECT_EQ(slotOf(&IPhoneFileUtility::GetLinkTarget), 12u);
    EXPECT_EQ(slotOf(&IPhoneFileUtility::DeleteTree), 16u);
    EXPECT_EQ(slotOf(&IPhoneFileUtility::PutItemFile), 20u);
    EXPECT_EQ(slotOf(&IPhoneFileUtility::GetItemFile), 21u);
    EXPECT_EQ(slotOf(&IPhoneNameEnum::Next), 3u);
    EXPECT_EQ(slotOf(&IPhoneDiagChannel::SendRequest), 6u);
}

TEST(PhoneInterfaceIds, AreDistinct)
{
    const com::IID ids[] = {IPhoneDevice::iid,      IPhoneFileSystem::iid,  IPhoneFileSystem2::iid,
                            IPhoneFileSystem3::iid, IPhoneFileUtility::iid, IPhoneNameEnum::iid,
                            IPhoneDiagChannel::iid, com::IUnknown::iid};
    // Starting j after i compares each pair once and no id with itself: 28 pairs for the eight
    // ids. QueryInterface chooses by id, so two equal ones could not be told apart.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        for (std::size_t j = i + 1; j < std::size(ids); ++j)
            EXPECT_FALSE(ids[i] == ids[j]) << i << " and " << j;
}

} // namespace
