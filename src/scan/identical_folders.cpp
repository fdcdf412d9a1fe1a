#include "scan/identical_folders.h"

#include "platform/platform.h"
#include "scan/result_tree.h"
#include "scan/walk_store.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zwirnel {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// (file, set) for every file of the walk in a set of identical files, in file order.
using SetOfFile = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Which set each walked file lies in, found by the entries' folders and names: the tree does
// not know the walk's numbers, and two paths of one file must stay apart.
SetOfFile SetsOfFiles(const WalkStore& store, const std::vector<const TreeNode*>& sets)
{
    // The entries by folder (the tree keeps each folder's text once), each folder's by inode,
    // so that they are matched with the folder's files by numbers; only a file of the same
    // inode has its name compared.
    struct Listed {
        const std::string* dir;
        std::uint64_t inode;
        const TreeNode* entry;
        std::uint32_t set;
    };
    std::vector<Listed> listed;
    for (std::uint32_t set = 0; set < sets.size(); ++set) {
        for (const TreeNode* entry = sets[set]->FirstChild(); entry; entry = entry->NextSibling())
            listed.push_back({&entry->data.Dir.Text(), entry->identity.inode, entry, set});
    }
    std::ranges::sort(listed, [](const Listed& a, const Listed& b) {
        return a.dir != b.dir ? std::less<>{}(a.dir, b.dir) : a.inode < b.inode;
    });
    // Each folder's text is looked for once.
    std::unordered_map<std::string_view, std::uint32_t> folderOf;
    for (std::size_t at = 0; at < listed.size(); ++at) {
        if (at == 0 || listed[at].dir != listed[at - 1].dir)
            folderOf.emplace(*listed[at].dir, kNoFolder);
    }
    for (std::uint32_t folder = 0; folder < store.FolderCount() && !folderOf.empty(); ++folder) {
        if (const auto found = folderOf.find(store.Folder(folder).dir); found != folderOf.end())
            found->second = folder;
    }
    SetOfFile setOf;
    setOf.reserve(listed.size());
    std::vector<std::pair<std::uint64_t, std::uint32_t>> files;  // (inode, file) of one folder
    for (std::size_t run = 0; run < listed.size();) {
        const std::string* dir = listed[run].dir;
        const std::uint32_t folder = folderOf.at(*dir);
        files.clear();
        if (folder != kNoFolder) {
            const WalkFolder& walked = store.Folder(folder);
            for (std::uint32_t file = walked.firstFile; file < walked.firstFile + walked.fileCount; ++file)
                files.emplace_back(store.File(file).inode, file);
            std::ranges::sort(files);
        }
        auto candidate = files.begin();
        for (; run < listed.size() && listed[run].dir == dir; ++run) {
            const Listed& entry = listed[run];
            candidate = std::lower_bound(candidate, files.end(), std::pair{entry.inode, std::uint32_t{0}});
            // Hard links in one folder share an inode; the name tells them apart.
            for (auto same = candidate; same != files.end() && same->first == entry.inode; ++same) {
                if (store.Name(same->second) == entry.entry->data.Name) {
                    setOf.emplace_back(same->second, entry.set);
                    break;
                }
            }
        }
    }
    std::ranges::sort(setOf);
    return setOf;
}

// One entry of a folder as far as identity goes: its name, and the set of a file or the kind
// of a subfolder.
struct Entry {
    std::string_view name;
    std::uint32_t kind;
    bool folder;

    bool operator==(const Entry&) const = default;
};

// What the pass learns of one folder.
struct FolderFacts {
    std::uint32_t kind = kNone;  // folders of one kind are identical; kNone: identical to none
    std::uint32_t files = 0;     // files in and below it
    std::int64_t bytes = 0;      // their sizes added
};

// A folder's path (ending in the separator) as its parent's path and its own name; a
// volume's top ("/", "C:\") has no name and is its own parent.
std::pair<std::string_view, std::string_view> ParentAndName(std::string_view dir)
{
    const std::string_view inside = dir.substr(0, dir.size() - 1);
    const std::size_t separator = inside.rfind(platform::kPathSeparator);
    if (separator == std::string_view::npos)
        return {dir, {}};
    return {dir.substr(0, separator + 1), inside.substr(separator + 1)};
}

// The separator orders before every other byte: a folder's namesake with a longer name comes
// after everything below it, as the walk takes them.
bool BeforeInWalk(std::string_view a, std::string_view b)
{
    const auto [inA, inB] = std::ranges::mismatch(a, b);
    if (inA == a.end() || inB == b.end())
        return inA == a.end() && inB != b.end();
    if (*inA == platform::kPathSeparator || *inB == platform::kPathSeparator)
        return *inA == platform::kPathSeparator;
    return static_cast<unsigned char>(*inA) < static_cast<unsigned char>(*inB);
}

class FolderPass {
public:
    FolderPass(const WalkStore& store, SetOfFile setOf)
        : store_(store), setOf_(std::move(setOf)), facts_(store.FolderCount())
    {
        // Subfolders by parent; a subfolder's number is always above its parent's.
        childStart_.assign(facts_.size() + 1, 0);
        for (std::uint32_t folder = 0; folder < facts_.size(); ++folder) {
            if (store.Folder(folder).parent != kNoFolder)
                ++childStart_[store.Folder(folder).parent + 1];
        }
        std::partial_sum(childStart_.begin(), childStart_.end(), childStart_.begin());
        children_.resize(childStart_.back());
        std::vector<std::uint32_t> next(childStart_.begin(), childStart_.end() - 1);
        for (std::uint32_t folder = 0; folder < facts_.size(); ++folder) {
            if (store.Folder(folder).parent != kNoFolder)
                children_[next[store.Folder(folder).parent]++] = folder;
        }
    }

    // Gives every folder its kind, the subfolders before their parents.
    void Classify()
    {
        std::vector<Entry> entries;
        for (auto folder = static_cast<std::uint32_t>(facts_.size()); folder-- > 0;) {
            if (!Entries(folder, entries))
                continue;
            FolderFacts& facts = facts_[folder];
            const WalkFolder& walked = store_.Folder(folder);
            facts.files = walked.fileCount;
            for (std::uint32_t file = walked.firstFile; file < walked.firstFile + walked.fileCount; ++file)
                facts.bytes += store_.File(file).size;
            for (const std::uint32_t child : Children(folder)) {
                facts.files += facts_[child].files;
                facts.bytes += facts_[child].bytes;
            }
            facts.kind = KindOf(folder, entries);
        }
    }

    // The sets to list, each in walk order, the largest first.
    std::vector<std::vector<std::uint32_t>> ListedSets(const std::vector<std::uint32_t>& tops) const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> byKind;  // (kind, folder)
        for (std::uint32_t folder = 0; folder < facts_.size(); ++folder) {
            if (facts_[folder].kind != kNone && facts_[folder].files > 0)
                byKind.emplace_back(facts_[folder].kind, folder);
        }
        std::ranges::sort(byKind);
        std::vector<std::uint32_t> kindSize(representatives_.size(), 0);
        for (const auto& [kind, folder] : byKind)
            ++kindSize[kind];
        std::vector<std::vector<std::uint32_t>> listed;
        for (std::size_t run = 0; run < byKind.size(); run += kindSize[byKind[run].first]) {
            const std::uint32_t size = kindSize[byKind[run].first];
            std::vector<std::uint32_t> set;
            for (std::size_t at = run; at < run + size; ++at)
                set.push_back(byKind[at].second);
            if (size > 1 && !ImpliedByParents(set, kindSize))
                listed.push_back(std::move(set));
        }
        const auto before = [&](std::uint32_t a, std::uint32_t b) {
            const std::size_t topA = TopPosition(a, tops);
            const std::size_t topB = TopPosition(b, tops);
            return topA != topB ? topA < topB : BeforeInWalk(store_.Folder(a).dir, store_.Folder(b).dir);
        };
        for (std::vector<std::uint32_t>& set : listed)
            std::ranges::sort(set, before);
        std::ranges::sort(listed, [&](const auto& a, const auto& b) {
            const std::int64_t bytesA = facts_[a.front()].bytes;
            const std::int64_t bytesB = facts_[b.front()].bytes;
            return bytesA != bytesB ? bytesA > bytesB : before(a.front(), b.front());
        });
        return listed;
    }

    std::int64_t Bytes(std::uint32_t folder) const { return facts_[folder].bytes; }

private:
    std::span<const std::uint32_t> Children(std::uint32_t folder) const
    {
        return std::span(children_).subspan(childStart_[folder],
                                            childStart_[folder + 1] - childStart_[folder]);
    }

    // The folder's entries in name order; false when it cannot be identical to another.
    bool Entries(std::uint32_t folder, std::vector<Entry>& entries) const
    {
        entries.clear();
        const WalkFolder& walked = store_.Folder(folder);
        if (walked.leftOut != 0)
            return false;
        auto set = std::ranges::lower_bound(setOf_, walked.firstFile, {}, &SetOfFile::value_type::first);
        for (std::uint32_t file = walked.firstFile; file < walked.firstFile + walked.fileCount;
             ++file, ++set) {
            if (set == setOf_.end() || set->first != file)
                return false;
            entries.push_back({store_.Name(file), set->second, false});
        }
        const auto files = static_cast<std::ptrdiff_t>(entries.size());
        for (const std::uint32_t child : Children(folder)) {
            if (facts_[child].kind == kNone)
                return false;
            entries.push_back({ParentAndName(store_.Folder(child).dir).second, facts_[child].kind, true});
        }
        // Files and subfolders each come in name order, as the walk recorded them.
        std::ranges::inplace_merge(entries, entries.begin() + files, {}, &Entry::name);
        return true;
    }

    // The kind of `folder`, whose entries are `entries`: that of a folder seen before with the very same
    // entries, or a new one. The hash only finds the folders to compare with.
    std::uint32_t KindOf(std::uint32_t folder, const std::vector<Entry>& entries)
    {
        std::size_t hash = entries.size();
        for (const Entry& entry : entries) {
            const std::size_t own =
                std::hash<std::string_view>{}(entry.name) ^
                (std::size_t{entry.kind} << 1 | (entry.folder ? 1 : 0)) * 0x9E3779B97F4A7C15ULL;
            hash = (hash ^ own) * 0x100000001B3ULL;
        }
        const auto [from, to] = kinds_.equal_range(hash);
        for (auto seen = from; seen != to; ++seen) {
            if (Entries(representatives_[seen->second], representativeEntries_) &&
                representativeEntries_ == entries)
                return seen->second;
        }
        const auto kind = static_cast<std::uint32_t>(representatives_.size());
        representatives_.push_back(folder);
        kinds_.emplace(hash, kind);
        return kind;
    }

    // True when the folders of `set` are the namesakes inside the folders of one set, one in
    // each: that set says all there is to say of them.
    bool ImpliedByParents(const std::vector<std::uint32_t>& set,
                          const std::vector<std::uint32_t>& kindSize) const
    {
        const std::uint32_t parent = store_.Folder(set.front()).parent;
        if (parent == kNoFolder || facts_[parent].kind == kNone)
            return false;
        const std::uint32_t parentKind = facts_[parent].kind;
        return kindSize[parentKind] == set.size() && std::ranges::all_of(set, [&](std::uint32_t folder) {
                   const std::uint32_t above = store_.Folder(folder).parent;
                   return above != kNoFolder && facts_[above].kind == parentKind;
               });
    }

    std::size_t TopPosition(std::uint32_t folder, const std::vector<std::uint32_t>& tops) const
    {
        while (store_.Folder(folder).parent != kNoFolder)
            folder = store_.Folder(folder).parent;
        return static_cast<std::size_t>(std::ranges::find(tops, folder) - tops.begin());
    }

    const WalkStore& store_;
    const SetOfFile setOf_;
    std::vector<FolderFacts> facts_;
    std::vector<std::uint32_t> childStart_;
    std::vector<std::uint32_t> children_;
    // One folder of each kind, whose entries a folder of the same hash is compared with.
    std::vector<std::uint32_t> representatives_;
    std::unordered_multimap<std::size_t, std::uint32_t> kinds_;
    std::vector<Entry> representativeEntries_;
};

}  // namespace

void AddIdenticalFolders(const WalkStore& store, const std::vector<std::uint32_t>& tops, ResultTree& tree)
{
    std::vector<const TreeNode*> fileSets;
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkDupGroup)
            fileSets.push_back(node);
    }
    FolderPass pass(store, SetsOfFiles(store, fileSets));
    pass.Classify();
    std::vector<TreeNode*> folderSets;
    for (const std::vector<std::uint32_t>& set : pass.ListedSets(tops)) {
        TreeNode* header = tree.AddChild(nullptr);
        header->Dummy = nkFolderGroup;
        header->data.Size = pass.Bytes(set.front());
        for (const std::uint32_t folder : set) {
            const WalkFolder& walked = store.Folder(folder);
            const auto [parent, name] = ParentAndName(walked.dir);
            TreeNode* entry = tree.AddChild(header);
            entry->Dummy = nkFolder;
            entry->CheckType = ctCheckBox;
            entry->data.Name = tree.KeepName(name);
            entry->data.Dir = tree.Folder(parent);
            entry->data.Size = pass.Bytes(folder);
            entry->identity = walked.identity;
        }
        folderSets.push_back(header);
    }
    // Each folder set before the file sets of its size or smaller, the others where they stand.
    std::vector<TreeNode*> order;
    auto nextFolderSet = folderSets.begin();
    for (TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkFolderGroup)
            break;
        for (; nextFolderSet != folderSets.end() && node->Dummy == nkDupGroup &&
               (*nextFolderSet)->data.Size >= node->data.Size;
             ++nextFolderSet)
            order.push_back(*nextFolderSet);
        order.push_back(node);
    }
    order.insert(order.end(), nextFolderSet, folderSets.end());
    tree.Reorder(nullptr, order);
}

}  // namespace zwirnel
