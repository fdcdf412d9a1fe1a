#pragma once

#include "platform/platform.h"
#include "scan/group_compare.h"
#include "scan/walk_store.h"

#include <cstdint>
#include <mutex>
#include <span>

namespace zwirnel {

// Keeps a device that serves many reads at once busy for a worker that reads file after
// file: while it reads one, the first pieces of the next few files are already asked for.
// Only where the device's files miss the cache; a spinning disk keeps its one read at a time.
class ReadAhead {
public:
    // `files`: the files in the order the worker reaches them; `depth`: how many ahead.
    ReadAhead(platform::Platform& platform, const WalkStore& store, std::span<const std::uint32_t> files,
              const GroupComparer::Paces& paces, int depth);

    // The worker reads files[index] for the first time now. Safe on the threads that help
    // the worker with a group.
    void Reading(std::size_t index);

    // How far ahead each of `workers` asks, so that about this many reads are in flight:
    // more than the disk serves at once only queue.
    static int DepthFor(int workers);

private:
    void Ask(std::uint32_t file);

    platform::Platform& platform_;
    const WalkStore& store_;
    const std::span<const std::uint32_t> files_;
    const GroupComparer::Paces& paces_;
    const std::size_t depth_;
    std::mutex mutex_;
    std::size_t next_ = 0;  // the first file not asked for
};

}  // namespace zwirnel
