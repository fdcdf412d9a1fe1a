#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;

// A node's name: a handle to its bytes in its tree's text pool, which keeps the names of all
// nodes back to back instead of one string apiece. It reads as the text; only the tree makes
// one. Its extension is found from the name's end when asked for, so no length rides along.
class NodeName {
public:
    NodeName() = default;

    std::string_view View() const { return {data_, size()}; }
    operator std::string_view() const { return View(); }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return sizeAndTaken_ & ~kTaken; }
    // From the last dot, dot included, once TakeExtension was called; empty until then.
    std::string_view Extension() const;
    void TakeExtension() { sizeAndTaken_ |= kTaken; }

    friend std::string operator+(const NodeName& name, std::string_view text)
    {
        return std::string(name.View()).append(text);
    }
    friend std::string operator+(std::string text, const NodeName& name) { return text.append(name.View()); }
    friend bool operator==(const NodeName& name, std::string_view text) { return name.View() == text; }

private:
    friend class ResultTree;
    explicit NodeName(std::string_view kept) : data_(kept.data()), sizeAndTaken_(static_cast<std::uint32_t>(kept.size()))
    {
    }

    // Marks a name whose extension counts; no name comes near 2 GiB.
    static constexpr std::uint32_t kTaken = 0x80000000;

    const char* data_ = "";
    std::uint32_t sizeAndTaken_ = 0;
};

}  // namespace zwirnel
