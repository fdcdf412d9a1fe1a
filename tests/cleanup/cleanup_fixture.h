#pragma once

#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "platform/platform.h"
#include "scan/result_tree.h"
#include "support/change_step_platform.h"
#include "support/listed_entry.h"
#include "support/native_path.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zwirnel::test {

// Duplicate sets over files of a temporary tree, recorded as a scan records them.
class CleanupTest : public testing::Test {
protected:
    // A set of the files at the relative paths, in that order; returns its entries.
    std::vector<TreeNode*> AddSet(const TempTree& files, std::initializer_list<const char*> paths)
    {
        TreeNode* header = tree.AddChild(nullptr);
        header->Dummy = nkDupGroup;
        std::vector<TreeNode*> entries;
        for (const char* path : paths)
            entries.push_back(AddEntry(*header, files.Path(path)));
        return entries;
    }

    // An entry for the file at `full` behind the last of the set of `header`.
    TreeNode* AddEntry(TreeNode& header, const std::string& full)
    {
        const platform::PathParts parts = platform::SplitPath(full);
        const platform::DirListing::Entry found = Look(full);
        TreeNode* entry = tree.AddChild(&header);
        entry->Dummy = nkDuplicate;
        tree.SetFile(*entry, parts.name, parts.folder, found.size);
        entry->identity = found.identity;
        entry->identity.times = platform.OpenForCompare(full, found.size).times;
        return entry;
    }

    platform::DirListing::Entry Look(const std::string& path) { return ListedEntry(platform, path); }

    ResultTree tree;
    platform::Platform& platform = platform::NativePlatform();
    cleanup::ListedFiles scanned{platform, cleanup::EntrySource::Scan};
    // For what the machine's platform cannot be made to do at the right moment.
    ChangeStepPlatform steps{platform};
    cleanup::ProtectedFolders protectedFolders;
};

}  // namespace zwirnel::test
