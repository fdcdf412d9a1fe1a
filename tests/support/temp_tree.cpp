/*
 * Turns descriptions of files, folders and links into a real tree that lives as long as its
 * TempTree object. The functions at the top only fill a TreeEntry; nothing touches the disk until
 * the constructor or Add() passes it to the system's Build().
 */
#include "support/temp_tree.h"

#include "platform/platform.h"
#include "support/temp_tree_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zwirnel::test {

TreeEntry File(std::string path, std::string content, mode_t mode)
{
    return {TreeEntry::Kind::File, std::move(path), std::move(content), 0, mode};
}

TreeEntry Sparse(std::string path, std::int64_t size, std::string tail)
{
    return {TreeEntry::Kind::Sparse, std::move(path), std::move(tail), size, 0644};
}

TreeEntry Folder(std::string path, mode_t mode)
{
    return {TreeEntry::Kind::Folder, std::move(path), {}, 0, mode};
}

TreeEntry Symlink(std::string path, std::string target)
{
    return {TreeEntry::Kind::Symlink, std::move(path), std::move(target), 0, 0};
}

TreeEntry HardLink(std::string path, std::string existing)
{
    return {TreeEntry::Kind::HardLink, std::move(path), std::move(existing), 0, 0};
}

TreeEntry Fifo(std::string path)
{
    return {TreeEntry::Kind::Fifo, std::move(path), {}, 0, 0644};
}

TempTree::TempTree(std::vector<TreeEntry> entries) : root_(system::MakeTreeRoot())
{
    try {
        // Order matters: a hard link needs its existing file built before it.
        for (const TreeEntry& entry : entries)
            Add(entry);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the partial tree
        // is removed here.
        try {
            system::RemoveTree(root_);
        } catch (const std::exception&) {
            // The failure to build is the one worth reporting.
        }
        throw;
    }
}

TempTree::~TempTree()
{
    // An exception that left the destructor would end the whole test program.
    try {
        system::RemoveTree(root_);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

std::string TempTree::Path(std::string relative) const
{
    std::replace(relative.begin(), relative.end(), '/', platform::kPathSeparator);
    return root_ + relative;
}

void TempTree::Add(const TreeEntry& entry)
{
    system::Build(root_, entry);
}

}  // namespace zwirnel::test
