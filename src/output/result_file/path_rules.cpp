#include "output/result_file/path_rules.h"

#include "unicode/utf8.h"

#include <algorithm>

namespace zwirnel {

namespace {

constexpr std::string_view kWindowsReserved = "<>:\"/\\|?*";

bool IsDrive(std::string_view path)
{
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The length of the part of an absolute folder path before its first name; 0 for a path
// that is not absolute. A share's server and share names are names like the others.
std::size_t RootLength(std::string_view path, const PathRules& rules)
{
    if (!rules.windowsNames)
        return path.starts_with(rules.separator) ? 1 : 0;
    constexpr std::string_view kLongPrefix = "\\\\?\\";
    if (path.starts_with(kLongPrefix))
        return kLongPrefix.size() + (IsDrive(path.substr(kLongPrefix.size())) ? 3 : 0);
    if (IsDrive(path))
        return 3;
    return path.starts_with("\\\\") ? 2 : 0;
}

// The length of `text` as the system counts it. Where the system names files in UTF-16, a
// path is WTF-8: a character beyond U+FFFF takes two units and bytes that are no WTF-8 one
// each, as they become U+FFFD.
std::size_t Length(std::string_view text, const PathRules& rules)
{
    if (!rules.countsUtf16)
        return text.size();
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Sequence sequence = utf8::Decode(text.substr(at), utf8::Form::Wtf8);
        units += sequence.valid && sequence.codePoint > 0xFFFF ? 2 : 1;
        at += sequence.valid ? sequence.length : 1;
    }
    return units;
}

bool HasWindowsReserved(std::string_view name)
{
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || kWindowsReserved.find(c) != std::string_view::npos)
            return true;
    }
    return name.back() == '.' || name.back() == ' ';
}

// Checks each name of `path` after its root; `given` lets empty, "." and ".." parts pass.
PathVerdict CheckNames(std::string_view path, const PathRules& rules, bool given)
{
    for (std::size_t start = RootLength(path, rules); start < path.size();) {
        const std::size_t end = std::min(path.find(rules.separator, start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (given && (part.empty() || part == "." || part == ".."))
            continue;
        if (const PathVerdict verdict = CheckFileName(part, rules); verdict != PathVerdict::Sound)
            return verdict;
    }
    return PathVerdict::Sound;
}

}  // namespace

PathVerdict CheckFileName(std::string_view name, const PathRules& rules)
{
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos ||
        name.find(rules.separator) != std::string_view::npos || (rules.windowsNames && HasWindowsReserved(name)))
        return PathVerdict::NotNamesAlone;
    return Length(name, rules) > rules.maxNameLength ? PathVerdict::NameTooLong : PathVerdict::Sound;
}

PathVerdict CheckRecordedFolder(std::string_view dir, const PathRules& rules)
{
    if (RootLength(dir, rules) == 0 || dir.back() != rules.separator)
        return PathVerdict::NotNamesAlone;
    if (Length(dir, rules) > rules.maxFolderLength)
        return PathVerdict::PathTooLong;
    return CheckNames(dir, rules, false);
}

PathVerdict CheckGivenFolder(std::string_view folder, const PathRules& rules)
{
    if (Length(folder, rules) > rules.maxFolderLength)
        return PathVerdict::PathTooLong;
    return CheckNames(folder, rules, true);
}

}  // namespace zwirnel
