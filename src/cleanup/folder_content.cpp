/*
 * Gathers what the scan listed inside folder entries and compares it with what the disk holds now.
 * FilesInFolders turns the tree into one map of relative paths for each folder; LookAtFolder takes
 * such a map and walks the real folder recursively, sorting what it meets into changed files,
 * unseen entries and subfolders. The relative path links the two sides, so both must build it
 * alike: subfolder names with separators, then the file name. ProtectsFolder is a separate check
 * that needs no look at the disk.
 */
#include "cleanup/folder_content.h"

#include "platform/folder_key.h"
#include "scan/folder_sets.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace zwirnel::cleanup {

namespace {

// The folder that holds `dir` (ending in the separator), with its separator; empty for a root.
std::string_view ParentOf(std::string_view dir)
{
    // The closing separator is left out of the search, or the folder would be found as its own
    // parent.
    const std::size_t above =
        dir.size() < 2 ? std::string_view::npos : dir.rfind(platform::kPathSeparator, dir.size() - 2);
    return above == std::string_view::npos ? std::string_view() : dir.substr(0, above + 1);
}

bool IsDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

// Holds references to the path and the listed files, so it must not outlive them. It serves for
// one Look, which moves the result out.
class FolderLook {
public:
    FolderLook(const ListedFiles& files, const std::string& at, const FilesInFolder& listed)
        : files_(files), platform_(files.Platform()), at_(at), listed_(listed)
    {
    }

    // Starts from `looked` being true, and any folder that can't be opened or fully listed turns
    // it false. Callers should test `looked` before the lists: after a failed open, all the listed
    // files are reported as changed merely because the walk never met them.
    FolderOnDisk Look(const platform::FileIdentity& identity)
    {
        result_.looked = true;
        platform::FileHandle top = OpenTop(identity);
        if (!top.IsOpen())
            result_.looked = false;
        else
            Walk(top, at_, {});
        // Files that were met but differ were added by Walk already, so a path is not reported
        // twice.
        for (const auto& [relative, entry] : listed_) {
            if (!found_.contains(entry))
                result_.changed.push_back(relative);
        }
        return std::move(result_);
    }

private:
    // The folder through its parent's listing, where it must be the recorded folder itself, not
    // a link to it; a volume's top, which has no parent, by its path.
    platform::FileHandle OpenTop(const platform::FileIdentity& identity)
    {
        const std::string_view parent = ParentOf(at_);
        platform::FileIdentity now;
        // With no parent to list, the identity behind the path is compared before the folder is
        // opened.
        if (parent.empty())
            return platform_.DirectoryIdentity(at_, now) && now.SameFile(identity)
                       ? platform_.OpenDirectory({}, {}, at_)
                       : platform::FileHandle();
        const std::string parentDir(parent);
        // Cuts the bare name out of the path: for "/a/b/" with parent "/a/" this takes 5 - 3 - 1 =
        // 1 character from index 3, "b".
        const std::string_view name =
            std::string_view(at_).substr(parent.size(), at_.size() - parent.size() - 1);
        const platform::FileHandle above = platform_.OpenDirectory({}, {}, parentDir);
        platform::DirListing listing;
        if (!above.IsOpen() || !platform_.ListOpenDirectory(above, parentDir, listing))
            return {};
        // Name, type and identity must all match. A different folder put at the same path fails
        // here, and Look then reports the folder as not looked at.
        const bool recorded =
            std::ranges::any_of(listing.Entries(), [&](const platform::DirListing::Entry& entry) {
                return listing.Name(entry) == name && entry.type == platform::EntryType::Directory &&
                       entry.identity.SameFile(identity);
            });
        return recorded ? platform_.OpenDirectory(above, name, at_) : platform::FileHandle();
    }

    // `dir` is the full path and `relative` the path below the top, empty there; both end in the
    // separator further down, so names can be appended directly.
    void Walk(const platform::FileHandle& folder, const std::string& dir, const std::string& relative)
    {
        platform::DirListing listing;
        // A listing that was cut short counts as a failure, since the missing part could hold
        // files the scan did not see.
        if (!platform_.ListOpenDirectory(folder, dir, listing) || listing.CutShort()) {
            result_.looked = false;
            return;
        }
        for (const platform::DirListing::Entry& entry : listing.Entries()) {
            const std::string_view name = listing.Name(entry);
            if (IsDotEntry(name))
                continue;
            const std::string path = relative + std::string(name);
            const auto listedFile = listed_.find(path);
            if (listedFile != listed_.end()) {
                // Noted as found even if it has changed, or Look would add the same path again.
                found_.insert(listedFile->second);
                if (entry.type != platform::EntryType::RegularFile || !Unchanged(*listedFile->second, path))
                    result_.changed.push_back(path);
            }
            if (entry.type == platform::EntryType::Directory) {
                const std::string below = dir + std::string(name) + platform::kPathSeparator;
                const platform::FileHandle sub = platform_.OpenDirectory(folder, name, below);
                // The walk goes on with the other entries, but the folder as a whole no longer
                // counts as looked at.
                if (!sub.IsOpen()) {
                    result_.looked = false;
                    continue;
                }
                Walk(sub, below, path + platform::kPathSeparator);
                // Added after the recursion, which puts subfolders before the folder that holds
                // them: "a/b/" comes before "a/". Removing them in this order relies on it.
                result_.folders.push_back(path + platform::kPathSeparator);
            } else if (listedFile == listed_.end()) {
                result_.unseen.push_back(path);
            }
        }
    }

    bool Unchanged(const TreeNode& entry, const std::string& relative) const
    {
        // Starts from the recorded state and replaces just the path where the folder is looked at
        // in another place, so the file is still checked against what the scan recorded.
        platform::RecordedFile file = files_.Recorded(entry);
        const std::string path = at_ + relative;
        // Looked at elsewhere (in the trash, through the command's own handle of it), the path
        // is the command's, not the result file's.
        if (path != file.path) {
            file.path = path;
            file.withoutLinks = false;
        }
        return platform_.IsUnchangedFile(file);
    }

    const ListedFiles& files_;
    platform::Platform& platform_;
    const std::string& at_;
    const FilesInFolder& listed_;
    FolderOnDisk result_;
    // Listed entries met during the walk, in whatever state.
    std::unordered_set<const TreeNode*> found_;
};

}  // namespace

// Indexes the wanted folders by path, then takes each file of the duplicate groups and climbs from
// its folder to the root, looking for wanted folders on the way. A file below two of them, one
// inside the other, lands in both maps.
std::unordered_map<const TreeNode*, FilesInFolder> FilesInFolders(const ResultTree& tree,
                                                                  const std::vector<const TreeNode*>& folders)
{
    std::unordered_map<const TreeNode*, FilesInFolder> files;
    // A delete of files only makes its folder removal too: it must not cost a pass over the tree.
    if (folders.empty())
        return files;
    std::unordered_map<std::string, std::vector<std::pair<const TreeNode*, std::size_t>>> byPath;
    for (const TreeNode* folder : folders) {
        // Gives a folder without listed files an empty map, so that callers can use at() for each
        // folder they asked for.
        files.try_emplace(folder);
        std::string path = FolderEntryPath(*folder);
        // Taken before the path is moved from in the next statement.
        const std::size_t length = path.size();
        byPath[std::move(path)].emplace_back(folder, length);
    }
    // Each folder of the tree once: the folder entries that hold it, with where its relative
    // path begins.
    std::unordered_map<std::string, std::vector<std::pair<const TreeNode*, std::size_t>>> holders;
    const auto holdersOf =
        [&](std::string_view dir) -> const std::vector<std::pair<const TreeNode*, std::size_t>>& {
        // The climb is done once for each distinct folder; further files in it reuse the answer,
        // even where it is an empty list.
        const auto [known, added] = holders.try_emplace(std::string(dir));
        if (added) {
            // For "/a/b/" this looks up "/a/b/", "/a/" and "/". If "/a/" is wanted, its length 3
            // cuts "/a/b/" to "b/", and a file "x" there gets the relative path "b/x".
            for (std::string_view above = dir; !above.empty(); above = ParentOf(above)) {
                if (const auto found = byPath.find(std::string(above)); found != byPath.end())
                    known->second.insert(known->second.end(), found->second.begin(), found->second.end());
            }
        }
        return known->second;
    };
    for (TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy != nkDupGroup)
            continue;
        for (TreeNode* entry = node->FirstChild(); entry; entry = entry->NextSibling()) {
            const std::string_view dir = entry->data.Dir;
            for (const auto& [folder, length] : holdersOf(dir))
                files[folder].emplace(
                    std::string(dir.substr(length)) + std::string(std::string_view(entry->data.Name)), entry);
        }
    }
    return files;
}

// Covers answers for a folder inside a protected one. The comparison below handles the reverse, a
// protected folder somewhere inside this one, which removing the outer folder would take along.
bool ProtectsFolder(const ProtectedFolders& protectedFolders, const TreeNode& folder)
{
    const std::string path = FolderEntryPath(folder);
    if (protectedFolders.Covers(path))
        return true;
    const std::string key = platform::FolderKey(path);
    // The closing separator keeps the prefix test to whole names: "/a/" begins "/a/b/" but not
    // "/ab/".
    return std::ranges::any_of(protectedFolders.Folders(), [&key](const std::string& protectedFolder) {
        return platform::FolderKey(platform::WithTrailingSeparator(protectedFolder)).starts_with(key);
    });
}

FolderOnDisk LookAtFolder(const ListedFiles& files, const std::string& at,
                          const platform::FileIdentity& identity, const FilesInFolder& listed)
{
    return FolderLook(files, at, listed).Look(identity);
}

}  // namespace zwirnel::cleanup
