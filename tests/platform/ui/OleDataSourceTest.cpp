/*
 * Exercises ui::COleDataSource through the com::IDataObject it hands out. A format is offered
 * either as a cached block, which is answered with a copy, or as a delayed format, which is
 * rendered when a receiver asks for it. The fixture offers one of the first kind and two of the
 * second, and its source logs each request that reaches rendering, so a test can tell which path
 * gave the answer. The last two tests do without the fixture: one lets the data object outlive its
 * source, the other runs drags through a scripted desktop.
 */
#include "platform/ui/OleDataSource.h"

#include "platform/com/LockedBlock.h"
#include "platform/com/UniqueStgMedium.h"
#include "platform/desktop/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using com::FORMATETC;
using com::HRESULT;
using com::STGMEDIUM;

constexpr com::CLIPFORMAT cachedFormat = 0xC101;
constexpr com::CLIPFORMAT perFileFormat = 0xC102;
constexpr com::CLIPFORMAT delayedFormat = 0xC103;
constexpr com::CLIPFORMAT unknownFormat = 0xC1FF;
constexpr com::DWORD DVASPECT_ICON = 4;

// The block belongs to whoever receives it. CacheGlobalData takes it over and frees it when the
// offer is replaced or the source is destroyed, so a test must not free a block it has cached.
com::HGLOBAL blockWith(const std::string& bytes)
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, bytes.size());
    const com::LockedBlock locked(block);
    std::memcpy(locked.bytes(), bytes.data(), bytes.size());
    return block;
}

std::string bytesOf(com::HGLOBAL block)
{
    const com::LockedBlock locked(block);
    return locked.bytes() ? std::string(reinterpret_cast<const char*>(locked.bytes()), locked.size()) : "<invalid>";
}

// GlobalFree returns null on success and the handle itself on failure, so getting the handle back
// means it was no longer valid. A live block with bytes in it stops at the size check and is not
// freed here.
bool isFreed(com::HGLOBAL block) { return com::GlobalSize(block) == 0 && com::GlobalFree(block) == block; }

// The medium argument is a bit mask, so one request can name several media. An index of -1 stands
// for the whole content, not for one numbered part.
FORMATETC request(com::CLIPFORMAT format, com::LONG index, com::DWORD tymed, com::DWORD aspect = com::DVASPECT_CONTENT)
{
    FORMATETC result;
    result.cfFormat = format;
    result.dwAspect = aspect;
    result.lindex = index;
    result.tymed = tymed;
    return result;
}

// A source whose delayed formats a test renders; it records what it was asked.
class RenderingSource : public ui::COleDataSource {
public:
    // A request is added before it is rendered, so a rendering that fails is counted as well.
    std::vector<FORMATETC> asked;
    // Renders "rendered" in a block or a stream, by the first medium type asked.
    std::function<bool(const FORMATETC&, STGMEDIUM&)> render = [](const FORMATETC& format, STGMEDIUM& medium) {
        // A request that allows both media gets a block, because this bit is tested first.
        if (format.tymed & com::TYMED_HGLOBAL) {
            medium.tymed = com::TYMED_HGLOBAL;
            medium.hGlobal = blockWith("rendered");
        } else {
            medium.tymed = com::TYMED_ISTREAM;
            // The 1 hands the new block to the stream, which frees it on its last release.
            EXPECT_EQ(com::CreateStreamOnHGlobal(blockWith("rendered"), 1, &medium.pstm), com::S_OK);
        }
        return true;
    };

    bool OnRenderData(const FORMATETC* format, STGMEDIUM* medium) override
    {
        asked.push_back(*format);
        return render(*format, *medium);
    }
};

class OleDataSourceTest : public ::testing::Test {
protected:
    // Tests may change the offers after data_ is taken and still see the change through it,
    // because the data object consults the source on each request and keeps no snapshot.
    void SetUp() override
    {
        source_.CacheGlobalData(cachedFormat, blockWith("cached"));
        // Tied to index 0 and to a stream, so that a request can miss on the index or on the
        // medium separately.
        const FORMATETC perFile = request(perFileFormat, 0, com::TYMED_ISTREAM);
        source_.DelayRenderData(perFileFormat, &perFile);
        // With no request given, the format is offered in a block only.
        source_.DelayRenderData(delayedFormat);
        data_ = source_.GetDataObject();
    }

    RenderingSource source_;
    com::ComPtr<com::IDataObject> data_;
};

TEST_F(OleDataSourceTest, ACachedBlockIsAnsweredWithACopyOfItsOwnEachTime)
{
    const FORMATETC asked = request(cachedFormat, -1, com::TYMED_HGLOBAL);
    com::UniqueStgMedium first;
    com::UniqueStgMedium second;
    ASSERT_EQ(data_->GetData(&asked, first.put()), com::S_OK);
    ASSERT_EQ(data_->GetData(&asked, second.put()), com::S_OK);
    EXPECT_EQ(first->tymed, com::TYMED_HGLOBAL);
    // No separate owner means the receiver frees the block itself, which it can do because the
    // block is its own copy.
    EXPECT_EQ(first->pUnkForRelease, nullptr);
    EXPECT_NE(first->hGlobal, second->hGlobal);
    {
        // Writing into the first copy shows that it shares no memory with the second: one then
        // reads "Cached", the other still "cached".
        const com::LockedBlock locked(first->hGlobal);
        locked.bytes()[0] = std::byte{'C'};
    }
    EXPECT_EQ(bytesOf(first->hGlobal), "Cached");
    EXPECT_EQ(bytesOf(second->hGlobal), "cached");
    EXPECT_TRUE(source_.asked.empty());
}

TEST_F(OleDataSourceTest, EachRequestIsMatchedAgainstTheOffers)
{
    struct Case {
        const char* what;
        FORMATETC asked;
        HRESULT result;
    };
    // The error tells which part failed to match: DV_E_FORMATETC for the format or aspect,
    // DV_E_LINDEX for the index, DV_E_TYMED for the medium. For perFileFormat, index 1 in a stream
    // fails on the index, while index 0 in a block fails on the medium.
    const Case cases[] = {
        {"unknown format", request(unknownFormat, -1, com::TYMED_HGLOBAL), com::DV_E_FORMATETC},
        {"unknown aspect", request(cachedFormat, -1, com::TYMED_HGLOBAL, DVASPECT_ICON), com::DV_E_FORMATETC},
        {"cached, but not in a stream", request(cachedFormat, -1, com::TYMED_ISTREAM), com::DV_E_TYMED},
        {"offered under -1: any index", request(cachedFormat, 7, com::TYMED_HGLOBAL), com::S_OK},
        {"offered under index 0 only", request(perFileFormat, 1, com::TYMED_ISTREAM), com::DV_E_LINDEX},
        {"index 0 without a shared medium", request(perFileFormat, 0, com::TYMED_HGLOBAL), com::DV_E_TYMED},
        {"one shared medium is enough", request(perFileFormat, 0, com::TYMED_HGLOBAL | com::TYMED_ISTREAM), com::S_OK},
        {"delayed without a request: a block only", request(delayedFormat, -1, com::TYMED_ISTREAM), com::DV_E_TYMED},
        {"delayed in a block", request(delayedFormat, -1, com::TYMED_HGLOBAL), com::S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(data_->QueryGetData(&c.asked), c.result);
        com::UniqueStgMedium medium;
        // GetData must give the same result as the query before it, and it fills the medium only
        // when it succeeds.
        EXPECT_EQ(data_->GetData(&c.asked, medium.put()), c.result);
        EXPECT_EQ(medium->tymed == com::TYMED_NULL, c.result != com::S_OK);
    }
    // Only the two delayed successes were rendered: asking whether there is data renders nothing.
    EXPECT_EQ(source_.asked.size(), 2u);
}

TEST_F(OleDataSourceTest, ADelayedFormatIsRenderedOnEveryRequestWithTheMediaBothAccept)
{
    const FORMATETC offer = request(delayedFormat, -1, com::TYMED_HGLOBAL | com::TYMED_ISTREAM);
    // Replaces the block-only offer from SetUp with one that also allows a stream.
    source_.DelayRenderData(delayedFormat, &offer);
    // The offer allows a block or a stream and this request a stream or a file, so only the stream
    // is left for the renderer to see. Index 3 is accepted because the offer is under -1.
    const FORMATETC asked = request(delayedFormat, 3, com::TYMED_ISTREAM | com::TYMED_FILE);
    // Two rounds show that a rendered result is not kept: each request reaches the renderer again
    // and adds an entry to the log.
    for (int i = 0; i < 2; ++i) {
        com::UniqueStgMedium medium;
        ASSERT_EQ(data_->GetData(&asked, medium.put()), com::S_OK);
        EXPECT_EQ(medium->tymed, com::TYMED_ISTREAM);
        ASSERT_NE(medium->pstm, nullptr);
    }
    ASSERT_EQ(source_.asked.size(), 2u);
    const FORMATETC& seen = source_.asked[1];
    EXPECT_EQ(seen.cfFormat, delayedFormat);
    EXPECT_EQ(seen.dwAspect, com::DVASPECT_CONTENT);
    EXPECT_EQ(seen.lindex, 3); // the receiver's index
    EXPECT_EQ(seen.tymed, com::TYMED_ISTREAM);
}

TEST_F(OleDataSourceTest, AFailedRenderingFillsNothingAndLeaksNothing)
{
    com::HGLOBAL leftBehind = nullptr;
    // Fills the medium and then reports failure. The receiver gets an empty medium and cannot free
    // the block, so the source has to release it.
    source_.render = [&](const FORMATETC&, STGMEDIUM& medium) {
        medium.tymed = com::TYMED_HGLOBAL;
        medium.hGlobal = leftBehind = blockWith("half");
        return false;
    };
    const FORMATETC asked = request(delayedFormat, -1, com::TYMED_HGLOBAL);
    STGMEDIUM medium;
    EXPECT_EQ(data_->GetData(&asked, &medium), com::DV_E_FORMATETC);
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);
    EXPECT_EQ(medium.hGlobal, nullptr);
    EXPECT_TRUE(isFreed(leftBehind));
}

TEST_F(OleDataSourceTest, OfferingAFormatAgainReplacesItsOffer)
{
    // The handle is kept only to check later that it was freed; the block itself belongs to the
    // source from the next line on.
    const com::HGLOBAL first = blockWith("first");
    source_.CacheGlobalData(cachedFormat, first);
    source_.CacheGlobalData(cachedFormat, blockWith("second"));
    EXPECT_TRUE(isFreed(first));
    // Another index is another offer.
    const FORMATETC second = request(cachedFormat, 2, com::TYMED_HGLOBAL);
    source_.CacheGlobalData(cachedFormat, blockWith("at 2"), &second);
    // A delayed format offered again as a block is answered from the block.
    source_.CacheGlobalData(delayedFormat, blockWith("now cached"));

    // The text is copied out before the medium is released at the end of the call, and "failed"
    // matches none of the cached texts.
    const auto answer = [&](const FORMATETC& asked) {
        com::UniqueStgMedium medium;
        return data_->GetData(&asked, medium.put()) == com::S_OK ? bytesOf(medium->hGlobal) : "failed";
    };
    EXPECT_EQ(answer(request(cachedFormat, -1, com::TYMED_HGLOBAL)), "second");
    EXPECT_EQ(answer(request(cachedFormat, 2, com::TYMED_HGLOBAL)), "at 2"); // its own index before any index
    // Index 5 has no offer of its own, so it falls back to the one under -1.
    EXPECT_EQ(answer(request(cachedFormat, 5, com::TYMED_HGLOBAL)), "second");
    EXPECT_EQ(answer(request(delayedFormat, -1, com::TYMED_HGLOBAL)), "now cached");
    EXPECT_TRUE(source_.asked.empty());
}

TEST_F(OleDataSourceTest, BadArgumentsAndNoMemory)
{
    const FORMATETC asked = request(cachedFormat, -1, com::TYMED_HGLOBAL);
    STGMEDIUM medium;
    EXPECT_EQ(data_->GetData(nullptr, &medium), com::E_INVALIDARG);
    EXPECT_EQ(data_->GetData(&asked, nullptr), com::E_INVALIDARG);
    EXPECT_EQ(data_->QueryGetData(nullptr), com::E_INVALIDARG);
    // Answering from the cache allocates a block for the copy, so this must come directly before
    // the request that is meant to fail.
    com::failNextGlobalAllocations(1);
    EXPECT_EQ(data_->GetData(&asked, &medium), com::E_OUTOFMEMORY);
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);

    // A null block offers nothing.
    source_.CacheGlobalData(unknownFormat, nullptr);
    const FORMATETC unknown = request(unknownFormat, -1, com::TYMED_HGLOBAL);
    EXPECT_EQ(data_->QueryGetData(&unknown), com::DV_E_FORMATETC);
}

TEST(OleDataSource, ItsDataObjectOutlivesItAndThenSaysTheSourceHasGone)
{
    com::ComPtr<com::IDataObject> data;
    // Kept outside the inner scope so that the handle can be checked once the source is gone.
    const com::HGLOBAL block = blockWith("cached");
    {
        ui::COleDataSource source;
        source.CacheGlobalData(cachedFormat, block);
        data = source.GetDataObject();
    }
    EXPECT_TRUE(isFreed(block));
    const FORMATETC asked = request(cachedFormat, -1, com::TYMED_HGLOBAL);
    STGMEDIUM medium;
    // The reference in data keeps the object callable, but the source's blocks are gone, so both
    // calls report that it is not running and the medium stays empty.
    EXPECT_EQ(data->GetData(&asked, &medium), com::OLE_E_NOTRUNNING);
    EXPECT_EQ(data->QueryGetData(&asked), com::OLE_E_NOTRUNNING);
    EXPECT_EQ(medium.tymed, com::TYMED_NULL);
}

TEST(OleDataSource, TheDragRunsThroughTheDesktopWithItsDataObject)
{
    ui::COleDataSource source;
    source.CacheGlobalData(cachedFormat, blockWith("dragged"));
    desktop::ScriptedDesktop desktop;
    std::string received;
    // Answers are used in order, one for each drag. This one runs inside DoDragDrop and reads the
    // data while the source is still offering it.
    desktop.answerDragDrop([&](com::IDataObject& data, com::DROPEFFECT allowed) {
        EXPECT_EQ(allowed, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE);
        const FORMATETC asked = request(cachedFormat, -1, com::TYMED_HGLOBAL);
        com::UniqueStgMedium medium;
        EXPECT_EQ(data.GetData(&asked, medium.put()), com::S_OK);
        received = bytesOf(medium->hGlobal);
        return com::DROPEFFECT_MOVE;
    });
    // A desktop that chose an effect the drag did not allow dropped nothing.
    desktop.answerDragDrop([](com::IDataObject&, com::DROPEFFECT) { return com::DROPEFFECT_LINK; });
    const ui::RECT start{1, 2, 3, 4};
    EXPECT_EQ(source.DoDragDrop(desktop, com::DROPEFFECT_COPY | com::DROPEFFECT_MOVE, &start), com::DROPEFFECT_MOVE);
    EXPECT_EQ(received, "dragged");
    // Only a copy is allowed here and the desktop answers with a link, so the result is no effect
    // at all.
    EXPECT_EQ(source.DoDragDrop(desktop, com::DROPEFFECT_COPY), com::DROPEFFECT_NONE);
    ASSERT_EQ(desktop.shown().size(), 2u);
    EXPECT_EQ(desktop.shown()[0].describe(), u"drag allowing copy move -> move");
    EXPECT_TRUE(desktop.failures().empty());
}

} // namespace
