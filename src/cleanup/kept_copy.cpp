#include "cleanup/kept_copy.h"

namespace zwirnel::cleanup {

std::string PathOf(const TreeNode& entry)
{
    return entry.data.Dir + entry.data.Name;
}

platform::RecordedFile RecordedFileOf(const TreeNode& entry)
{
    return {.path = PathOf(entry), .identity = entry.identity, .size = entry.data.Size};
}

bool InDuplicateSet(const TreeNode& entry)
{
    return entry.Dummy == nkDuplicate && entry.parent && entry.parent->Dummy == nkDupGroup;
}

bool IsUnchanged(platform::Platform& platform, const TreeNode& entry)
{
    return platform.IsUnchangedFile(RecordedFileOf(entry));
}

const TreeNode* FirstUnchangedSibling(platform::Platform& platform, const TreeNode& entry,
                                      const std::function<bool(const TreeNode&)>& passes)
{
    if (!InDuplicateSet(entry))
        return nullptr;
    for (const TreeNode* other = entry.parent->firstChild; other; other = other->nextSibling) {
        if (other != &entry && other->Dummy == nkDuplicate && passes(*other) && IsUnchanged(platform, *other))
            return other;
    }
    return nullptr;
}

}  // namespace zwirnel::cleanup
