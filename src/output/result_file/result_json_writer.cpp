/*
 * Turns a scan result into one JSON string by pushing fields through a FieldWriter in a fixed
 * sequence. The head carries format, version, context and counters; the tree follows as a list of
 * sets, each holding its list of entries. Start and end calls have to pair up, since nesting comes
 * from call order alone. Minimum size and exclude patterns are taken from the context; the
 * summary's own filters and wastedBytes are not written.
 */
#include "output/result_file/result_json_writer.h"

#include "output/result_file/byte_text.h"
#include "output/result_file/field_writer.h"
#include "scan/folder_sets.h"
#include "scan/result_tree.h"
#include "output/scan_summary.h"
#include "unicode/utf8.h"

namespace zwirnel {

namespace {

using namespace result_fields;

void WriteEntry(FieldWriter& out, const TreeNode& entry, bool isProtected)
{
    const platform::FileTimes& times = entry.identity.times;
    out.StartObject();
    out.Integer<kKind>(entry.Dummy);
    out.Text<kName>(entry.data.Name);
    out.Text<kDir>(entry.data.Dir);
    out.Text<kExt>(entry.data.Ext());
    out.Integer<kSize>(entry.data.Size);
    out.Unsigned<kDevice>(entry.identity.device);
    out.Unsigned<kInode>(entry.identity.inode);
    out.Integer<kMtimeNs>(times.modifiedNs);
    // Only the times recorded: a reader takes a missing one as unknown.
    if ((times.known & platform::FileTimes::kChanged) != 0)
        out.Integer<kCtimeNs>(times.changedNs);
    // The two bits are tested apart, so an entry may carry a change time without a birth time, or
    // the reverse.
    if ((times.known & platform::FileTimes::kBorn) != 0)
        out.Integer<kBtimeNs>(times.bornNs);
    out.Boolean<kProtected>(isProtected);
    // Names that differ only in invalid bytes, such as FF and FE, can look alike once U+FFFD
    // stands in for them; the hex form keeps them distinct. Name and folder are checked
    // separately, so an entry may need just one of the two.
    if (!utf8::IsValid(entry.data.Name))
        out.Text<kNameBytes>(HexBytes(entry.data.Name));
    if (!utf8::IsValid(entry.data.Dir))
        out.Text<kDirBytes>(HexBytes(entry.data.Dir));
    out.EndObject();
}

void WriteTree(FieldWriter& out, const ResultTree& tree, const ProtectedFolderTest& isProtected)
{
    out.StartList<kTree>();
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        out.StartObject();
        out.Integer<kSetKind>(node->Dummy);
        out.Text<kSetName>(node->data.Name);
        out.Integer<kSetSize>(node->data.Size);
        out.StartList<kEntries>();
        for (const TreeNode* entry = node->FirstChild(); entry; entry = entry->NextSibling()) {
            // A folder is protected when it lies in a protected folder or is one.
            const std::string folder = entry->Dummy == nkFolder ? FolderEntryPath(*entry) : std::string();
            // The test may be empty, and calling an empty std::function throws, so it is checked
            // first. Entries without a folder path of their own are judged by the folder they lie
            // in.
            WriteEntry(out, *entry, isProtected && isProtected(folder.empty() ? entry->data.Dir : folder));
        }
        out.EndList();
        out.EndObject();
    }
    out.EndList();
}

}  // namespace

std::string ResultFileText(const ResultTree& tree, const ScanSummary& summary,
                           const ResultFileContext& context, const ProtectedFolderTest& isProtected)
{
    FieldWriter out;
    out.StartObject();
    out.Text<kFormat>(kResultFormat);
    out.Integer<kVersion>(kResultVersion);
    out.TextList<kRoots>(context.roots);
    out.Text<kTime>(context.time);
    out.StartObject<kFilters>();
    out.Integer<kMinSize>(context.minSize);
    out.TextList<kExclude>(context.exclude);
    out.EndObject();
    out.TextList<kProtectedFolders>(context.protectedFolders);
    out.Integer<kFound>(summary.found);
    out.Integer<kCandidates>(summary.candidates);
    out.Integer<kProcessed>(summary.processed);
    out.Integer<kElapsed>(summary.elapsed);
    out.Integer<kDuplicates>(summary.duplicates);
    out.Integer<kDuplicateBytes>(summary.duplicateBytes);
    out.Boolean<kIsolate>(summary.isolate);
    // The listing is stored as a flag: true for files without a copy, false for a listing of
    // duplicates.
    out.Boolean<kUnique>(summary.listing == ScanListing::unique);
    out.Integer<kUniqueFiles>(summary.unique);
    out.Integer<kUniqueBytes>(summary.uniqueBytes);
    WriteTree(out, tree, isProtected);
    out.EndObject();
    return out.TakeDocument();
}

}  // namespace zwirnel
