#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;

// A node's name: a handle to its bytes in its tree's text pool, which keeps the names of all
// nodes back to back instead of one string apiece. It reads as the text; only the tree makes
// one. The length of the extension rides along, since the extension is the name's end.
class NodeName {
public:
    NodeName() = default;

    std::string_view View() const { return {data_, size_}; }
    operator std::string_view() const { return View(); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // From the last dot, dot included, as taken by TakeExtension; empty until then.
    std::string_view Extension() const { return {data_ + size_ - extLength_, extLength_}; }
    void TakeExtension();

    friend std::string operator+(const NodeName& name, std::string_view text)
    {
        return std::string(name.View()).append(text);
    }
    friend std::string operator+(std::string text, const NodeName& name) { return text.append(name.View()); }
    friend bool operator==(const NodeName& name, std::string_view text) { return name.View() == text; }

private:
    friend class ResultTree;
    explicit NodeName(std::string_view kept) : data_(kept.data()), size_(static_cast<std::uint32_t>(kept.size())) {}

    const char* data_ = "";
    std::uint32_t size_ = 0;
    std::uint32_t extLength_ = 0;
};

}  // namespace zwirnel
