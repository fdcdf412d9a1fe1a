#pragma once

#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/node_store.h"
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
    // The bytes after the data and after the identity take the place of their padding.
    [[no_unique_address]] Fi data;
    std::uint32_t ChildCount = 0;
    // Where the walked file lives, kept beside its Fi: two paths of one file must never be
    // offered as duplicates, and later commands check the file has not changed since.
    [[no_unique_address]] platform::FileIdentity identity;
    std::uint8_t Dummy = nkPlain;  // the node's kind byte (TNodeKind)
    TCheckType CheckType : 1 = ctNone;
    TCheckState CheckState : 1 = csUncheckedNormal;
    bool Expanded : 1 = false;
    // Where the list's model keeps the node; the model's alone to write.
    std::uint32_t ListPosition = 0;

    TreeNode() = default;
    // A node follows its links through the store it lies in: a copy elsewhere could not.
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // The links are the tree's alone to write; readers go through these.
    TreeNode* Parent() const { return Linked(parent_); }
    TreeNode* FirstChild() const { return Linked(firstChild_); }
    TreeNode* NextSibling() const { return Linked(nextSibling_); }
    // The previous sibling, and for a first child the last one.
    TreeNode* PrevOrLast() const { return Linked(prevOrLast_); }
    TreeNode* LastChild() const
    {
        const TreeNode* first = FirstChild();
        return first ? first->PrevOrLast() : nullptr;
    }

private:
    friend class ResultTree;
    TreeNode* Linked(NodeLink link) const;

    NodeLink parent_ = 0;
    NodeLink firstChild_ = 0;
    NodeLink nextSibling_ = 0;
    // So a parent finds its last child without a link of its own in every node.
    NodeLink prevOrLast_ = 0;
};

inline TreeNode* TreeNode::Linked(NodeLink link) const
{
    return link ? NodeStore<TreeNode>::At(this, link) : nullptr;
}

// A result may hold millions of nodes.
static_assert(sizeof(TreeNode) <= 96);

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
    ResultTree();
    ResultTree(const ResultTree&) = delete;
    ResultTree& operator=(const ResultTree&) = delete;
    ~ResultTree();

    TreeNode* GetFirst() const { return root_->FirstChild(); }
    // The invisible parent of the top level.
    const TreeNode& Root() const { return *root_; }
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
    void Link(TreeNode* node, TreeNode* parent, bool atFront);
    void Unlink(TreeNode* node);

    // Held apart, so that a swap leaves every node in the store its links are numbers in.
    std::unique_ptr<NodeStore<TreeNode>> nodes_;
    TreeNode* root_;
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
