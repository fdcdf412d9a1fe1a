#include "cli/result_output.h"

#include "platform/console.h"
#include "scan/folder_sets.h"
#include "scan/scan_object.h"

#include <string_view>

namespace zwirnel::cli {

namespace {

std::string PathLines(const TreeNode& header)
{
    // Appended piece by piece: a path built apart for each of millions of entries would cost
    // several strings each.
    std::string lines;
    for (const TreeNode* entry = header.FirstChild(); entry; entry = entry->NextSibling()) {
        if (entry->Dummy == nkFolder) {
            lines += FolderEntryPath(*entry);
        } else {
            lines += static_cast<std::string_view>(entry->data.Dir);
            lines += entry->data.Name.View();
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace

bool WritePlainDuplicates(const TScanObject& scan, std::FILE* stream)
{
    // Set by set: the text of a large result would take as much memory again as its tree.
    bool first = true;
    bool written = true;
    const auto write = [&](const TreeNode& set) {
        written = platform::WriteText(stream, first ? PathLines(set) : '\n' + PathLines(set)) && written;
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
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkUniqueFolder)
            written = platform::WriteText(stream, PathLines(*node)) && written;
    }
    return written;
}

std::string PlainDenied(const TScanObject& scan)
{
    std::string text;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy == nkDeniedGroup)
            text += node->data.Name + "\n" + PathLines(*node);
    }
    return text;
}

}  // namespace zwirnel::cli
