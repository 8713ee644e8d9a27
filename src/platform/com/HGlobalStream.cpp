/*
 * Implements a stream over a global memory block. A stream and its clones hold one Shared, with
 * the block's handle and the mutex, but each keeps its own position. Reading, writing, seeking and
 * resizing work under that mutex and lock the block anew for each access to its bytes, because
 * growing may move them. CopyTo is built on Read and the destination's Write. When the last stream
 * goes, Shared goes too and frees the block if it was told to.
 */
#include "platform/com/HGlobalStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace com {

namespace {

// Blocks under streams stay within 32 bits, as the sizes and counts of the stream interfaces do; this also
// keeps a seek far past the end followed by a write from asking for an absurd block.
constexpr std::uint64_t maximumSize = std::numeric_limits<std::uint32_t>::max();

// CopyTo moves the bytes through a buffer of this size, never holding its own lock while it writes, since
// the destination may be a clone sharing the same block.
constexpr std::uint64_t copyChunk = 64 * 1024;

// Keeps a block locked while its bytes are in use.
class BlockLock {
public:
    explicit BlockLock(HGLOBAL block) : block_(block), bytes_(static_cast<std::byte*>(GlobalLock(block))) {}
    ~BlockLock()
    {
        if (bytes_)
            GlobalUnlock(block_);
    }
    // A copy would unlock the block twice for one lock.
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    std::byte* bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    std::byte* bytes_;
};

} // namespace

// Runs once nothing holds the shared_ptr any more, so no stream can still be using the block.
HGlobalStream::Shared::~Shared()
{
    if (deleteOnRelease_)
        GlobalFree(block_);
}

HGlobalStream::HGlobalStream(std::shared_ptr<Shared> shared, std::uint64_t position) noexcept
    : shared_(std::move(shared)), position_(position)
{
}

HRESULT HGlobalStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer && count > 0)
        return STG_E_INVALIDPOINTER;
    std::lock_guard lock(shared_->mutex());
    const std::uint64_t size = GlobalSize(block());
    // The comparison comes first because size - position_ would wrap for a position past the end.
    // With size 10 and position 8, a count of 5 gives 2; a short read is still S_OK.
    const ULONG available = position_ < size ? static_cast<ULONG>(std::min<std::uint64_t>(count, size - position_))
                                             : 0;
    if (available > 0) {
        BlockLock bytes(block());
        if (!bytes.bytes())
            return STG_E_READFAULT;
        std::memcpy(buffer, bytes.bytes() + position_, available);
        position_ += available;
    }
    if (read)
        *read = available;
    return S_OK;
}

HRESULT HGlobalStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (written)
        *written = 0;
    // Writing nothing succeeds whatever the position, and never extends the block.
    if (count == 0)
        return S_OK;
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    std::lock_guard lock(shared_->mutex());
    const std::uint64_t end = position_ + count;
    if (end > maximumSize)
        return STG_E_MEDIUMFULL;
    // Growth must come before the BlockLock, since GlobalReAlloc refuses to grow a locked block.
    // New bytes are zero, so writing 4 bytes at position 100 into a block of 10 leaves bytes 10 to
    // 99 zero and makes the size 104.
    if (end > GlobalSize(block()) && !GlobalReAlloc(block(), static_cast<SIZE_T>(end), GMEM_MOVEABLE))
        return STG_E_MEDIUMFULL;
    BlockLock bytes(block());
    if (!bytes.bytes())
        return STG_E_WRITEFAULT;
    std::memcpy(bytes.bytes() + position_, buffer, count);
    // Moved only after the copy, so a failed write leaves the position alone.
    position_ = end;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT HGlobalStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    std::lock_guard lock(shared_->mutex());
    std::int64_t start = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        break;
    case STREAM_SEEK_CUR:
        start = static_cast<std::int64_t>(position_);
        break;
    case STREAM_SEEK_END:
        start = static_cast<std::int64_t>(GlobalSize(block()));
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // The start is within 32 bits, so checking the move against the limits first rules out overflow.
    const std::int64_t limit = static_cast<std::int64_t>(maximumSize);
    // With size 10 and STREAM_SEEK_END, a move of -3 lands on 7 and -11 is refused. A target past
    // the end is accepted without growing the block. A refused seek leaves the position as it was.
    if (move.QuadPart < -start || move.QuadPart > limit - start)
        return STG_E_INVALIDFUNCTION;
    const std::int64_t target = start + move.QuadPart;
    position_ = static_cast<std::uint64_t>(target);
    if (newPosition)
        newPosition->QuadPart = position_;
    return S_OK;
}

HRESULT HGlobalStream::SetSize(ULARGE_INTEGER newSize)
{
    if (newSize.QuadPart > maximumSize)
        return STG_E_INVALIDFUNCTION;
    std::lock_guard lock(shared_->mutex());
    if (newSize.QuadPart == GlobalSize(block()))
        return S_OK;
    // Positions are not adjusted: after a shrink, a stream beyond the new end reads 0 bytes.
    return GlobalReAlloc(block(), static_cast<SIZE_T>(newSize.QuadPart), GMEM_MOVEABLE) ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT HGlobalStream::CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                              ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    if (!destination)
        return STG_E_INVALIDPOINTER;
    std::vector<std::byte> buffer;
    std::uint64_t totalRead = 0;
    std::uint64_t totalWritten = 0;
    HRESULT result = S_OK;
    while (totalRead < count.QuadPart) {
        const auto wanted = static_cast<ULONG>(std::min(count.QuadPart - totalRead, copyChunk));
        try {
            buffer.resize(wanted);
        } catch (const std::bad_alloc&) {
            result = E_OUTOFMEMORY;
            break;
        }
        ULONG got = 0;
        result = Read(buffer.data(), wanted, &got);
        // Reaching the end of the source early is a success; only the totals show that fewer bytes
        // than asked for were copied.
        if (FAILED(result) || got == 0)
            break;
        totalRead += got;
        ULONG put = 0;
        result = destination->Write(buffer.data(), got, &put);
        totalWritten += put;
        if (FAILED(result))
            break;
        if (put < got) {
            result = STG_E_MEDIUMFULL;
            break;
        }
    }
    // Reported on failure too. After a short write the two totals differ, and this stream's
    // position stays past all the bytes read.
    if (read)
        read->QuadPart = totalRead;
    if (written)
        written->QuadPart = totalWritten;
    return result;
}

HRESULT HGlobalStream::Commit(DWORD) { return S_OK; }

// The bytes are the block's from the moment they are written: there is nothing to revert to.
HRESULT HGlobalStream::Revert() { return S_OK; }

HRESULT HGlobalStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT HGlobalStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT HGlobalStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    std::lock_guard lock(shared_->mutex());
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = GlobalSize(block());
    return S_OK;
}

HRESULT HGlobalStream::Clone(IStream** clone)
{
    if (!clone)
        return STG_E_INVALIDPOINTER;
    *clone = nullptr;
    std::uint64_t position = 0;
    {
        // Another thread may be moving the position, so it is copied under the mutex; the
        // allocation then runs without it.
        std::lock_guard lock(shared_->mutex());
        position = position_;
    }
    try {
        *clone = make<HGlobalStream>(shared_, position).detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    const bool ownBlock = block == nullptr;
    if (ownBlock) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!block)
            return E_OUTOFMEMORY;
    } else if (!GlobalLock(block)) {
        return E_INVALIDARG;
    } else {
        // The lock served only to test the handle; left in place, it would stop writes from
        // growing the block.
        GlobalUnlock(block);
    }
    std::shared_ptr<HGlobalStream::Shared> shared;
    try {
        shared = std::make_shared<HGlobalStream::Shared>(block);
        *stream = make<HGlobalStream>(shared, 0).detach();
    } catch (const std::bad_alloc&) {
        // The caller's block stays the caller's, whatever deleteOnRelease says: no stream took it.
        if (ownBlock)
            GlobalFree(block);
        return E_OUTOFMEMORY;
    }
    // Set only once the stream exists: set earlier, a failure above would make the destructor of
    // Shared free the block, even one that is the caller's.
    if (deleteOnRelease)
        shared->freeWithLastStream();
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block)
{
    if (!block)
        return E_INVALIDARG;
    *block = nullptr;
    // The cast gives null for a null stream as well as for another implementation of IStream.
    auto* ours = dynamic_cast<HGlobalStream*>(stream);
    if (!ours)
        return E_INVALIDARG;
    *block = ours->block();
    return S_OK;
}

} // namespace com
