#include "scan/node_order.h"

#include <algorithm>
#include <vector>

namespace zwirnel {

namespace {

unsigned char FoldAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

constexpr std::size_t kLeadBytes = sizeof(std::uint64_t);

// The first eight folded bytes, the first one highest, missing ones zero: two leads that
// differ order their texts as CompareFoldedAscii does.
std::uint64_t FoldedLead(std::string_view text)
{
    std::uint64_t lead = 0;
    for (std::size_t i = 0; i < kLeadBytes; ++i)
        lead = lead << 8 | (i < text.size() ? FoldAscii(text[i]) : 0u);
    return lead;
}

struct KeyedNode {
    SortKey key;
    TreeNode* node;
};

}  // namespace

int CompareFoldedAscii(std::string_view first, std::string_view second)
{
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = FoldAscii(first[i]) - FoldAscii(second[i]);
        if (difference != 0)
            return difference;
    }
    return first.size() < second.size() ? -1 : first.size() > second.size() ? 1 : 0;
}

SortKey SortKeyOf(const TreeNode& node, int column)
{
    const auto textKey = [](std::string_view text) { return SortKey{FoldedLead(text), text}; };
    switch (column) {
    case 0:
        return textKey(node.data.Name);
    case 1:
        // Flipping the sign bit orders signed sizes as unsigned numbers.
        return {static_cast<std::uint64_t>(node.data.Size) ^ (std::uint64_t{1} << 63), {}};
    case 2:
        return textKey(node.data.Ext());
    case 3:
        return textKey(node.data.Dir);
    default:
        return {};
    }
}

int CompareSortKeys(const SortKey& first, const SortKey& second)
{
    if (first.lead != second.lead)
        return first.lead < second.lead ? -1 : 1;
    // Equal leads of two texts of eight bytes or more: those bytes are equal folded.
    if (first.text.size() >= kLeadBytes && second.text.size() >= kLeadBytes)
        return CompareFoldedAscii(first.text.substr(kLeadBytes), second.text.substr(kLeadBytes));
    return CompareFoldedAscii(first.text, second.text);
}

void SortTree(ResultTree& tree, int column, TSortDirection direction)
{
    std::vector<KeyedNode> keyed;
    std::vector<TreeNode*> order;
    const auto sortChildren = [&](TreeNode* parent, TreeNode* firstChild) {
        keyed.clear();
        for (TreeNode* child = firstChild; child; child = child->nextSibling)
            keyed.push_back({SortKeyOf(*child, column), child});
        if (keyed.size() < 2)
            return;
        std::stable_sort(keyed.begin(), keyed.end(), [direction](const KeyedNode& a, const KeyedNode& b) {
            const int order = CompareSortKeys(a.key, b.key);
            return direction == sdAscending ? order < 0 : order > 0;
        });
        order.clear();
        for (const KeyedNode& entry : keyed)
            order.push_back(entry.node);
        tree.Reorder(parent, order);
    };
    // A node's children are sorted when it is visited, before the traversal enters them.
    sortChildren(nullptr, tree.GetFirst());
    for (TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node))
        sortChildren(node, node->firstChild);
}

}  // namespace zwirnel
