#pragma once

#include "output/html_report.h"
#include "platform/platform.h"
#include "support/headless_host.h"
#include "scan/result_tree.h"
#include "scan/scan_object.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zwirnel::test {

// A result tree built node by node, with a scan object that counts over it.
struct ReportFixture {
    HeadlessHost host;
    ResultTree tree;
    TScanObject scan{platform::NativePlatform(), host};

    ReportFixture() { scan.SetTree(&tree); }

    TreeNode* Add(TreeNode* parent, std::uint8_t kind, std::string name, std::string dir = {},
                  std::int64_t size = 0)
    {
        TreeNode* node = tree.AddChild(parent);
        node->Dummy = kind;
        node->data.Name = tree.KeepName(name);
        node->data.Dir = tree.Folder(dir);
        node->data.Size = size;
        return node;
    }

    // One duplicate set of files of `size`, each given as {name, folder}.
    void AddSet(std::int64_t size, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        TreeNode* header = Add(nullptr, nkDupGroup, "", "", size);
        for (const auto& [name, dir] : entries)
            Add(header, nkDuplicate, name, dir, size);
    }
};

inline ReportClock FixedClock()
{
    return {[] { return std::string("Mittwoch, 03. März 2010"); }, [] { return std::string("09:05:07"); }};
}

}  // namespace zwirnel::test
