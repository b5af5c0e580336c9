#pragma once

#include <cstddef>
#include <vector>

// Fixed-size blocks for objects made and freed by the ten thousand (a
// world's cells). They are carved from 2 MiB chunks that the kernel is asked
// to back with huge pages, so the cells of a large world lie on a handful of
// pages instead of thousands and a cell's tick rarely waits on the address
// translation as well as on the cache. A freed block serves the next object;
// the chunks go back only when the pool does. Not for use from several
// threads at once.
class BlockPool {
public:
    BlockPool(std::size_t block_size, std::size_t alignment);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    std::size_t block_size() const { return block_; }
    void* allocate();
    void deallocate(void* block) noexcept;

private:
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    std::size_t block_;
    std::vector<void*> chunks_;
    void* free_ = nullptr;  // a list threaded through the freed blocks
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
};
