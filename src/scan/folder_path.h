#pragma once

#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;

// A node's folder: a handle into its tree's folder table, so that the many entries of one
// folder share one copy of its path. It reads as the folder's text; only the tree makes one.
class FolderPath {
public:
    FolderPath() = default;

    const std::string& Text() const { return *text_; }
    operator const std::string&() const { return *text_; }
    operator std::string_view() const { return *text_; }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    bool starts_with(std::string_view prefix) const { return text_->starts_with(prefix); }

    friend std::string operator+(const FolderPath& dir, std::string_view name)
    {
        std::string path;
        path.reserve(dir.size() + name.size());
        return path.append(*dir.text_).append(name);
    }
    friend std::string operator+(std::string text, const FolderPath& dir) { return text.append(*dir.text_); }
    friend bool operator==(const FolderPath& dir, std::string_view text) { return *dir.text_ == text; }

private:
    friend class ResultTree;
    explicit FolderPath(const std::string& text) : text_(&text) {}

    static const std::string& NoFolder()
    {
        static const std::string empty;
        return empty;
    }

    const std::string* text_ = &NoFolder();
};

}  // namespace zwirnel
