#include "engine/BlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

BlockPool::BlockPool(std::size_t block_size, std::size_t alignment) {
    const std::size_t align = alignment < alignof(void*) ? alignof(void*) : alignment;
    const std::size_t size = block_size < sizeof(void*) ? sizeof(void*) : block_size;
    block_ = (size + align - 1) / align * align;
}

namespace {

// On Linux the chunks are mapped on their own, outside the heap: the advice
// for huge pages then covers only them, and a chunk given back leaves no
// range of the heap that small allocations would later fill a huge page at
// a time (20 such ranges, 40 MB, stayed resident on the title screen after
// a 512 x 512 world when the chunks came from the heap).
void* take_chunk(std::size_t size) {
#if defined(__linux__)
    void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    // Aligned to its own size, the rest of the mapping handed back.
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (at + size - 1) / size * size;
    if (aligned > at) munmap(mapped, aligned - at);
    if (aligned + size < at + 2 * size) munmap(reinterpret_cast<void*>(aligned + size), at + 2 * size - aligned - size);
    void* chunk = reinterpret_cast<void*>(aligned);
    // Only advice: without transparent huge pages the chunk works the same.
    madvise(chunk, size, MADV_HUGEPAGE);
    return chunk;
#else
    return std::aligned_alloc(size, size);
#endif
}

void give_chunk(void* chunk, std::size_t size) noexcept {
#if defined(__linux__)
    munmap(chunk, size);
#else
    (void)size;
    std::free(chunk);
#endif
}

}  // namespace

BlockPool::~BlockPool() {
    release();
}

void BlockPool::release() noexcept {
    for (void* chunk : chunks_) give_chunk(chunk, kChunk);
    chunks_ = {};
    free_ = nullptr;
    next_ = end_ = nullptr;
}

void* BlockPool::allocate() {
    if (free_) {
        void* block = free_;
        free_ = *static_cast<void**>(block);
        ++held_;
        return block;
    }
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < block_) {
        chunks_.reserve(chunks_.size() + 1);
        void* chunk = take_chunk(kChunk);
        if (!chunk) throw std::bad_alloc();
        chunks_.push_back(chunk);
        next_ = static_cast<char*>(chunk);
        end_ = next_ + kChunk;
    }
    void* block = next_;
    next_ += block_;
    ++held_;
    return block;
}

void BlockPool::deallocate(void* block) noexcept {
    if (!block) return;
    *static_cast<void**>(block) = free_;
    free_ = block;
    // Nothing lives in the chunks any more: keeping them would only keep the
    // last world's size resident until the next world is as large.
    if (--held_ == 0) release();
}
