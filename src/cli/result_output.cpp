#include "cli/result_output.h"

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

}  // namespace zwirnel::cli
