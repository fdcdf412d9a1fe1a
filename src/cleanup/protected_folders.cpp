#include "cleanup/protected_folders.h"

#include "platform/folder_key.h"
#include "platform/platform.h"

namespace zwirnel::cleanup {

namespace {

// Calls `visit` with `key` up to each of its separators, the shortest first, until it
// returns true: the keys of the folders that would cover the folder of `key`.
template <typename Visit>
bool AnyFolderAbove(std::string_view key, Visit visit)
{
    for (std::size_t end = key.find(platform::kPathSeparator); end != std::string_view::npos;
         end = key.find(platform::kPathSeparator, end + 1)) {
        if (visit(key.substr(0, end + 1)))
            return true;
    }
    return false;
}

}  // namespace

void ProtectedFolders::Add(std::string folder)
{
    if (folder.empty())
        return;
    folder = platform::WithTrailingSeparator(std::move(folder));
    if (keys_.insert(platform::FolderKey(folder)).second)
        folders_.push_back(std::move(folder));
}

void ProtectedFolders::Remove(std::string_view folder)
{
    if (folder.empty())
        return;
    std::string key = platform::FolderKey(platform::WithTrailingSeparator(std::string(folder)));
    if (keys_.contains(key))
        Erase({std::move(key)});
}

void ProtectedFolders::RemoveCovering(std::string_view dir)
{
    KeySet covering;
    AnyFolderAbove(platform::FolderKey(dir), [&](std::string_view folder) {
        if (const auto found = keys_.find(folder); found != keys_.end())
            covering.insert(*found);
        return false;
    });
    if (!covering.empty())
        Erase(covering);
}

void ProtectedFolders::Clear()
{
    folders_.clear();
    keys_.clear();
}

bool ProtectedFolders::Covers(std::string_view dir) const
{
    return AnyFolderAbove(platform::FolderKey(dir),
                          [this](std::string_view folder) { return keys_.contains(folder); });
}

void ProtectedFolders::Erase(const KeySet& keys)
{
    // One pass keeps the order of the rest; removing is a user's command, not done in bulk.
    std::erase_if(folders_, [&keys](const std::string& folder) {
        return keys.contains(platform::FolderKey(folder));
    });
    for (const std::string& key : keys)
        keys_.erase(key);
}

}  // namespace zwirnel::cleanup
