/*
 * Turns mountinfo text into mount entries, and those into a set of device numbers. ParseMountInfo
 * cuts the text into lines, and ParseLine splits each line at blanks before it decodes any
 * escapes, so an escaped blank in a path cannot break up its field. ReadPseudoFileSystemDevices
 * alone reads from the system; the other functions work on the text they are given, and no state
 * is kept between calls.
 */
#include "platform/posix/mount_table.h"

#include "platform/file_system_types.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

namespace zwirnel::platform::posix {

namespace {

// The fields are views into `line`, valid only as long as its text. A run of blanks separates like
// a single one.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t begin = line.find_first_not_of(' ');
    while (begin != std::string_view::npos) {
        const std::size_t end = line.find(' ', begin);
        fields.push_back(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        begin = end == std::string_view::npos ? end : line.find_first_not_of(' ', end);
    }
    return fields;
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes blank, tab, newline and backslash in a field as a backslash and three
// octal digits.
std::string DecodeField(std::string_view field)
{
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape cut off by the end of the field, or with a digit above 7, is kept as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::optional<unsigned int> ParseNumber(std::string_view text)
{
    unsigned int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so "12a" is refused only
    // by the check of `end`. Empty text and overflow come back as errors.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "major:minor"
std::optional<std::uint64_t> ParseDevice(std::string_view field)
{
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<unsigned int> major = ParseNumber(field.substr(0, colon));
    const std::optional<unsigned int> minor = ParseNumber(field.substr(colon + 1));
    if (!major || !minor)
        return std::nullopt;
    // "8:1" becomes makedev(8, 1), the form in which stat reports devices, so the two can be
    // compared.
    return makedev(*major, *minor);
}

// Fields: mount id, parent id, major:minor, root, mount point, options, any number of
// optional fields, "-", file system type, source, super options.
std::optional<MountEntry> ParseLine(std::string_view line)
{
    const std::vector<std::string_view> fields = SplitFields(line);
    constexpr std::size_t kFirstOptional = 6;
    if (fields.size() < kFirstOptional)
        return std::nullopt;
    // In "36 25 8:1 / /mnt rw shared:1 - ext4 /dev/sda1 rw" the "-" is field 7 counted from 0, and
    // the type follows as field 8. Without optional fields the "-" is field 6, where the search
    // starts.
    const auto separator = std::find(fields.begin() + kFirstOptional, fields.end(), "-");
    if (separator == fields.end() || std::next(separator) == fields.end())
        return std::nullopt;
    const std::optional<std::uint64_t> device = ParseDevice(fields[2]);
    if (!device)
        return std::nullopt;
    return MountEntry{*device, DecodeField(fields[4]), DecodeField(*std::next(separator))};
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text)
{
    std::vector<MountEntry> entries;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line without a newline uses up all the text; otherwise the loop would not end.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (std::optional<MountEntry> entry = ParseLine(line))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

std::unordered_set<std::uint64_t> PseudoFileSystemDevicesIn(std::string_view mountInfo)
{
    // Several mounts can show the same device; the set keeps it once.
    std::unordered_set<std::uint64_t> devices;
    for (const MountEntry& entry : ParseMountInfo(mountInfo)) {
        if (ClassOfFileSystem(entry.fsType) == FileSystemClass::Pseudo)
            devices.insert(entry.device);
    }
    return devices;
}

std::unordered_set<std::uint64_t> ReadPseudoFileSystemDevices()
{
    std::ifstream file("/proc/self/mountinfo", std::ios::binary);
    if (!file)
        return {};
    // Files in /proc report a size of 0, so the text is read until it ends, not by size.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return PseudoFileSystemDevicesIn(text);
}

}  // namespace zwirnel::platform::posix
