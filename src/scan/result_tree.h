#pragma once

#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/text_pool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zwirnel {

enum TCheckType : std::uint8_t { ctNone, ctCheckBox };
enum TCheckState : std::uint8_t { csUncheckedNormal, csCheckedNormal };
enum TSortDirection : std::uint8_t { sdAscending, sdDescending };

struct TreeNode {
    Fi data;
    // Where the walked file lives, kept beside its Fi: two paths of one file must never be
    // offered as duplicates, and later commands check the file has not changed since.
    platform::FileIdentity identity;
    std::uint8_t Dummy = nkPlain;  // the node's kind byte (TNodeKind)
    TCheckType CheckType = ctNone;
    TCheckState CheckState = csUncheckedNormal;
    bool Expanded = false;
    std::uint32_t ChildCount = 0;
    // Where the list's model keeps the node; the model's alone to write.
    std::uint32_t ListPosition = 0;

    // The links are the tree's alone to write; readers go through these.
    TreeNode* Parent() const { return parent_; }
    TreeNode* FirstChild() const { return firstChild_; }
    TreeNode* NextSibling() const { return nextSibling_; }
    // The previous sibling, and for a first child the last one.
    TreeNode* PrevOrLast() const { return prevOrLast_; }
    TreeNode* LastChild() const { return firstChild_ ? firstChild_->prevOrLast_ : nullptr; }

private:
    friend class ResultTree;
    TreeNode* parent_ = nullptr;
    TreeNode* firstChild_ = nullptr;
    TreeNode* nextSibling_ = nullptr;
    // So a parent finds its last child without a link of its own in every node.
    TreeNode* prevOrLast_ = nullptr;
};

inline constexpr int kColumnCount = 4;

struct TreeHeader {
    int SortColumn = 1;
    TSortDirection SortDirection = sdAscending;
    std::array<int, kColumnCount> ImageIndex{-1, 0, -1, -1};  // 0 ascending arrow, 1 descending
};

// The tree that holds a scan's working data and its result. Nodes live in one store
// owned by the tree; a deleted node's slot is reused by the next new node.
class ResultTree {
public:
    ResultTree() = default;
    ResultTree(const ResultTree&) = delete;
    ResultTree& operator=(const ResultTree&) = delete;

    TreeNode* GetFirst() const { return root_.firstChild_; }
    // The invisible parent of the top level.
    const TreeNode& Root() const { return root_; }
    // Pre-order successor: first child, else next sibling, else an ancestor's next sibling.
    TreeNode* GetNext(const TreeNode* node) const;
    // Appends a new empty node as the last child of `parent`, or of the top level.
    TreeNode* AddChild(TreeNode* parent);
    // Creates a new empty node at the very front of the top level.
    TreeNode* InsertFirst();
    // Removes `node` with all its descendants.
    void DeleteNode(TreeNode* node);
    void Clear();
    // Exchanges the whole content, header state included, with `other`; so a tree built on
    // the side takes the place of this one only once it is complete.
    void Swap(ResultTree& other);

    // Links the children of `parent` (nullptr for the top level) in the order of `children`,
    // which holds each of them once.
    void Reorder(TreeNode* parent, const std::vector<TreeNode*>& children);

    // The handle of folder `dir` for this tree's nodes; every folder's text is kept once.
    FolderPath Folder(std::string_view dir);
    // The name `name` for this tree's nodes, kept in the tree's text pool.
    NodeName KeepName(std::string_view name);
    // The name `name` for this tree's nodes, without a copy: its bytes lie in a block that is
    // given to HoldNames before its owner lets go of it.
    NodeName HeldName(std::string_view name) const { return NodeName(name); }
    // Keeps blocks of names that nodes of this tree name through HeldName. Into a tree that
    // holds none yet, this cannot fail.
    void HoldNames(std::vector<std::unique_ptr<char[]>> blocks);
    // Makes `node` the file `dir` + `name` of `size`, its extension taken from the name.
    void SetFile(TreeNode& node, std::string_view name, std::string_view dir, std::int64_t size);
    // The same with a name and a folder this tree holds already.
    void SetFile(TreeNode& node, NodeName name, FolderPath dir, std::int64_t size);

    void FullExpand();

    TreeHeader Header;

private:
    TreeNode* NewNode();
    void Link(TreeNode* node, TreeNode* parent, bool atFront);
    void Unlink(TreeNode* node);

    TreeNode root_;
    // Nodes in blocks of many: a deque's small blocks would waste a third of every node.
    static constexpr std::size_t kBlockNodes = 256;
    std::vector<std::unique_ptr<TreeNode[]>> blocks_;
    std::size_t usedInLastBlock_ = kBlockNodes;
    std::vector<TreeNode*> freeNodes_;
    std::vector<TreeNode*> scratch_;
    // Set elements keep their address while the set grows, so the nodes' handles stay valid.
    struct FolderHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, FolderHash, std::equal_to<>> folders_;
    TextPool names_;
    std::vector<std::unique_ptr<char[]>> heldNames_;
};

}  // namespace zwirnel
