/*
 * Checks how ui::COleDataObject reads from a com::IDataObject: which formats and media it reports,
 * who owns the block it returns, and how many references it keeps. The first test reads from a
 * data source; the others attach a scripted object, whose GetData runs a lambda where a test needs
 * an answer with a separate owner or an unexpected medium. Blocks are written and read back
 * through two helpers that hold a lock only while they run.
 */
#include "platform/ui/OleDataObject.h"

#include "platform/com/Implements.h"
#include "platform/com/LockedBlock.h"
#include "platform/ui/OleDataSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using com::FORMATETC;
using com::STGMEDIUM;

constexpr com::CLIPFORMAT blockFormat = 0xC201;
constexpr com::CLIPFORMAT streamFormat = 0xC202;

// The caller owns the returned block. A movable block has to be locked to get an address for its
// bytes, and the lock ends when the function returns.
com::HGLOBAL blockWith(const std::string& bytes)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, bytes.size());
    const com::LockedBlock locked(block);
    std::memcpy(locked.bytes(), bytes.data(), bytes.size());
    return block;
}

// A handle that cannot be locked reads as "<invalid>", so a failed call shows as a text mismatch
// instead of a crash.
std::string bytesOf(com::HGLOBAL block)
{
    const com::LockedBlock locked(block);
    return locked.bytes() ? std::string(reinterpret_cast<const char*>(locked.bytes()), locked.size()) : "<invalid>";
}

// Data whose answers a test writes.
class ScriptedData : public com::Implements<com::IDataObject> {
public:
    // Must be set before GetData is called, because calling an empty std::function throws.
    std::function<com::HRESULT(const FORMATETC&, STGMEDIUM&)> answer;

    com::HRESULT GetData(const FORMATETC* request, STGMEDIUM* medium) override { return answer(*request, *medium); }
    com::HRESULT QueryGetData(const FORMATETC*) override { return com::S_OK; }
};

// Owns a block handed out for reading, as a source that keeps its data would, and counts its destruction.
class BlockOwner : public com::Implements<com::IUnknown> {
public:
    // The counter is held by reference, so it must outlive this object.
    BlockOwner(com::HGLOBAL block, int& destroyed) : block_(block), destroyed_(destroyed) {}
    ~BlockOwner() override
    {
        com::GlobalFree(block_);
        ++destroyed_;
    }

private:
    com::HGLOBAL block_;
    int& destroyed_;
};

class Source : public ui::COleDataSource {
public:
    bool OnRenderData(const FORMATETC*, STGMEDIUM* medium) override
    {
        medium->tymed = com::TYMED_ISTREAM;
        // The null handle makes the stream allocate its own memory, and the 1 makes it free that
        // memory on its last release.
        return com::CreateStreamOnHGlobal(nullptr, 1, &medium->pstm) == com::S_OK;
    }
};

TEST(OleDataObjectTest, WhatIsAvailableAndInWhichMedium)
{
    Source source;
    source.CacheGlobalData(blockFormat, blockWith("block"));
    const FORMATETC inAStream{streamFormat, nullptr, com::DVASPECT_CONTENT, -1, com::TYMED_ISTREAM};
    source.DelayRenderData(streamFormat, &inAStream);

    ui::COleDataObject data(source.GetDataObject().get());
    EXPECT_TRUE(data.IsDataAvailable(blockFormat));
    EXPECT_FALSE(data.IsDataAvailable(blockFormat, com::TYMED_ISTREAM));
    EXPECT_FALSE(data.IsDataAvailable(streamFormat));
    EXPECT_TRUE(data.IsDataAvailable(streamFormat, com::TYMED_ISTREAM | com::TYMED_HGLOBAL));
    EXPECT_FALSE(data.IsDataAvailable(0xC2FF));

    const com::HGLOBAL block = data.GetGlobalData(blockFormat);
    EXPECT_EQ(bytesOf(block), "block");
    EXPECT_EQ(com::GlobalFree(block), nullptr); // the caller's to free
    EXPECT_EQ(data.GetGlobalData(streamFormat), nullptr);

    data.Release();
    EXPECT_EQ(data.data(), nullptr);
    EXPECT_FALSE(data.IsDataAvailable(blockFormat));
    EXPECT_EQ(data.GetGlobalData(blockFormat), nullptr);
}

TEST(OleDataObjectTest, HoldsOneReferenceWhileAttached)
{
    const com::ComPtr<ScriptedData> scripted = com::make<ScriptedData>();
    {
        ui::COleDataObject data;
        data.Attach(scripted.get());
        EXPECT_EQ(data.data(), scripted.get());
        // AddRef returns the new count: one for scripted, one for data and one for this probe,
        // which the next line gives back.
        EXPECT_EQ(scripted->AddRef(), 3u);
        scripted->Release();
        data.Attach(scripted.get()); // again: still one reference of its own
        EXPECT_EQ(scripted->AddRef(), 3u);
        scripted->Release();
    }
    EXPECT_EQ(scripted->AddRef(), 2u);
    scripted->Release();
}

TEST(OleDataObjectTest, ABlockThatStaysItsOwnersIsCopied)
{
    int destroyed = 0;
    com::HGLOBAL owned = nullptr;
    const com::ComPtr<ScriptedData> scripted = com::make<ScriptedData>();
    scripted->answer = [&](const FORMATETC&, STGMEDIUM& medium) {
        owned = blockWith("owned");
        medium.tymed = com::TYMED_HGLOBAL;
        medium.hGlobal = owned;
        // detach passes the owner's single reference to the medium. Releasing the medium then
        // destroys the owner, which frees the block.
        medium.pUnkForRelease = com::make<BlockOwner>(owned, destroyed).detach();
        return com::S_OK;
    };
    const ui::COleDataObject data(scripted.get());
    const com::HGLOBAL copy = data.GetGlobalData(blockFormat);
    // Only the handles are compared. The owner has already freed its block by now, so its bytes
    // must not be read.
    EXPECT_NE(copy, owned);
    EXPECT_EQ(bytesOf(copy), "owned");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(com::GlobalFree(copy), nullptr);
}

TEST(OleDataObjectTest, AnAnswerInAnotherMediumIsReleasedAndRefused)
{
    const com::ComPtr<ScriptedData> scripted = com::make<ScriptedData>();
    com::IStream* stream = nullptr;
    scripted->answer = [&](const FORMATETC&, STGMEDIUM& medium) {
        EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, &stream), com::S_OK);
        // This second reference belongs to the test and keeps the stream alive after the medium's
        // reference is dropped.
        stream->AddRef();
        medium.tymed = com::TYMED_ISTREAM;
        medium.pstm = stream;
        return com::S_OK;
    };
    const ui::COleDataObject data(scripted.get());
    EXPECT_EQ(data.GetGlobalData(blockFormat), nullptr);
    ASSERT_NE(stream, nullptr);
    // A count of 0 means the test held the last reference, so the refused medium was released; 1
    // would mean it leaked.
    EXPECT_EQ(stream->Release(), 0u);
}

} // namespace
