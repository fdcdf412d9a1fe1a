#include "scan/node_order.h"

#include "scan/shares.h"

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

// Up to this many siblings are sorted by insertion.
constexpr std::size_t kInsertionSortLimit = 16;

struct KeyedNode {
    SortKey key;
    TreeNode* node;
};

// The least number of parents whose subtrees one thread sorts.
constexpr std::size_t kParentsPerShare = 16384;

class SiblingSorter {
public:
    // One thread's buffers, kept from one parent to the next.
    struct Scratch {
        std::vector<KeyedNode> keyed;
        std::vector<TreeNode*> children;
    };

    SiblingSorter(ResultTree& tree, int column, TSortDirection direction)
        : tree_(tree), column_(column), direction_(direction)
    {
    }

    // Sorts `children`, all the children of `parent` (nullptr for the top level) in their
    // order, and links them so; afterwards `children` holds the new order. Those that have
    // children of their own are appended to `parents`, in their new order.
    void SortNodes(TreeNode* parent, std::vector<TreeNode*>& children, Scratch& scratch,
                   std::vector<TreeNode*>& parents) const
    {
        std::vector<KeyedNode>& keyed = scratch.keyed;
        keyed.clear();
        for (TreeNode* child : children)
            keyed.push_back({SortKeyOf(*child, column_), child});
        const auto before = [this](const KeyedNode& a, const KeyedNode& b) {
            const int order = CompareSortKeys(a.key, b.key);
            return direction_ == sdAscending ? order < 0 : order > 0;
        };
        if (keyed.size() <= kInsertionSortLimit) {
            // Most sets hold a handful of entries: an insertion sort, stable as it moves an
            // entry only past those that sort after it, spares stable_sort's buffer each time.
            for (std::size_t next = 1; next < keyed.size(); ++next) {
                const KeyedNode moving = keyed[next];
                std::size_t place = next;
                for (; place > 0 && before(moving, keyed[place - 1]); --place)
                    keyed[place] = keyed[place - 1];
                keyed[place] = moving;
            }
        } else {
            std::stable_sort(keyed.begin(), keyed.end(), before);
        }
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            children[i] = keyed[i].node;
            if (children[i]->FirstChild())
                parents.push_back(children[i]);
        }
        tree_.Reorder(parent, children);
    }

    // Sorts the children of every node of the subtrees below [begin, end), depth first.
    void SortSubtrees(std::vector<TreeNode*>::const_iterator begin,
                      std::vector<TreeNode*>::const_iterator end) const
    {
        Scratch scratch;
        std::vector<TreeNode*> pending(begin, end);
        while (!pending.empty()) {
            TreeNode* parent = pending.back();
            pending.pop_back();
            std::vector<TreeNode*>& children = scratch.children;
            children.clear();
            for (TreeNode* child = parent->FirstChild(); child; child = child->NextSibling())
                children.push_back(child);
            SortNodes(parent, children, scratch, pending);
        }
    }

private:
    ResultTree& tree_;
    int column_;
    TSortDirection direction_;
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
    std::vector<TreeNode*> topLevel;
    for (TreeNode* node = tree.GetFirst(); node; node = node->NextSibling())
        topLevel.push_back(node);
    SortTree(tree, topLevel, column, direction);
}

void SortTree(ResultTree& tree, std::vector<TreeNode*>& topLevel, int column, TSortDirection direction)
{
    const SiblingSorter sorter{tree, column, direction};
    SiblingSorter::Scratch scratch;
    std::vector<TreeNode*> parents;
    sorter.SortNodes(nullptr, topLevel, scratch, parents);
    // The subtrees below the top level are apart from each other: they are sorted side by side.
    RunShares(parents.size(), ShareCount(parents.size(), kParentsPerShare),
              [&sorter, &parents](std::size_t, std::size_t begin, std::size_t end) {
                  sorter.SortSubtrees(parents.begin() + static_cast<std::ptrdiff_t>(begin),
                                      parents.begin() + static_cast<std::ptrdiff_t>(end));
              });
}

}  // namespace zwirnel
