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
    for (void* chunk : chunks_) std::free(chunk);
}

void* BlockPool::allocate() {
    if (free_) {
        void* block = free_;
        free_ = *static_cast<void**>(block);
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
    return block;
}

void BlockPool::deallocate(void* block) noexcept {
    if (!block) return;
    *static_cast<void**>(block) = free_;
    free_ = block;
}
