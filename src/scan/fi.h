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
// The name last: what follows a Fi in a larger record may take the place of its padding.
struct Fi {
    FolderPath Dir;   // folder ending in the separator, so Dir + Name is the full path
    std::int64_t Size = 0;
    [[no_unique_address]] NodeName Name;  // file name as the enumeration gave it; header texts for headers

    // From the last dot of Name, dot included; empty for headers and names without a dot.
    std::string_view Ext() const { return Name.Extension(); }
};

// The full path of a file node.
inline std::string operator+(const FolderPath& dir, const NodeName& name)
{
    return dir + name.View();
}

// The kind of a node, one byte; every consumer decides by this byte alone. A result holds
// only sets and the access-denied list; the other values keep their numbers so that every
// byte means what it always meant, and consumers pass over a node of such a kind. A result
// lists either sets or files without a copy, never both.
enum TNodeKind : std::uint8_t {
    nkPlain = 0,        // a new node, before it is given a kind
    nkDenied = 1,       // entry of the access-denied list
    nkCandidate = 2,    // given to no node: a file not found identical to another
    nkDuplicate = 3,    // entry of a duplicate set
    nkDupGroup = 4,     // header of a duplicate set
    nkDeniedGroup = 5,  // header of the access-denied list
    nkFolderGroup = 6,  // header of a set of identical folders
    nkFolder = 7,       // entry of such a set: one folder, its name as Name, its parent as Dir
    nkUnique = 8,       // a file without a copy
    nkUniqueFolder = 9, // header of the files without a copy in one folder (Dir), Size their bytes
    nkConsumed = 255,   // given to no node: a file already placed in a set
};

// The name of the access-denied list's header.
inline constexpr const char* kDeniedHeaderName = "Zugriff verweigert.";

struct TreeNode;
using PNodeArray = std::vector<TreeNode*>;

}  // namespace zwirnel
