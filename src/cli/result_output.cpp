#include "cli/result_output.h"

#include "platform/console.h"
#include "scan/scan_object.h"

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

bool WritePlainDuplicates(const TScanObject& scan, std::FILE* stream)
{
    // Set by set: the text of a large result would take as much memory again as its tree.
    bool first = true;
    bool written = true;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->nextSibling) {
        if (node->Dummy != nkDupGroup)
            continue;
        written = platform::WriteText(stream, first ? PathLines(*node) : '\n' + PathLines(*node)) && written;
        first = false;
    }
    return written;
}

bool WritePlainUnique(const TScanObject& scan, std::FILE* stream)
{
    bool written = true;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->nextSibling) {
        if (node->Dummy == nkUniqueFolder)
            written = platform::WriteText(stream, PathLines(*node)) && written;
    }
    return written;
}

std::string PlainDenied(const TScanObject& scan)
{
    std::string text;
    for (const TreeNode* node = scan.FTree->GetFirst(); node; node = node->nextSibling) {
        if (node->Dummy == nkDeniedGroup)
            text += node->data.Name + "\n" + PathLines(*node);
    }
    return text;
}

}  // namespace zwirnel::cli
