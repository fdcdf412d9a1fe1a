#include "scan/file_identity_set.h"
#include "scan/scan_object.h"

namespace zwirnel {

namespace {

// One open folder of the walk: its listing and how far the walk has come in it.
struct Folder {
    std::string dir;
    platform::FileIdentity identity;
    std::vector<platform::DirEntry> entries;
    std::size_t next = 0;
};

}  // namespace

void TScanObject::ScanRoot(const std::string& root)
{
    if (root.empty())
        return;
    const std::string dir = platform::WithTrailingSeparator(root);
    platform::FileIdentity identity;
    if (!platform_.DirectoryIdentity(dir, identity) || pseudoDevices_.contains(identity.device))
        return;
    ScanDir(dir, identity);
}

void TScanObject::ScanDir(const std::string& dir, const platform::FileIdentity& identity)
{
    // Depth first like a recursive walk, but on an explicit stack, so that a tree many
    // thousands of folders deep cannot exhaust the program's stack. The folders on the
    // stack are the path being walked: a folder already on it is not entered again, which
    // cuts the cycles that bind mounts can make.
    std::vector<Folder> path;
    FileIdentitySet onPath;
    auto enter = [&](std::string folderDir, platform::FileIdentity folderId) {
        Folder folder{std::move(folderDir), folderId, {}, 0};
        if (!platform_.ReadDirectory(folder.dir, folder.entries))
            return;
        onPath.insert(folderId);
        path.push_back(std::move(folder));
    };
    enter(dir, identity);

    while (!path.empty()) {
        Folder& folder = path.back();
        if (folder.next == folder.entries.size() || FStopped != 0) {
            onPath.erase(folder.identity);
            path.pop_back();
            continue;
        }
        const platform::DirEntry& entry = folder.entries[folder.next++];
        Tick();
        if (entry.name == "." || entry.name == "..")
            continue;
        switch (entry.type) {
        case platform::EntryType::Directory:
            if (!pseudoDevices_.contains(entry.identity.device) && !onPath.contains(entry.identity))
                enter(folder.dir + entry.name + platform::kPathSeparator, entry.identity);
            break;
        case platform::EntryType::RegularFile: {
            TreeNode* node = FTree->AddChild(nullptr);
            ++FFound;
            node->data.Name = entry.name;
            node->data.Dir = folder.dir;
            node->data.Size = entry.size;
            node->identity = entry.identity;
            break;
        }
        case platform::EntryType::Other:
            break;
        }
    }
}

void TScanObject::GroupBySize()
{
    SortBy(1, sdAscending);
    PNodeArray nodes;
    CollectNodes(nodes, nkPlain);
    const auto n = static_cast<std::int32_t>(nodes.size());
    if (n < 2)
        return;
    std::int32_t run = 0;
    for (std::int32_t j = 0; j <= n - 2; ++j) {
        if (nodes[j + 1]->data.Size == nodes[j]->data.Size) {
            ++run;
        } else {
            AddSizeGroup(nodes, run, j, nodes[j]->data.Size);
            run = 0;
        }
    }
    if (run > 0)
        AddSizeGroup(nodes, run, n - 1, nodes[n - 2]->data.Size);
    for (TreeNode* node : nodes)
        FTree->DeleteNode(node);
}

void TScanObject::AddSizeGroup(const PNodeArray& nodes, std::int32_t runLength, std::int32_t last,
                               std::int64_t size)
{
    if (runLength < 1)
        return;
    TreeNode* header = FTree->AddChild(nullptr);
    header->data.Size = size;
    for (std::int32_t i = last - runLength; i <= last; ++i) {
        const TreeNode* file = nodes[static_cast<std::size_t>(i)];
        TreeNode* member = FTree->AddChild(header);
        member->data = file->data;
        member->identity = file->identity;
        member->data.Ext = ExtensionOf(member->data.Name);
        member->Dummy = nkCandidate;
        ++FCandidates;
    }
}

}  // namespace zwirnel
