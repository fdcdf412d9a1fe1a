#include "cli/result_output.h"

#include "cleanup/protected_folders.h"
#include "scan/scan_object.h"
#include "scan/scan_summary.h"

namespace zwirnel::cli {

namespace {

std::string PathLines(const TreeNode& header)
{
    std::string lines;
    for (const TreeNode* entry = header.firstChild; entry; entry = entry->nextSibling)
        lines += entry->data.Dir + entry->data.Name + '\n';
    return lines;
}

}  // namespace

std::string PlainDuplicates(const TScanObject& scan)
{
    std::string text;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->nextSibling) {
        if (node->Dummy != nkDupGroup)
            continue;
        if (!text.empty())
            text += '\n';
        text += PathLines(*node);
    }
    return text;
}

std::string PlainDenied(const TScanObject& scan)
{
    std::string text;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->nextSibling) {
        if (node->Dummy == nkDeniedGroup)
            text += node->data.Name + '\n' + PathLines(*node);
    }
    return text;
}

nlohmann::ordered_json JsonResult(const ResultTree& tree, const ScanSummary& summary,
                                  const cleanup::ProtectedFolders& protectedFolders)
{
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const TreeNode* node = tree.GetFirst(); node; node = node->nextSibling) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const TreeNode* entry = node->firstChild; entry; entry = entry->nextSibling) {
            entries.push_back({{"kind", entry->Dummy},
                               {"name", entry->data.Name},
                               {"dir", entry->data.Dir},
                               {"ext", entry->data.Ext},
                               {"size", entry->data.Size},
                               {"protected", protectedFolders.Protects(*entry)}});
        }
        nodes.push_back({{"kind", node->Dummy},
                         {"name", node->data.Name},
                         {"size", node->data.Size},
                         {"entries", std::move(entries)}});
    }
    return {{"found", summary.found},           {"candidates", summary.candidates},
            {"processed", summary.processed},   {"elapsed", summary.elapsed},
            {"duplicates", summary.duplicates}, {"duplicateBytes", summary.duplicateBytes},
            {"tree", std::move(nodes)}};
}

}  // namespace zwirnel::cli
