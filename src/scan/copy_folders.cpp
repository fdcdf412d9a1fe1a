/*
 * Gives each file the number of the innermost given folder it lies below, worked out once per walk
 * folder and then remembered, so that Spread can compare files by number alone.
 */
#include "scan/copy_folders.h"

#include "platform/platform.h"

namespace zwirnel {

CopyFolders::CopyFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (!folder.empty())
            folders_.push_back(platform::WithTrailingSeparator(folder));
    }
}

std::uint32_t CopyFolders::Of(const WalkStore& store, std::uint32_t file)
{
    const std::uint32_t walkFolder = store.FolderOf(file);
    const auto known = byWalkFolder_.find(walkFolder);
    if (known != byWalkFolder_.end())
        return known->second;
    const std::string& dir = store.Folder(walkFolder).dir;
    // One past the last index means no match, so files below none of the folders share that
    // number.
    auto copy = static_cast<std::uint32_t>(folders_.size());
    std::size_t longest = 0;
    for (std::uint32_t i = 0; i < folders_.size(); ++i) {
        // With /a/ and /a/b/ given, /a/b/c/ matches both and the longer yields 1; the closing
        // separator keeps /a/ from matching /ab/.
        if (folders_[i].size() > longest && dir.starts_with(folders_[i])) {
            longest = folders_[i].size();
            copy = i;
        }
    }
    // The same folder given twice is one copy folder: the first of them.
    for (std::uint32_t i = 0; i < copy && copy < folders_.size(); ++i) {
        if (folders_[i] == folders_[copy])
            copy = i;
    }
    byWalkFolder_.emplace(walkFolder, copy);
    return copy;
}

bool CopyFolders::Spread(const WalkStore& store, std::span<const std::uint32_t> files)
{
    if (files.empty())
        return false;
    const std::uint32_t first = Of(store, files.front());
    // Checking against the first number suffices: if none differs from it, all are equal.
    for (const std::uint32_t file : files.subspan(1)) {
        if (Of(store, file) != first)
            return true;
    }
    return false;
}

}  // namespace zwirnel
