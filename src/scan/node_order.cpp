#include "scan/node_order.h"

#include <algorithm>

namespace zwirnel {

namespace {

unsigned char FoldAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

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

int ListViewCompareNodes(const TreeNode& first, const TreeNode& second, int column)
{
    const Fi& a = first.data;
    const Fi& b = second.data;
    switch (column) {
    case 0:
        return CompareFoldedAscii(a.Name, b.Name);
    case 1:
        return a.Size < b.Size ? -1 : a.Size > b.Size ? 1 : 0;
    case 2:
        return CompareFoldedAscii(a.Ext, b.Ext);
    case 3:
        return CompareFoldedAscii(a.Dir, b.Dir);
    default:
        return 0;
    }
}

}  // namespace zwirnel
