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
    std::string key = platform::FolderKey(folder);
    const std::size_t length = key.size();
    if (!keys_.insert(std::move(key)).second)
        return;
    if (keysOfLength_.size() <= length)
        keysOfLength_.resize(length + 1);
    ++keysOfLength_[length];
    folders_.push_back(std::move(folder));
}

void ProtectedFolders::Remove(std::string_view folder)
{
    if (folder.empty())
        return;
    std::string key = platform::FolderKey(platform::WithTrailingSeparator(std::string(folder)));
    if (Holds(key))
        Erase({std::move(key)});
}

void ProtectedFolders::RemoveCovering(std::string_view dir)
{
    KeySet covering;
    AnyFolderAbove(platform::FolderKey(dir), [&](std::string_view folder) {
        if (Holds(folder))
            covering.emplace(folder);
        return false;
    });
    if (!covering.empty())
        Erase(covering);
}

void ProtectedFolders::Clear()
{
    folders_.clear();
    keys_.clear();
    keysOfLength_.clear();
}

bool ProtectedFolders::Covers(std::string_view dir) const
{
    // Asked for every row the list lays out; most users protect nothing.
    if (keys_.empty())
        return false;
    return AnyFolderAbove(platform::FolderKey(dir), [this](std::string_view folder) { return Holds(folder); });
}

bool ProtectedFolders::Holds(std::string_view key) const
{
    return key.size() < keysOfLength_.size() && keysOfLength_[key.size()] != 0 && keys_.contains(key);
}

void ProtectedFolders::Erase(const KeySet& keys)
{
    // One pass keeps the order of the rest; removing is a user's command, not done in bulk.
    std::erase_if(folders_, [&keys](const std::string& folder) {
        return keys.contains(platform::FolderKey(folder));
    });
    for (const std::string& key : keys) {
        keys_.erase(key);
        --keysOfLength_[key.size()];
    }
}

}  // namespace zwirnel::cleanup
