#include "cleanup/protected_folders.h"

#include "platform/platform.h"

#include <algorithm>

namespace zwirnel::cleanup {

namespace {

bool FolderCovers(std::string_view folder, std::string_view dir)
{
    return dir.starts_with(folder);
}

}  // namespace

void ProtectedFolders::Add(std::string folder)
{
    if (folder.empty())
        return;
    folder = platform::WithTrailingSeparator(std::move(folder));
    if (std::ranges::find(folders_, folder) == folders_.end())
        folders_.push_back(std::move(folder));
}

void ProtectedFolders::Remove(std::string_view folder)
{
    if (folder.empty())
        return;
    const std::string exact = platform::WithTrailingSeparator(std::string(folder));
    std::erase(folders_, exact);
}

void ProtectedFolders::RemoveCovering(std::string_view dir)
{
    std::erase_if(folders_, [dir](const std::string& folder) { return FolderCovers(folder, dir); });
}

bool ProtectedFolders::Covers(std::string_view dir) const
{
    return std::ranges::any_of(folders_,
                               [dir](const std::string& folder) { return FolderCovers(folder, dir); });
}

}  // namespace zwirnel::cleanup
