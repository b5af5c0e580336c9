#pragma once

#include <cstddef>
#include <vector>

// Fixed-size blocks for objects made and freed by the ten thousand (a
// world's cells). They are carved from 2 MiB chunks that the kernel is asked
// to back with huge pages, so the cells of a large world lie on a handful of
// pages instead of thousands and a cell's tick rarely waits on the address
// translation as well as on the cache. A freed block serves the next object;
// the chunks go back when the last block held is freed (a world closed), so
// the memory of a large world does not outlive it. Not for use from several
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
    // Chunks taken from the system and not yet given back.
    std::size_t chunk_count() const { return chunks_.size(); }

private:
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    void release() noexcept;

    std::size_t block_;
    std::vector<void*> chunks_;
    void* free_ = nullptr;  // a list threaded through the freed blocks
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
    std::size_t held_ = 0;  // blocks handed out and not yet freed
};
