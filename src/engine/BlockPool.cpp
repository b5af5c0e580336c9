#include "engine/BlockPool.h"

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

BlockPool::~BlockPool() {
    release();
}

void BlockPool::release() noexcept {
    for (void* chunk : chunks_) std::free(chunk);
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
        void* chunk = std::aligned_alloc(kChunk, kChunk);
        if (!chunk) throw std::bad_alloc();
#if defined(__linux__)
        // Only advice: without transparent huge pages the chunk works the same.
        madvise(chunk, kChunk, MADV_HUGEPAGE);
#endif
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
