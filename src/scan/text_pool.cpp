/*
 * Copies a text into the open shared block or, above a quarter of a block, into one of its own.
 */
#include "scan/text_pool.h"

#include <algorithm>
#include <utility>

namespace zwirnel {

std::string_view TextPool::Keep(std::string_view text)
{
    if (text.empty())
        return {};
    char* at = nullptr;
    if (text.size() > kBlockBytes / 4) {
        // A long text gets a block of its own, so that the open block keeps its room.
        longTexts_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
        at = longTexts_.back().get();
    } else {
        // The field starts at kBlockBytes, so the first short text opens a block before back() is
        // used.
        if (kBlockBytes - usedInLastBlock_ < text.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
            usedInLastBlock_ = 0;
        }
        at = blocks_.back().get() + usedInLastBlock_;
        usedInLastBlock_ += text.size();
    }
    std::ranges::copy(text, at);
    return {at, text.size()};
}

void TextPool::Clear()
{
    blocks_.clear();
    longTexts_.clear();
    // Counts as full, because back() has no block to return now.
    usedInLastBlock_ = kBlockBytes;
}

// Blocks change owner without moving: views stay valid, now until the other pool's Clear.
void TextPool::Swap(TextPool& other) noexcept
{
    std::swap(blocks_, other.blocks_);
    std::swap(longTexts_, other.longTexts_);
    std::swap(usedInLastBlock_, other.usedInLastBlock_);
}

}  // namespace zwirnel
