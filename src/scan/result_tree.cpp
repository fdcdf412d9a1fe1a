#include "scan/result_tree.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace zwirnel {

TreeNode* ResultTree::GetNext(const TreeNode* node) const
{
    if (node->firstChild_)
        return node->firstChild_;
    for (; node != &root_; node = node->parent_) {
        if (node->nextSibling_)
            return node->nextSibling_;
    }
    return nullptr;
}

TreeNode* ResultTree::NewNode()
{
    if (freeNodes_.empty()) {
        if (usedInLastBlock_ == kBlockNodes) {
            blocks_.push_back(std::make_unique<TreeNode[]>(kBlockNodes));
            usedInLastBlock_ = 0;
        }
        return &blocks_.back()[usedInLastBlock_++];
    }
    TreeNode* node = freeNodes_.back();
    freeNodes_.pop_back();
    return node;
}

void ResultTree::Link(TreeNode* node, TreeNode* parent, bool atFront)
{
    node->parent_ = parent;
    TreeNode* first = parent->firstChild_;
    if (!first) {
        node->nextSibling_ = nullptr;
        node->prevOrLast_ = node;
        parent->firstChild_ = node;
    } else if (atFront) {
        node->nextSibling_ = first;
        node->prevOrLast_ = first->prevOrLast_;
        first->prevOrLast_ = node;
        parent->firstChild_ = node;
    } else {
        TreeNode* last = first->prevOrLast_;
        node->nextSibling_ = nullptr;
        node->prevOrLast_ = last;
        last->nextSibling_ = node;
        first->prevOrLast_ = node;
    }
    ++parent->ChildCount;
}

void ResultTree::Unlink(TreeNode* node)
{
    TreeNode* parent = node->parent_;
    TreeNode* first = parent->firstChild_;
    TreeNode* next = node->nextSibling_;
    if (node == first) {
        parent->firstChild_ = next;
        if (next)
            next->prevOrLast_ = node->prevOrLast_;
    } else {
        node->prevOrLast_->nextSibling_ = next;
        (next ? next : first)->prevOrLast_ = node->prevOrLast_;
    }
    node->prevOrLast_ = node->nextSibling_ = node->parent_ = nullptr;
    --parent->ChildCount;
}

TreeNode* ResultTree::AddChild(TreeNode* parent)
{
    TreeNode* node = NewNode();
    Link(node, parent ? parent : &root_, false);
    return node;
}

TreeNode* ResultTree::InsertFirst()
{
    TreeNode* node = NewNode();
    Link(node, &root_, true);
    return node;
}

void ResultTree::DeleteNode(TreeNode* node)
{
    Unlink(node);
    // Breadth first over an explicit list: a deep subtree must not exhaust the stack.
    std::vector<TreeNode*>& doomed = scratch_;
    doomed.assign(1, node);
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        for (TreeNode* child = doomed[i]->firstChild_; child; child = child->nextSibling_)
            doomed.push_back(child);
    }
    for (TreeNode* gone : doomed) {
        // Rebuilt in place, so that the slot is handed out again as a new node.
        std::destroy_at(gone);
        std::construct_at(gone);
        freeNodes_.push_back(gone);
    }
    doomed.clear();
}

void ResultTree::Clear()
{
    blocks_.clear();
    usedInLastBlock_ = kBlockNodes;
    freeNodes_.clear();
    folders_.clear();
    names_.Clear();
    heldNames_.clear();
    root_.firstChild_ = nullptr;
    root_.ChildCount = 0;
}

void ResultTree::Swap(ResultTree& other)
{
    std::swap(root_, other.root_);
    std::swap(blocks_, other.blocks_);
    std::swap(usedInLastBlock_, other.usedInLastBlock_);
    std::swap(freeNodes_, other.freeNodes_);
    std::swap(folders_, other.folders_);
    names_.Swap(other.names_);
    std::swap(heldNames_, other.heldNames_);
    std::swap(Header, other.Header);
    // The top-level nodes name their tree's root as their parent.
    for (ResultTree* tree : {this, &other}) {
        for (TreeNode* node = tree->root_.firstChild_; node; node = node->nextSibling_)
            node->parent_ = &tree->root_;
    }
}

void ResultTree::Reorder(TreeNode* parent, const std::vector<TreeNode*>& children)
{
    if (children.empty())
        return;
    TreeNode* previous = children.back();
    for (TreeNode* child : children) {
        child->prevOrLast_ = previous;
        previous->nextSibling_ = child;
        previous = child;
    }
    previous->nextSibling_ = nullptr;
    (parent ? *parent : root_).firstChild_ = children.front();
}

FolderPath ResultTree::Folder(std::string_view dir)
{
    if (dir.empty())
        return {};
    auto found = folders_.find(dir);
    if (found == folders_.end())
        found = folders_.emplace(dir).first;
    return FolderPath(*found);
}

NodeName ResultTree::KeepName(std::string_view name)
{
    return NodeName(names_.Keep(name));
}

void ResultTree::HoldNames(std::vector<std::unique_ptr<char[]>> blocks)
{
    if (heldNames_.empty())
        heldNames_ = std::move(blocks);
    else
        std::ranges::move(blocks, std::back_inserter(heldNames_));
}

void ResultTree::SetFile(TreeNode& node, std::string_view name, std::string_view dir, std::int64_t size)
{
    SetFile(node, KeepName(name), Folder(dir), size);
}

void ResultTree::SetFile(TreeNode& node, NodeName name, FolderPath dir, std::int64_t size)
{
    node.data.Name = name;
    node.data.Name.TakeExtension();
    node.data.Dir = dir;
    node.data.Size = size;
}

void ResultTree::FullExpand()
{
    for (TreeNode* node = GetFirst(); node; node = GetNext(node))
        node->Expanded = true;
}

}  // namespace zwirnel
