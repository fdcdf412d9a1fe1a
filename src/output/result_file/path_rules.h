#pragma once

#include <cstddef>
#include <string_view>

// What a name or a folder in a result file must be to name a file as the walk recorded it:
// the system's rules come as data, so that the rules of each system can be checked on any.
namespace zwirnel {

struct PathRules {
    char separator;
    // Lengths count the UTF-16 units the system names files in rather than bytes.
    bool countsUtf16;
    // The longest name and the longest folder path the system can name.
    std::size_t maxNameLength;
    std::size_t maxFolderLength;
    // Windows: a folder begins with a drive ("C:\"), a share ("\\server\share\") or either
    // in the \\?\ form, and a name holds none of < > : " / \ | ? *, no control character, and
    // does not end in a dot or a blank, which the system would drop.
    bool windowsNames;
    // How lengths are counted, for messages.
    const char* unit;
};

// Linux names are up to 255 bytes; a path has no limit there (the platform layer opens any
// length in pieces), so a folder may be 16 times the 4,096 bytes of one system call: deeper
// than other programs can go, and still text the list shows at once.
inline constexpr PathRules kPosixPathRules{'/', false, 255, 65'536, false, "Bytes"};
// NTFS names are up to 255 UTF-16 units; 32,767 is the longest path in the \\?\ form, in
// which the program reaches every file, so no folder the walk recorded is longer.
inline constexpr PathRules kWindowsPathRules{'\\', true, 255, 32'767, true, "UTF-16-Zeichen"};
#ifdef _WIN32
inline constexpr const PathRules& kNativePathRules = kWindowsPathRules;
#else
inline constexpr const PathRules& kNativePathRules = kPosixPathRules;
#endif

enum class PathVerdict {
    Sound,
    NotNamesAlone,  // not absolute, no separator at its end, or a part that is no name
    NameTooLong,
    PathTooLong,
};

// A file's name: one component, never empty, "." or "..", a separator or NUL.
PathVerdict CheckFileName(std::string_view name, const PathRules& rules);
// A folder as the walk records it: absolute, ending in the separator, and made of names
// alone, so that it names the same folder whatever the current one is and cannot climb out
// of a folder it seems to lie in.
PathVerdict CheckRecordedFolder(std::string_view dir, const PathRules& rules);
// A folder as the user gave it (a root or a protected folder): its parts may also be empty,
// "." or "..", as typed, and it need not end in the separator.
PathVerdict CheckGivenFolder(std::string_view folder, const PathRules& rules);

}  // namespace zwirnel
