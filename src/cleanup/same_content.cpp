/*
 * Compares two files block by block, stopping at the first difference. Sizes are compared before
 * anything is opened, and both files must open before memory is taken for the blocks, so the loop
 * works on two open files recorded with one length, and a single offset serves both.
 */
#include "cleanup/same_content.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zwirnel::cleanup {

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

}  // namespace

bool SameContent(platform::Platform& platform, const platform::RecordedFile& one,
                 const platform::RecordedFile& other)
{
    if (one.size != other.size)
        return false;
    const platform::OpenResult first = platform.OpenForCompare(one.path, one.size);
    const platform::OpenResult second = platform.OpenForCompare(other.path, other.size);
    if (first.status != platform::OpenStatus::Opened || second.status != platform::OpenStatus::Opened)
        return false;
    std::vector<std::byte> firstBlock(kBlockBytes);
    std::vector<std::byte> secondBlock(kBlockBytes);
    for (std::int64_t offset = 0; offset < one.size;) {
        // The last block is cut to what remains: 614400 bytes are read as 262144, 262144 and
        // 90112. Two files of size 0 skip the loop and match once both have opened.
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(one.size - offset, kBlockBytes));
        const std::span<std::byte> firstPart(firstBlock.data(), wanted);
        const std::span<std::byte> secondPart(secondBlock.data(), wanted);
        // A file cut short since it was opened reads fewer bytes: that is no match either.
        if (platform.ReadAt(first.handle, offset, firstPart) != static_cast<std::int64_t>(wanted) ||
            platform.ReadAt(second.handle, offset, secondPart) != static_cast<std::int64_t>(wanted) ||
            !std::ranges::equal(firstPart, secondPart))
            return false;
        offset += static_cast<std::int64_t>(wanted);
    }
    return true;
}

}  // namespace zwirnel::cleanup
