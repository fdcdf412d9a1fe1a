#pragma once

#include "scan/folder_path.h"
#include "scan/node_name.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zwirnel {

// Text from the last dot of `name` to its end, or empty when there is no dot.
std::string_view ExtensionOf(std::string_view name);

// What every node of the result tree carries.
struct Fi {
    NodeName Name;    // file name as the enumeration gave it; header texts for headers
    FolderPath Dir;   // folder ending in the separator, so Dir + Name is the full path
    std::int64_t Size = 0;

    // From the last dot of Name, dot included; empty for headers and names without a dot.
    std::string_view Ext() const { return Name.Extension(); }
};

// The full path of a file node.
inline std::string operator+(const FolderPath& dir, const NodeName& name)
{
    return dir + name.View();
}

// The kind of a node, one byte; every consumer decides by this byte alone.
enum TNodeKind : std::uint8_t {
    nkPlain = 0,        // raw walk node; also a size-group header
    nkDenied = 1,       // size-group member that could not be opened
    nkCandidate = 2,    // size-group member not (yet) found identical to another
    nkDuplicate = 3,    // entry of a duplicate set
    nkDupGroup = 4,     // header of a duplicate set
    nkDeniedGroup = 5,  // header of the access-denied list
    nkConsumed = 255,   // size-group member already copied into a set, or never compared
};

// The name of the access-denied list's header.
inline constexpr const char* kDeniedHeaderName = "Zugriff verweigert.";

struct TreeNode;
using PNodeArray = std::vector<TreeNode*>;

}  // namespace zwirnel
