/*
 * Keeps the result as nodes joined by link numbers into one store, where 0 means no node. Link,
 * Unlink and Reorder keep one rule: the forward chain ends in 0, while the first child's
 * prevOrLast_ names the last child, so appending needs no walk along the siblings. Nodes refer to
 * folder texts and names the tree holds, so Clear and Swap treat these together with the nodes.
 */
#include "scan/result_tree.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace zwirnel {

// nodes_ is declared before root_ and therefore exists when the root is made in it.
ResultTree::ResultTree() : nodes_(std::make_unique<NodeStore<TreeNode>>()), root_(nodes_->New()) {}

ResultTree::~ResultTree() = default;

TreeNode* ResultTree::GetNext(const TreeNode* node) const
{
    if (node->firstChild_)
        return node->FirstChild();
    // Climbs until an ancestor has a next sibling. With A holding B and C, C holding D, and E
    // after A, the step from D goes past C to A and returns E; from E it reaches the root and
    // ends.
    for (; node != root_; node = node->Parent()) {
        if (node->nextSibling_)
            return node->NextSibling();
    }
    return nullptr;
}

void ResultTree::Link(TreeNode* node, TreeNode* parent, bool atFront)
{
    const NodeLink link = NodeStore<TreeNode>::LinkOf(node);
    node->parent_ = NodeStore<TreeNode>::LinkOf(parent);
    TreeNode* first = parent->FirstChild();
    if (!first) {
        node->nextSibling_ = 0;
        // An only child is its own last child.
        node->prevOrLast_ = link;
        parent->firstChild_ = link;
    } else if (atFront) {
        node->nextSibling_ = parent->firstChild_;
        // The new first child takes over the number of the last one, which must be read before the
        // next line overwrites it.
        node->prevOrLast_ = first->prevOrLast_;
        first->prevOrLast_ = link;
        parent->firstChild_ = link;
    } else {
        TreeNode* last = first->PrevOrLast();
        node->nextSibling_ = 0;
        node->prevOrLast_ = first->prevOrLast_;
        last->nextSibling_ = link;
        first->prevOrLast_ = link;
    }
    ++parent->ChildCount;
}

void ResultTree::Unlink(TreeNode* node)
{
    TreeNode* parent = node->Parent();
    TreeNode* first = parent->FirstChild();
    TreeNode* next = node->NextSibling();
    if (node == first) {
        parent->firstChild_ = node->nextSibling_;
        if (next)
            next->prevOrLast_ = node->prevOrLast_;
    } else {
        // With children A, B, C, removing B makes C point back to A. Removing C leaves no next, so
        // A, the first, takes B as the last child.
        node->PrevOrLast()->nextSibling_ = node->nextSibling_;
        (next ? next : first)->prevOrLast_ = node->prevOrLast_;
    }
    // firstChild_ stays, since DeleteNode still has to reach the descendants.
    node->prevOrLast_ = node->nextSibling_ = node->parent_ = 0;
    --parent->ChildCount;
}

TreeNode* ResultTree::AddChild(TreeNode* parent)
{
    TreeNode* node = nodes_->New();
    Link(node, parent ? parent : root_, false);
    return node;
}

TreeNode* ResultTree::InsertFirst()
{
    TreeNode* node = nodes_->New();
    Link(node, root_, true);
    return node;
}

void ResultTree::DeleteNode(TreeNode* node)
{
    Unlink(node);
    // Breadth first over an explicit list: a deep subtree must not exhaust the stack.
    std::vector<TreeNode*>& doomed = scratch_;
    doomed.assign(1, node);
    // Goes by index because push_back may move the vector's elements. Nodes are freed only after
    // this loop has read all their links.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        for (TreeNode* child = doomed[i]->FirstChild(); child; child = child->NextSibling())
            doomed.push_back(child);
    }
    for (TreeNode* gone : doomed)
        nodes_->Free(gone);
    doomed.clear();
}

void ResultTree::Clear()
{
    nodes_->Clear();
    // The old root went with the store's other nodes.
    root_ = nodes_->New();
    folders_.clear();
    names_.Clear();
    heldNames_.clear();
}

void ResultTree::Swap(ResultTree& other)
{
    // Store and root change hands together, as the root lies in its store. scratch_ stays out: it
    // carries nothing from one call to the next.
    std::swap(nodes_, other.nodes_);
    std::swap(root_, other.root_);
    std::swap(folders_, other.folders_);
    names_.Swap(other.names_);
    std::swap(heldNames_, other.heldNames_);
    std::swap(Header, other.Header);
}

void ResultTree::Reorder(TreeNode* parent, const std::vector<TreeNode*>& children)
{
    if (children.empty())
        return;
    // Starting from the last child gives the first one its link to the last. For the order C, A, B
    // the loop also sets B's next to C for a moment; the line after the loop ends the chain at B.
    // Parent links and ChildCount are not touched, so `children` must be complete.
    NodeLink previous = NodeStore<TreeNode>::LinkOf(children.back());
    for (TreeNode* child : children) {
        const NodeLink link = NodeStore<TreeNode>::LinkOf(child);
        child->prevOrLast_ = previous;
        nodes_->At(previous)->nextSibling_ = link;
        previous = link;
    }
    nodes_->At(previous)->nextSibling_ = 0;
    (parent ? parent : root_)->firstChild_ = NodeStore<TreeNode>::LinkOf(children.front());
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
    // Move assignment takes over the vector's storage and allocates nothing; appending may have to
    // grow.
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
