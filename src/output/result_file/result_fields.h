#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The fields of a result file's objects, for its writer and its reader alike. The writer puts
// the fields of each object in the order of its table, and the reader looks for a key first
// just after the field before it: most keys of a large result take one comparison.
namespace zwirnel::result_fields {

enum class Type : std::uint8_t {
    Text,
    Integer,   // a signed 64-bit number
    Unsigned,  // an unsigned 64-bit number
    Boolean,
    Object,
    List,
};

struct Field {
    int id;  // its place in the table, which is also its bit in a reader's mask of fields seen
    std::string_view name;
    Type type;
    // A reader refuses an object without it.
    bool required;
};

enum TopField {
    kFormat,
    kVersion,
    kRoots,
    kTime,
    kFilters,
    kProtectedFolders,
    kFound,
    kCandidates,
    kProcessed,
    kElapsed,
    kDuplicates,
    kDuplicateBytes,
    kIsolate,
    kUnique,
    kUniqueFiles,
    kUniqueBytes,
    kTree
};
// The fields of what a result lists and how stand in files of every result since they came;
// a file without them lists sets of identical files, copies counted anywhere.
inline constexpr auto kTopFields = std::to_array<Field>({
    {kFormat, "format", Type::Text, true},
    {kVersion, "version", Type::Integer, true},
    {kRoots, "roots", Type::List, true},
    {kTime, "time", Type::Text, true},
    {kFilters, "filters", Type::Object, true},
    {kProtectedFolders, "protectedFolders", Type::List, true},
    {kFound, "found", Type::Integer, true},
    {kCandidates, "candidates", Type::Integer, true},
    {kProcessed, "processed", Type::Integer, true},
    {kElapsed, "elapsed", Type::Integer, true},
    {kDuplicates, "duplicates", Type::Integer, true},
    {kDuplicateBytes, "duplicateBytes", Type::Integer, true},
    {kIsolate, "isolate", Type::Boolean, false},
    {kUnique, "unique", Type::Boolean, false},
    {kUniqueFiles, "uniqueFiles", Type::Integer, false},
    {kUniqueBytes, "uniqueBytes", Type::Integer, false},
    {kTree, "tree", Type::List, true},
});

enum FilterField { kMinSize, kExclude };
inline constexpr auto kFilterFields = std::to_array<Field>({
    {kMinSize, "minSize", Type::Integer, true},
    {kExclude, "exclude", Type::List, true},
});

enum SetField { kSetKind, kSetName, kSetSize, kEntries };
inline constexpr auto kSetFields = std::to_array<Field>({
    {kSetKind, "kind", Type::Integer, true},
    {kSetName, "name", Type::Text, true},
    {kSetSize, "size", Type::Integer, true},
    {kEntries, "entries", Type::List, true},
});

enum EntryField {
    kKind,
    kName,
    kDir,
    kExt,
    kSize,
    kDevice,
    kInode,
    kMtimeNs,
    kCtimeNs,
    kBtimeNs,
    kProtected,
    kNameBytes,
    kDirBytes
};
// The other times stand only where they were recorded, "protected" a reader takes as false
// where it is absent, and the bytes of a name or folder stand only where its text is not UTF-8.
inline constexpr auto kEntryFields = std::to_array<Field>({
    {kKind, "kind", Type::Integer, true},
    {kName, "name", Type::Text, true},
    {kDir, "dir", Type::Text, true},
    {kExt, "ext", Type::Text, true},
    {kSize, "size", Type::Integer, true},
    {kDevice, "device", Type::Unsigned, true},
    {kInode, "inode", Type::Unsigned, true},
    {kMtimeNs, "mtimeNs", Type::Integer, true},
    {kCtimeNs, "ctimeNs", Type::Integer, false},
    {kBtimeNs, "btimeNs", Type::Integer, false},
    {kProtected, "protected", Type::Boolean, false},
    {kNameBytes, "nameBytes", Type::Text, false},
    {kDirBytes, "dirBytes", Type::Text, false},
});

// The table of the object a field belongs to.
constexpr const auto& FieldsOf(TopField)
{
    return kTopFields;
}
constexpr const auto& FieldsOf(FilterField)
{
    return kFilterFields;
}
constexpr const auto& FieldsOf(SetField)
{
    return kSetFields;
}
constexpr const auto& FieldsOf(EntryField)
{
    return kEntryFields;
}

// The bits of the fields `fields` requires.
template <std::size_t N>
constexpr std::uint32_t RequiredMask(const std::array<Field, N>& fields)
{
    std::uint32_t mask = 0;
    for (const Field& field : fields)
        mask |= field.required ? 1u << field.id : 0;
    return mask;
}

template <std::size_t N>
constexpr bool InPlace(const std::array<Field, N>& fields)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].id != static_cast<int>(i))
            return false;
    }
    return N <= 32;  // a mask of 32 bits holds them
}
static_assert(InPlace(kTopFields) && InPlace(kFilterFields) && InPlace(kSetFields) && InPlace(kEntryFields));

}  // namespace zwirnel::result_fields
