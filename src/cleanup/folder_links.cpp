/*
 * Replaces the files of one folder by hard links to their counterparts in another folder of its
 * set. It picks the kept folder, pairs the listed files of both by relative path and passes each
 * pair to ReplaceWithHardLink. One file's failure does not stop the rest, so the result carries an
 * outcome for each.
 */
#include "cleanup/folder_links.h"

#include "cleanup/folder_content.h"
#include "cleanup/hard_links.h"

namespace zwirnel::cleanup {

FolderLinks ReplaceFolderWithHardLinks(const ListedFiles& files, const ResultTree& tree,
                                       const TreeNode& folder,
                                       const std::function<bool(const TreeNode&)>& replaced,
                                       const ProtectedFolders& protectedFolders)
{
    FolderLinks links;
    if (ProtectsFolder(protectedFolders, folder))
        return links;
    for (const TreeNode* other = folder.Parent()->FirstChild(); other && !links.kept;
         other = other->NextSibling()) {
        if (other != &folder && other->Dummy == nkFolder && !replaced(*other) &&
            !other->identity.SameFile(folder.identity))
            links.kept = other;
    }
    if (!links.kept)
        return links;
    const auto contents = FilesInFolders(tree, {&folder, links.kept});
    const FilesInFolder& theirs = contents.at(links.kept);
    for (const auto& [relative, entry] : contents.at(&folder)) {
        const auto counterpart = theirs.find(relative);
        // The same relative path is not enough: both entries must also belong to the same group of
        // duplicates.
        if (counterpart == theirs.end() || counterpart->second->Parent() != entry->Parent()) {
            links.files.push_back({entry, EntryOutcome::Failed});
            continue;
        }
        const TreeNode* kept = counterpart->second;
        // Names all entries but the counterpart as replaced, which steers the choice of kept copy
        // to the file in the kept folder.
        links.files.push_back(
            {entry,
             ReplaceWithHardLink(
                 files, *entry, [kept](const TreeNode& other) { return &other != kept; }, protectedFolders)});
    }
    return links;
}

}  // namespace zwirnel::cleanup
