#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Builds small file trees on disk for tests and removes them again. Every failure throws
// std::runtime_error naming the path, so that a test never runs on a tree it did not ask for.
// Paths of entries are relative to the root, written with '/' on every system, may be longer
// than PATH_MAX, and get their missing parent folders created (mode 0755). Names are UTF-8.
// Windows has no modes: there a file without the owner's write bit is read-only, a folder
// takes only 0755, and fifos are refused.
namespace zwirnel::test {

// One item of a tree description; made by the functions below.
struct TreeEntry {
    enum class Kind : std::uint8_t { File, Sparse, Folder, Symlink, HardLink, Fifo };

    Kind kind = Kind::File;
    std::string path;
    std::string text;       // content, sparse tail, link target or the existing file
    std::int64_t size = 0;  // sparse files only
    mode_t mode = 0644;
};

// A new regular file with exactly `content` and `mode` (the umask does not apply).
TreeEntry File(std::string path, std::string content, mode_t mode = 0644);
// A file of `size` bytes without data blocks, except for `tail`, which ends at `size`.
TreeEntry Sparse(std::string path, std::int64_t size, std::string tail = {});
// A folder with `mode`. A folder that already exists (made as a parent of earlier entries)
// only gets the mode, so {File("d/x", ""), Folder("d", 0)} describes a locked folder with content.
TreeEntry Folder(std::string path, mode_t mode = 0755);
TreeEntry Symlink(std::string path, std::string target);
// A second name for `existing`, which is relative to the root.
TreeEntry HardLink(std::string path, std::string existing);
TreeEntry Fifo(std::string path);

class TempTree {
public:
    // Creates a fresh folder under the system temp dir and builds the entries in order.
    explicit TempTree(std::vector<TreeEntry> entries = {});
    // Removes everything below the root and the root, whatever its modes and depth,
    // without following links. A failure here is reported as a test failure.
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }  // absolute, ends with the separator
    // The full path of `relative`, its '/' turned into the system's separator.
    std::string Path(std::string relative) const;
    void Add(const TreeEntry& entry);

private:
    std::string root_;
};

// Makes `depth` nested folders named `name` below the existing folder `parent`, also past
// PATH_MAX, and returns the path of the deepest one, ending with the separator.
std::string MakeFolderChain(const std::string& parent, int depth, const std::string& name);

}  // namespace zwirnel::test
