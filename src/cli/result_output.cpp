#include "cli/result_output.h"

#include "platform/console.h"
#include "scan/folder_sets.h"
#include "scan/scan_object.h"

namespace zwirnel::cli {

namespace {

std::string PathLines(const TreeNode& header)
{
    std::string lines;
    for (const TreeNode* entry = header.FirstChild(); entry; entry = entry->NextSibling())
        lines += (entry->Dummy == nkFolder ? FolderEntryPath(*entry) : entry->data.Dir + entry->data.Name) +
                 '\n';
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
