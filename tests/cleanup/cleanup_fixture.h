#pragma once

#include "cleanup/protected_folders.h"
#include "platform/posix/posix_platform.h"
#include "scan/result_tree.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
        for (const char* path : paths) {
            const std::string full = files.Path(path);
            struct stat info {};
            EXPECT_EQ(::lstat(full.c_str(), &info), 0) << full;
            TreeNode* entry = tree.AddChild(header);
            entry->Dummy = nkDuplicate;
            const auto slash = full.rfind('/');
            entry->data = {full.substr(slash + 1), full.substr(0, slash + 1), {}, info.st_size};
            entry->identity = {static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino),
                               std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
            entries.push_back(entry);
        }
        return entries;
    }

    static struct stat Stat(const std::string& path)
    {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }

    ResultTree tree;
    platform::posix::PosixPlatform platform;
    cleanup::ProtectedFolders protectedFolders;
};

}  // namespace zwirnel::test
