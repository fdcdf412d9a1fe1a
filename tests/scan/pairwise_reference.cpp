/*
 * Finds duplicate files in the plainest way, comparing files of equal size two at a time on one
 * thread, to give a result that a faster scan can be held against. Scan leads through the steps:
 * ScanDir records the files, GroupBySize puts those of equal size below a header, and CompareGroup
 * compares them and has AddDuplicateSet list what matches. The progress of a file is kept in its
 * node's Dummy, which goes from nkCandidate to nkDuplicate, nkConsumed or nkDenied. The tree and
 * the size and block counts of the current group are members shared by these steps, so the order
 * of calls matters.
 */
#include "pairwise_reference.h"

#include "scan/node_order.h"
#include "support/moved_leaf.h"

#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace zwirnel::test {

namespace {

constexpr std::int64_t kBlock = 4096;

std::string PathOf(const TreeNode* node)
{
    return node->data.Dir + node->data.Name;
}

// Where a file or folder lives on disk, whatever path reached it.
using Place = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

// Leaves out the times, so that two paths of one file give the same place.
Place PlaceOf(const platform::FileIdentity& id)
{
    return {id.device, id.inode};
}

}  // namespace

// One member of a group and its file. An Open file stays open until the group is done, a Deferred
// one is opened for a comparison and closed after it, and a Changed one is not compared. Unused
// stands for a member that was not opened or was denied.
struct PairwiseReference::Handle {
    enum class State : std::uint8_t { Unused, Open, Changed, Deferred };

    TreeNode* member = nullptr;
    State state = State::Unused;
    // Stays true when the file is closed again to free its descriptor, so that the last pass of
    // CompareGroup does not open it once more.
    bool everOpened = false;
    platform::FileHandle file;
};

void PairwiseReference::Scan(const std::vector<std::string>& roots, ResultTree& tree)
{
    tree_ = &tree;
    tree.Clear();
    pseudoDevices_ = platform_.PseudoFileSystemDevices();
    for (const std::string& root : roots) {
        if (root.empty())
            continue;
        const std::string dir = platform::WithTrailingSeparator(root);
        platform::FileIdentity identity;
        if (platform_.DirectoryIdentity(dir, identity) && !pseudoDevices_.contains(identity.device))
            ScanDir(dir, identity);
    }
    GroupBySize();
    for (TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        if (node->Dummy == nkPlain && node->ChildCount > 1) {
            std::vector<TreeNode*> members(node->ChildCount);
            for (TreeNode*& member : members) {
                // Moves the outer loop's node along to the last member, so the walk goes on with
                // the next header. The sets that CompareGroup adds go to the front of the tree,
                // behind the walk, and are not met.
                node = tree.GetNext(node);
                member = node;
            }
            CompareGroup(members);
        }
    }
    // The denied files are moved out before the size headers are deleted below, as they still hang
    // under those headers. Their own header is inserted last and so stands above the duplicate
    // sets.
    const std::vector<TreeNode*> denied = Collect(nkDenied);
    if (!denied.empty()) {
        TreeNode* header = tree.InsertFirst();
        header->Dummy = nkDeniedGroup;
        header->data.Name = tree.KeepName("Zugriff verweigert.");
        header->data.Size = -1;
        for (TreeNode* node : denied)
            MoveLeaf(tree, node, header);
    }
    // What is still plain here are the size headers. They go together with the members left below
    // them, those without a partner and those already copied into a set.
    for (TreeNode* node : Collect(nkPlain))
        tree.DeleteNode(node);
    tree.FullExpand();
}

void PairwiseReference::ScanDir(const std::string& dir, const platform::FileIdentity& identity)
{
    struct Folder {
        std::string dir;
        platform::FileIdentity identity;
        platform::DirListing listing;
        std::size_t next = 0;
    };
    std::vector<Folder> path;
    // Holds just the folders from the root down to the current one. A folder that is its own
    // ancestor is therefore not entered, while one reached by two separate paths is read both
    // times.
    std::set<Place> onPath;
    auto enter = [&](std::string folderDir, platform::FileIdentity folderId) {
        Folder folder{std::move(folderDir), folderId, {}, 0};
        if (!platform_.ListDirectory(folder.dir, folder.listing))
            return;
        // Done after the listing has succeeded, so that a place is on record exactly as long as
        // its folder is on the stack.
        onPath.insert(PlaceOf(folderId));
        path.push_back(std::move(folder));
    };
    enter(dir, identity);
    while (!path.empty()) {
        Folder& folder = path.back();
        if (folder.next == folder.listing.Entries().size()) {
            onPath.erase(PlaceOf(folder.identity));
            path.pop_back();
            continue;
        }
        // The index moves on before a subfolder is entered, so the walk resumes behind it.
        // Entering may reallocate the stack, so neither folder nor entry may be used after the
        // call to enter.
        const platform::DirListing::Entry& entry = folder.listing.Entries()[folder.next++];
        const std::string name(folder.listing.Name(entry));
        if (name == "." || name == "..")
            continue;
        // Entries that are neither folders nor regular files are passed over and not counted.
        if (entry.type == platform::EntryType::Directory) {
            if (!pseudoDevices_.contains(entry.identity.device) && !onPath.contains(PlaceOf(entry.identity)))
                enter(folder.dir + name + platform::kPathSeparator, entry.identity);
        } else if (entry.type == platform::EntryType::RegularFile) {
            TreeNode* node = tree_->AddChild(nullptr);
            ++FFound;
            tree_->SetFile(*node, name, folder.dir, entry.size);
            node->identity = entry.identity;
        }
    }
}

void PairwiseReference::GroupBySize()
{
    // The search for runs below needs equal sizes side by side. Ascending order also means that
    // the largest sets are inserted at the front last and end up on top.
    SortTree(*tree_, 1, sdAscending);
    const std::vector<TreeNode*> nodes = Collect(nkPlain);
    for (std::size_t run = 0; run < nodes.size();) {
        std::size_t end = run + 1;
        while (end < nodes.size() && nodes[end]->data.Size == nodes[run]->data.Size)
            ++end;
        // A file alone with its size cannot have a copy and gets no header: sizes 5, 7, 7, 9 give
        // one header with two candidates.
        if (end - run > 1) {
            TreeNode* header = tree_->AddChild(nullptr);
            header->data.Size = nodes[run]->data.Size;
            for (std::size_t i = run; i < end; ++i) {
                TreeNode* member = tree_->AddChild(header);
                member->data = nodes[i]->data;
                member->identity = nodes[i]->identity;
                member->Dummy = nkCandidate;
                ++FCandidates;
            }
        }
        run = end;
    }
    for (TreeNode* node : nodes)
        tree_->DeleteNode(node);
}

void PairwiseReference::CompareGroup(const std::vector<TreeNode*>& members)
{
    const std::size_t n = members.size();
    std::vector<Handle> handles(n);
    std::set<Place> seen;
    bool outOfDescriptors = false;
    for (std::size_t i = 0; i < n; ++i) {
        Handle& handle = handles[i];
        handle.member = members[i];
        // A further path of a file already in the group is neither opened nor reported as a copy.
        // The first path in member order is the one that stays.
        if (!seen.insert(PlaceOf(members[i]->identity)).second) {
            members[i]->Dummy = nkConsumed;
            continue;
        }
        if (outOfDescriptors) {
            handle.state = Handle::State::Deferred;
            continue;
        }
        platform::OpenResult opened = platform_.OpenForCompare(PathOf(members[i]), members[i]->data.Size);
        switch (opened.status) {
        case platform::OpenStatus::Opened:
            handle.state = Handle::State::Open;
            handle.everOpened = true;
            handle.file = std::move(opened.handle);
            break;
        case platform::OpenStatus::Denied:
            members[i]->Dummy = nkDenied;
            break;
        case platform::OpenStatus::Changed:
        case platform::OpenStatus::Vanished:
            handle.state = Handle::State::Changed;
            break;
        case platform::OpenStatus::NoDescriptors:
            outOfDescriptors = true;
            handle.state = Handle::State::Deferred;
            // Gives back two descriptors, as comparing two deferred files takes two at once. The
            // latest opened go first: with six files open when the seventh fails, indexes 5 and 4
            // are closed and 0 to 3 stay open.
            for (std::size_t k = i, released = 0; k-- > 0 && released < 2;) {
                if (handles[k].state == Handle::State::Open) {
                    handles[k].file.Close();
                    handles[k].state = Handle::State::Deferred;
                    ++released;
                }
            }
            break;
        }
    }
    groupSize_ = members.back()->data.Size;
    // A size of 70000 gives 17 full blocks and 368 bytes, so 18 blocks. A size of 0 gives no
    // block, and two empty files that can be opened count as equal without a read.
    blockCount_ = static_cast<std::int32_t>(groupSize_ / kBlock);
    lastBlockSize_ = static_cast<std::int32_t>(groupSize_ % kBlock);
    if (lastBlockSize_ != 0)
        ++blockCount_;
    for (std::size_t j = 0; j < n; ++j) {
        bool found = false;
        // Read once before the loop, because the first match turns member j into a duplicate and
        // the search for further copies must still go on. It ends early only if opening j turns
        // out to be denied.
        const bool candidate = members[j]->Dummy == nkCandidate;
        for (std::size_t k = j + 1; candidate && k < n && members[j]->Dummy != nkDenied; ++k) {
            if (members[k]->Dummy != nkCandidate)
                continue;
            FFileOne = members[j]->data.Name;
            FFileTwo = members[k]->data.Name;
            if (CompareFiles(handles[j], handles[k]) == 1) {
                members[k]->Dummy = nkDuplicate;
                members[j]->Dummy = nkDuplicate;
                found = true;
            }
        }
        if (found)
            AddDuplicateSet(members, members[j]->data.Size);
        // Counts members and not comparisons, so links and denied files are included and a group
        // adds its full size.
        ++FProcessed;
    }
    for (Handle& handle : handles)
        handle.file.Close();
    for (Handle& handle : handles) {
        // A deferred file that no comparison has opened is tried once here, so that a denied one
        // still reaches the list of denied files. The handles were closed first to have
        // descriptors free.
        if (handle.state == Handle::State::Deferred && !handle.everOpened &&
            handle.member->Dummy == nkCandidate && Acquire(handle))
            handle.file.Close();
    }
}

// Makes the file ready for reading if it can. A deferred file stays Deferred even when opened,
// which tells CompareFiles to close it again. Denied and changed files leave that state and are
// not tried a second time, while a lack of descriptors leaves it as it is for a later attempt.
bool PairwiseReference::Acquire(Handle& handle)
{
    if (handle.state == Handle::State::Open)
        return true;
    if (handle.state != Handle::State::Deferred)
        return false;
    platform::OpenResult opened = platform_.OpenForCompare(PathOf(handle.member), groupSize_);
    switch (opened.status) {
    case platform::OpenStatus::Opened:
        handle.file = std::move(opened.handle);
        handle.everOpened = true;
        return true;
    case platform::OpenStatus::Denied:
        handle.member->Dummy = nkDenied;
        handle.state = Handle::State::Unused;
        return false;
    case platform::OpenStatus::Changed:
    case platform::OpenStatus::Vanished:
        handle.state = Handle::State::Changed;
        return false;
    case platform::OpenStatus::NoDescriptors:
        return false;
    }
    return false;
}

// Returns 1 for equal contents and -1 for anything else, a file that could not be opened or read
// in full included.
std::int32_t PairwiseReference::CompareFiles(Handle& a, Handle& b)
{
    std::int32_t result = -1;
    if (Acquire(a) && Acquire(b)) {
        std::array<std::byte, kBlock> first;
        std::array<std::byte, kBlock> second;
        std::int64_t offset = 0;
        result = 1;
        for (std::int32_t block = 0; block < blockCount_; ++block) {
            const std::int64_t position = offset;
            offset += kBlock;
            // With a size of 4097 the first block ends at 4096 and is read whole, and the second
            // would end at 8192, past the file, so one byte is read.
            const auto length = static_cast<std::size_t>(offset > groupSize_ ? lastBlockSize_ : kBlock);
            if (platform_.ReadAt(a.file, position, std::span(first).first(length)) !=
                    static_cast<std::int64_t>(length) ||
                platform_.ReadAt(b.file, position, std::span(second).first(length)) !=
                    static_cast<std::int64_t>(length) ||
                std::memcmp(first.data(), second.data(), length) != 0) {
                result = -1;
                break;
            }
        }
    }
    // Also reached when the second file could not be opened, so a deferred first file does not
    // keep its descriptor.
    for (Handle* handle : {&a, &b}) {
        if (handle->state == Handle::State::Deferred)
            handle->file.Close();
    }
    return result;
}

void PairwiseReference::AddDuplicateSet(const std::vector<TreeNode*>& members, std::int64_t size)
{
    TreeNode* header = tree_->InsertFirst();
    header->Dummy = nkDupGroup;
    header->data.Size = size;
    for (TreeNode* member : members) {
        if (member->Dummy != nkDuplicate)
            continue;
        TreeNode* entry = tree_->AddChild(header);
        entry->Dummy = nkDuplicate;
        entry->CheckState = csUncheckedNormal;
        entry->CheckType = ctCheckBox;
        entry->data = member->data;
        entry->identity = member->identity;
        // Takes the original out of the group, so that a later member neither compares with it nor
        // collects it into another set. The node itself stays until Scan deletes the header, which
        // keeps the pointers in members valid.
        member->Dummy = nkConsumed;
    }
}

// Returns a list made beforehand, so that callers can move or delete the nodes without upsetting a
// walk over the tree.
std::vector<TreeNode*> PairwiseReference::Collect(std::uint8_t kind) const
{
    std::vector<TreeNode*> nodes;
    for (TreeNode* node = tree_->GetFirst(); node; node = tree_->GetNext(node)) {
        if (node->Dummy == kind)
            nodes.push_back(node);
    }
    return nodes;
}

}  // namespace zwirnel::test
