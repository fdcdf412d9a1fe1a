#include "cli/result_output.h"

#include "platform/console.h"
#include "scan/folder_sets.h"
#include "scan/scan_object.h"

#include <string_view>

namespace zwirnel::cli {

namespace {

// Appended piece by piece to a text kept from set to set: a path built apart for each of
// millions of entries, or a text grown anew for each set, would cost strings for each.
void AppendPathLines(const TreeNode& header, std::string& lines)
{
    for (const TreeNode* entry = header.FirstChild(); entry; entry = entry->NextSibling()) {
        if (entry->Dummy == nkFolder) {
            lines += FolderEntryPath(*entry);
        } else {
            lines += static_cast<std::string_view>(entry->data.Dir);
            lines += entry->data.Name.View();
        }
        lines += '\n';
    }
}

}  // namespace

bool WritePlainDuplicates(const TScanObject& scan, std::FILE* stream)
{
    // Set by set: the text of a large result would take as much memory again as its tree.
    bool first = true;
    bool written = true;
    std::string lines;
    const auto write = [&](const TreeNode& set) {
        lines.assign(first ? "" : "\n");
        AppendPathLines(set, lines);
        written = platform::WriteText(stream, lines) && written;
        first = false;
    };
    const FolderSets folderSets(*scan.FTree);
    for (const TreeNode* set : folderSets.Sets())
        write(*set);
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkDupGroup && !folderSets.Covers(*node))
            write(*node);
    }
    return written;
}

bool WritePlainUnique(const TScanObject& scan, std::FILE* stream)
{
    bool written = true;
    std::string lines;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkUniqueFolder) {
            lines.clear();
            AppendPathLines(*node, lines);
            written = platform::WriteText(stream, lines) && written;
        }
    }
    return written;
}

std::string PlainDenied(const TScanObject& scan)
{
    std::string text;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkDeniedGroup) {
            text += node->data.Name + "\n";
            AppendPathLines(*node, text);
        }
    }
    return text;
}

}  // namespace zwirnel::cli
