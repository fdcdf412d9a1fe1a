#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace zwirnel {

// An array that grows without moving its elements. Appending is serialised; an element
// may be read and written without a lock by any thread that learnt its index from an
// append (or from someone who did), while others append.
template <class T, int ChunkBits, std::size_t MaxChunks>
class ChunkedArray {
public:
    static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;
    static constexpr std::size_t kMaxCapacity = MaxChunks * kChunk;
    static_assert(kMaxCapacity <= std::size_t{1} << 32, "indices are 32 bits");

    // Holds at most `capacity` elements, and never more than kMaxCapacity.
    explicit ChunkedArray(std::size_t capacity = kMaxCapacity)
        : capacity_(std::min(capacity, kMaxCapacity)),
          chunks_(std::make_unique<std::unique_ptr<T[]>[]>(MaxChunks))
    {
    }

    // Room for `count` new elements in a row: the index of the first, or nothing when they
    // do not fit. Appending runs on worker threads, which must not throw.
    std::optional<std::uint32_t> Append(std::size_t count)
    {
        const std::lock_guard lock(mutex_);
        const std::size_t first = size_;
        if (count > capacity_ - first)
            return std::nullopt;
        for (std::size_t chunk = (first + kChunk - 1) / kChunk; chunk * kChunk < first + count; ++chunk) {
            // Untouched pages of a large chunk cost no memory, so chunks may be generous.
            chunks_[chunk] = std::make_unique_for_overwrite<T[]>(kChunk);
        }
        size_ += count;
        return static_cast<std::uint32_t>(first);
    }

    T& operator[](std::size_t index) { return chunks_[index >> ChunkBits][index & (kChunk - 1)]; }
    const T& operator[](std::size_t index) const { return chunks_[index >> ChunkBits][index & (kChunk - 1)]; }
    std::size_t Size() const
    {
        const std::lock_guard lock(mutex_);
        return size_;
    }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unique_ptr<std::unique_ptr<T[]>[]> chunks_;
    std::size_t size_ = 0;
};

}  // namespace zwirnel
