#include "output/result_file/result_json_writer.h"

#include "output/result_file/byte_text.h"
#include "scan/result_tree.h"
#include "scan/scan_summary.h"
#include "unicode/utf8.h"

#include <nlohmann/json.hpp>

namespace zwirnel {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `"key":value,` as the whole document's dump would have it.
void AppendMember(std::string& out, const char* key, const Json& value)
{
    out += Dump(Json(key));
    out += ':';
    out += Dump(value);
    out += ',';
}

Json EntryJson(const TreeNode& entry, bool isProtected)
{
    const platform::FileTimes& times = entry.identity.times;
    Json json{{"kind", entry.Dummy},           {"name", entry.data.Name},
              {"dir", entry.data.Dir},         {"ext", entry.data.Ext},
              {"size", entry.data.Size},       {"device", entry.identity.device},
              {"inode", entry.identity.inode}, {"mtimeNs", times.modifiedNs}};
    // Only the times recorded: a reader takes a missing one as unknown.
    if ((times.known & platform::FileTimes::kChanged) != 0)
        json["ctimeNs"] = times.changedNs;
    if ((times.known & platform::FileTimes::kBorn) != 0)
        json["btimeNs"] = times.bornNs;
    json["protected"] = isProtected;
    if (!utf8::IsValid(entry.data.Name))
        json["nameBytes"] = HexBytes(entry.data.Name);
    if (!utf8::IsValid(entry.data.Dir))
        json["dirBytes"] = HexBytes(entry.data.Dir);
    return json;
}

// The tree is written node by node: a document of every entry at once would take many times
// the memory of the text.
void AppendTree(std::string& out, const ResultTree& tree, const ProtectedFolderTest& isProtected)
{
    out += "\"tree\":[";
    for (const TreeNode* node = tree.GetFirst(); node; node = node->nextSibling) {
        if (node != tree.GetFirst())
            out += ',';
        out += '{';
        AppendMember(out, "kind", node->Dummy);
        AppendMember(out, "name", node->data.Name);
        AppendMember(out, "size", node->data.Size);
        out += "\"entries\":[";
        for (const TreeNode* entry = node->firstChild; entry; entry = entry->nextSibling) {
            if (entry != node->firstChild)
                out += ',';
            out += Dump(EntryJson(*entry, isProtected && isProtected(entry->data.Dir)));
        }
        out += "]}";
    }
    out += ']';
}

}  // namespace

std::string ResultFileText(const ResultTree& tree, const ScanSummary& summary,
                           const ResultFileContext& context, const ProtectedFolderTest& isProtected)
{
    std::string out = "{";
    AppendMember(out, "format", kResultFormat);
    AppendMember(out, "version", kResultVersion);
    AppendMember(out, "roots", context.roots);
    AppendMember(out, "time", context.time);
    AppendMember(out, "filters", Json{{"minSize", context.minSize}, {"exclude", context.exclude}});
    AppendMember(out, "protectedFolders", context.protectedFolders);
    AppendMember(out, "found", summary.found);
    AppendMember(out, "candidates", summary.candidates);
    AppendMember(out, "processed", summary.processed);
    AppendMember(out, "elapsed", summary.elapsed);
    AppendMember(out, "duplicates", summary.duplicates);
    AppendMember(out, "duplicateBytes", summary.duplicateBytes);
    AppendTree(out, tree, isProtected);
    out += '}';
    return out;
}

}  // namespace zwirnel
