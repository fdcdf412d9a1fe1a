#pragma once

#include "scan/result_tree.h"

namespace zwirnel::test {

// The content of the childless `node` as a new last child of `target`; `node` goes. The
// program itself never moves a node from one parent to another.
inline TreeNode* MoveLeaf(ResultTree& tree, TreeNode* node, TreeNode* target)
{
    TreeNode* moved = tree.AddChild(target);
    moved->data = node->data;
    moved->identity = node->identity;
    moved->Dummy = node->Dummy;
    moved->CheckType = node->CheckType;
    moved->CheckState = node->CheckState;
    moved->Expanded = node->Expanded;
    tree.DeleteNode(node);
    return moved;
}

}  // namespace zwirnel::test
