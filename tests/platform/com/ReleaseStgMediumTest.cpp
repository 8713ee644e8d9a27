/*
 * Checks who frees what when a storage medium is released, both through ReleaseStgMedium and
 * through the owning UniqueStgMedium. The tests detect a release from outside: GlobalFree returns
 * null on success and the handle itself when the handle is not valid, a stream's Release returns
 * the remaining count, and Probe counts its destruction. After a release the medium must also be
 * back in its empty state, which expectEmpty checks.
 */
#include "platform/com/DataObject.h"
#include "platform/com/Implements.h"
#include "platform/com/UniqueStgMedium.h"

#include <gtest/gtest.h>

namespace {

using com::STGMEDIUM;

// Counts its own destruction.
class Probe : public com::Implements<com::IUnknown> {
public:
    explicit Probe(int& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++destroyed_; }

private:
    int& destroyed_;
};

void expectEmpty(const STGMEDIUM& medium)
{
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);
    EXPECT_EQ(medium.hGlobal, nullptr);
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
}

TEST(ReleaseStgMediumTest, FreesTheBlock)
{
    STGMEDIUM medium;
    medium.tymed = com::TYMED_HGLOBAL;
    medium.hGlobal = com::GlobalAlloc(com::GHND, 8);
    // Kept aside because the release clears the medium's own handle.
    const com::HGLOBAL block = medium.hGlobal;
    com::ReleaseStgMedium(&medium);
    EXPECT_EQ(com::GlobalFree(block), block); // no longer a valid handle
    expectEmpty(medium);
}

TEST(ReleaseStgMediumTest, ReleasesTheStream)
{
    com::IStream* stream = nullptr;
    ASSERT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, &stream), com::S_OK);
    // The second reference keeps the stream alive past the medium's release. If the medium gives
    // up exactly one, the count goes from 2 to 1, and the Release below returns 0.
    stream->AddRef();
    STGMEDIUM medium;
    medium.tymed = com::TYMED_ISTREAM;
    medium.pstm = stream;
    com::ReleaseStgMedium(&medium);
    EXPECT_EQ(stream->Release(), 0u);
    expectEmpty(medium);
}

TEST(ReleaseStgMediumTest, AnObjectForReleaseIsReleasedInsteadOfTheContents)
{
    int destroyed = 0;
    STGMEDIUM medium;
    medium.tymed = com::TYMED_HGLOBAL;
    medium.hGlobal = com::GlobalAlloc(com::GHND, 8);
    const com::HGLOBAL block = medium.hGlobal;
    // detach() gives up the pointer without releasing it, so the medium holds the only reference
    // and its release destroys the probe.
    medium.pUnkForRelease = com::make<Probe>(destroyed).detach();
    com::ReleaseStgMedium(&medium);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(com::GlobalSize(block), 8u); // still the owner's
    // Null means the block was still valid, and the test, as its owner, frees it here.
    EXPECT_EQ(com::GlobalFree(block), nullptr);
    expectEmpty(medium);
}

TEST(ReleaseStgMediumTest, NothingToRelease)
{
    com::ReleaseStgMedium(nullptr);
    STGMEDIUM medium;
    com::ReleaseStgMedium(&medium);
    medium.tymed = com::TYMED_ISTREAM; // a stream medium without a stream
    com::ReleaseStgMedium(&medium);
    expectEmpty(medium);
}

TEST(ReleaseStgMediumTest, TheOwnerReleasesWhatItHoldsAndHandsItOver)
{
    // Declared outside the scope so that the handle can be tried after the owner is destroyed.
    com::HGLOBAL kept = nullptr;
    {
        com::UniqueStgMedium medium;
        STGMEDIUM* filled = medium.put();
        filled->tymed = com::TYMED_HGLOBAL;
        filled->hGlobal = com::GlobalAlloc(com::GHND, 4);
        const com::HGLOBAL first = filled->hGlobal;
        filled = medium.put(); // refilling releases the first
        EXPECT_EQ(com::GlobalFree(first), first);
        filled->tymed = com::TYMED_HGLOBAL;
        filled->hGlobal = com::GlobalAlloc(com::GHND, 4);
        // From here the caller owns the block. The owner is left empty, so its destructor has
        // nothing to free.
        kept = medium.release().hGlobal;
        expectEmpty(medium.get());
    }
    EXPECT_EQ(com::GlobalFree(kept), nullptr);
}

} // namespace
