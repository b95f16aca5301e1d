// Bullet's memory from free lists of a few block sizes. Bodies, shapes, broadphase nodes and
// the pair caches of compound contacts are made and dropped all the time in play; with the
// blocks reused, a steady frame asks the heap for nothing. Blocks come from operator new (so
// allocation counters see them) and are kept for reuse, never given back: what stays is the
// most Bullet ever held at once.

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// In front of every block handed out; 16 bytes keep the block 16-aligned, as Bullet needs.
struct alignas(16) Header {
    uint32_t sizeClass;  // kLarge: not pooled
    uint32_t alignment;  // of the raw allocation, for a large block
};
constexpr size_t kHeader = sizeof(Header);
constexpr uint32_t kLarge = UINT32_MAX;
// Block sizes, header included; larger requests go straight to operator new. The large ones
// are the pair and manifold arrays, which every new world grows again as it fills up.
constexpr std::array<size_t, 14> kBlockSizes = {32,   64,   128,   256,   512,   1024,   2048,
                                                4096, 8192, 16384, 32768, 65536, 131072, 262144};

struct FreeBlock {
    FreeBlock* next;
};

struct BlockPool {
    std::mutex lock;  // Bullet runs on whichever thread steps its world
    std::array<FreeBlock*, kBlockSizes.size()> free{};
};

// Never destroyed: Bullet objects owned by other statics may be freed after it would be.
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

[[maybe_unused]] void* Allocate(size_t size, int alignment) {
    const size_t align =
        alignment > static_cast<int>(kHeader) ? static_cast<size_t>(alignment) : kHeader;
    if (align == kHeader) {
        for (uint32_t c = 0; c < kBlockSizes.size(); ++c) {
            if (size + kHeader > kBlockSizes[c]) continue;
            BlockPool& pool = Pool();
            void* raw = nullptr;
            {
                const std::lock_guard<std::mutex> guard(pool.lock);
                if (FreeBlock* block = pool.free[c]) {
                    pool.free[c] = block->next;
                    raw = block;
                }
            }
            if (!raw) raw = ::operator new(kBlockSizes[c], std::align_val_t(kHeader));
            ::new (raw) Header{c, static_cast<uint32_t>(kHeader)};
            return static_cast<std::byte*>(raw) + kHeader;
        }
    }
    // The header sits just before the block, `align` bytes into the raw allocation.
    void* raw = ::operator new(size + align, std::align_val_t(align));
    std::byte* block = static_cast<std::byte*>(raw) + align;
    ::new (block - kHeader) Header{kLarge, static_cast<uint32_t>(align)};
    return block;
}

[[maybe_unused]] void Free(void* memory) {
    if (!memory) return;
    std::byte* block = static_cast<std::byte*>(memory);
    // Copied out: a char pointer's cast to the header would need its alignment proved (32-bit Arm).
    Header header;
    std::memcpy(&header, block - kHeader, sizeof header);
    if (header.sizeClass == kLarge) {
        ::operator delete(block - header.alignment, std::align_val_t(header.alignment));
        return;
    }
    BlockPool& pool = Pool();
    auto* freed = ::new (block - kHeader) FreeBlock{nullptr};
    const std::lock_guard<std::mutex> guard(pool.lock);
    freed->next = pool.free[header.sizeClass];
    pool.free[header.sizeClass] = freed;
}

// Before anything in the process can ask Bullet for memory: the physics library's own
// static initialisation, ahead of every world. Under AddressSanitizer Bullet keeps the heap,
// so that an overrun inside a block is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define HOST_BULLET_KEEPS_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_BULLET_KEEPS_THE_HEAP 1
#endif
#endif
#if !defined(HOST_BULLET_KEEPS_THE_HEAP)
const bool installed = [] {
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
}();
#endif

}  // namespace
