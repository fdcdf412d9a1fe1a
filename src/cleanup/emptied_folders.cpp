/*
 * Finds the folders left empty after files were removed, and removes them on request. Left
 * collects candidate folders, and Empty walks them from the longest path to the shortest, adding
 * the parent of each empty one, so emptiness climbs the tree in a single pass. MayGo holds the
 * walk below the roots. The list from Empty is in the order Remove needs, since a parent can go
 * once its subfolders have gone.
 */
#include "cleanup/emptied_folders.h"

#include "platform/folder_key.h"

#include <algorithm>
#include <set>

namespace zwirnel::cleanup {

namespace {

// Deeper folders first: a folder's path is longer than its parent's.
struct DeepestFirst {
    // The text decides between paths of equal length; without it the set would take two such
    // folders for one and drop the second.
    bool operator()(const std::string& a, const std::string& b) const
    {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    }
};

// The folder that holds `dir` (both ending in the separator); empty for a root.
std::string ParentOf(const std::string& dir)
{
    if (dir.size() < 2)
        return {};
    // The search starts before the closing separator: for "/a/b/" it begins at index 3, finds the
    // separator at 2 and gives "/a/".
    const std::size_t separator = dir.rfind(platform::kPathSeparator, dir.size() - 2);
    return separator == std::string::npos ? std::string() : dir.substr(0, separator + 1);
}

bool IsDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

}  // namespace

EmptiedFolders::EmptiedFolders(platform::Platform& platform, const std::vector<std::string>& roots,
                               const ProtectedFolders& protectedFolders)
    : platform_(platform), protected_(protectedFolders)
{
    // A root is remembered by key and, where the system can tell it, by identity. One whose
    // identity can't be read is still matched by its key.
    for (const std::string& root : roots) {
        const std::string dir = platform::WithTrailingSeparator(root);
        rootKeys_.push_back(platform::FolderKey(dir));
        if (platform::FileIdentity identity; platform_.DirectoryIdentity(dir, identity))
            rootIdentities_.push_back(identity);
    }
}

void EmptiedFolders::Left(std::string_view dir)
{
    left_.emplace(dir);
}

bool EmptiedFolders::MayGo(const std::string& dir) const
{
    const std::string key = platform::FolderKey(dir);
    // A key as long as the root's is the root itself, so the key must be strictly longer as well
    // as begin with it.
    const bool belowRoot = std::ranges::any_of(rootKeys_, [&key](const std::string& root) {
        return key.size() > root.size() && key.starts_with(root);
    });
    if (!belowRoot || protected_.Covers(dir))
        return false;
    // The key comparison can't see a root reached by another path, so the identity is compared
    // too. A folder whose identity can't be read stays.
    platform::FileIdentity identity;
    if (!platform_.DirectoryIdentity(dir, identity))
        return false;
    return std::ranges::none_of(
        rootIdentities_, [&identity](const platform::FileIdentity& root) { return root.SameFile(identity); });
}

std::vector<std::string> EmptiedFolders::Empty() const
{
    std::set<std::string, DeepestFirst> toLook(left_.begin(), left_.end());
    std::unordered_set<std::string> empty;
    std::vector<std::string> found;
    platform::DirListing listing;
    // Inserting into a std::set leaves its iterators valid, so parents may be added during the
    // walk.
    for (const std::string& dir : toLook) {
        if (!MayGo(dir) || !platform_.ListDirectory(dir, listing))
            continue;
        const bool holdsNothing =
            std::ranges::all_of(listing.Entries(), [&](const platform::DirListing::Entry& entry) {
                // A subfolder counts as nothing only if this walk has already found it empty. With
                // "/r/a/b/" found empty, "/r/a/" holding just "b" is empty too, while a further
                // subfolder that no file left would keep it.
                const std::string_view name = listing.Name(entry);
                return IsDotEntry(name) ||
                       (entry.type == platform::EntryType::Directory &&
                        empty.contains(dir + std::string(name) + platform::kPathSeparator));
            });
        if (!holdsNothing)
            continue;
        empty.insert(dir);
        found.push_back(dir);
        // Shorter than every folder looked at so far: the walk reaches it later.
        if (std::string parent = ParentOf(dir); !parent.empty())
            toLook.insert(std::move(parent));
    }
    return found;
}

std::size_t EmptiedFolders::Remove(platform::Platform& platform, const std::vector<std::string>& folders)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        folders, [&platform](const std::string& dir) { return platform.RemoveEmptyFolder(dir); }));
}

}  // namespace zwirnel::cleanup
