/*
 * Checks the files behind list entries just before a command changes them. Recorded turns an entry
 * into the path, identity and size the platform compares; IsUnchanged asks about one file,
 * FirstUnchangedSibling walks a set with it, and MatchesKeptCopy compares bytes where a result
 * file's claim is not enough. No answer is cached, so each holds only for the moment of the call.
 */
#include "cleanup/kept_copy.h"

#include "cleanup/same_content.h"

namespace zwirnel::cleanup {

std::string PathOf(const TreeNode& entry)
{
    return entry.data.Dir + entry.data.Name;
}

bool InDuplicateSet(const TreeNode& entry)
{
    return entry.Dummy == nkDuplicate && entry.Parent() && entry.Parent()->Dummy == nkDupGroup;
}

const TreeNode* LastCopyGroup(const TreeNode& entry)
{
    if (entry.Dummy == nkUnique)
        return &entry;
    return InDuplicateSet(entry) ? entry.Parent() : nullptr;
}

platform::RecordedFile ListedFiles::Recorded(const TreeNode& entry) const
{
    return {.path = PathOf(entry),
            .identity = entry.identity,
            .size = entry.data.Size,
            .withoutLinks = source_ == EntrySource::ResultFile};
}

bool ListedFiles::IsUnchanged(const TreeNode& entry) const
{
    return platform_.IsUnchangedFile(Recorded(entry));
}

const TreeNode* ListedFiles::FirstUnchangedSibling(const TreeNode& entry,
                                                   const std::function<bool(const TreeNode&)>& passes) const
{
    if (!InDuplicateSet(entry))
        return nullptr;
    for (const TreeNode* other = entry.Parent()->FirstChild(); other; other = other->NextSibling()) {
        // The disk is asked last, so an entry that `passes` rules out costs no file access.
        if (other != &entry && other->Dummy == nkDuplicate && passes(*other) && IsUnchanged(*other))
            return other;
    }
    return nullptr;
}

bool ListedFiles::MatchesKeptCopy(const TreeNode& entry, const TreeNode& kept) const
{
    // Cheapest test first: bytes are read only for a result file's entries that are not one file.
    return source_ == EntrySource::Scan || entry.identity.SameFile(kept.identity) ||
           SameContent(platform_, Recorded(entry), Recorded(kept));
}

}  // namespace zwirnel::cleanup
