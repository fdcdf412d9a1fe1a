#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zwirnel {

// Texts copied back to back into large blocks that never move, so that a view of a kept text
// stays valid until Clear. Millions of short names cost their bytes, not a string each.
class TextPool {
public:
    std::string_view Keep(std::string_view text);
    void Clear();
    void Swap(TextPool& other) noexcept;

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> longTexts_;
    std::size_t usedInLastBlock_ = kBlockBytes;
};

}  // namespace zwirnel
