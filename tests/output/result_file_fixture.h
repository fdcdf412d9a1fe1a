/*
 * Builds one small result tree by hand, turns it into result file text, and flattens any tree into
 * comparable lines. The text and the expected lines both come from BuildSmallTree, so a test can
 * parse the one and compare it with the other without the two drifting apart. Further helpers
 * check that a text is refused with an exact message and write a text to disk.
 */
#pragma once

#include "output/result_file/result_json_reader.h"
#include "output/result_file/result_json_writer.h"
#include "scan/result_tree.h"
#include "output/scan_summary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zwirnel::test {

// An access-denied list with one entry and a set of two, one of whose names is not UTF-8, in
// folders that need not exist.
inline void BuildSmallTree(ResultTree& tree)
{
    TreeNode* denied = tree.AddChild(nullptr);
    denied->Dummy = nkDeniedGroup;
    denied->data.Name = tree.KeepName(kDeniedHeaderName);
    denied->data.Size = -1;
    TreeNode* locked = tree.AddChild(denied);
    locked->Dummy = nkDenied;
    tree.SetFile(*locked, "locked", "/data/", 9);
    // Holds no file times, unlike the duplicates below, so both forms of an identity occur in the
    // tree.
    locked->identity = {7, 100, {}};
    TreeNode* set = tree.AddChild(nullptr);
    set->Dummy = nkDupGroup;
    set->data.Size = 4;
    // The first element names the tuple type, which lets the second be plain braces. The bytes
    // \xff and \xfe put invalid UTF-8 into both a file name and a folder name.
    for (const auto& [name, dir, inode] :
         {std::tuple{"a.txt", "/data/", 101}, {"b\xff.txt", "/data/x\xfe/", 102}}) {
        TreeNode* entry = tree.AddChild(set);
        entry->Dummy = nkDuplicate;
        entry->CheckType = ctCheckBox;
        tree.SetFile(*entry, name, dir, 4);
        entry->identity = {
            7,
            static_cast<std::uint64_t>(inode),
            {.modifiedNs = 1'700'000'000'123'456'789, .known = platform::FileTimes::kModified}};
    }
    tree.FullExpand();
}

inline std::string SmallResultText()
{
    ResultTree tree;
    BuildSmallTree(tree);
    // Must agree with the tree: two duplicates of 4 bytes each give 8 duplicate bytes.
    const ScanSummary summary{.found = 5,
                              .candidates = 4,
                              .processed = 4,
                              .elapsed = 2,
                              .duplicates = 2,
                              .duplicateBytes = 8,
                              .filters = {}};
    ResultFileContext context;
    context.roots = {"/data/"};
    context.time = "2024-05-01T12:34:56Z";
    return ResultFileText(tree, summary, context);
}

// Every node with everything a command looks at, in pre-order.
inline std::vector<std::string> Nodes(const ResultTree& tree)
{
    std::vector<std::string> lines;
    for (const TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        // Top-level nodes share the parent of the first node and get no indent; a node at any
        // deeper level gets two spaces. Check type and check state are printed without a gap, so
        // "check 00" means both are 0.
        lines.push_back(std::string(node->Parent() == tree.GetFirst()->Parent() ? "" : "  ") +
                        std::to_string(node->Dummy) + " " + node->data.Name + " | " + node->data.Dir + " | " +
                        std::string(node->data.Ext()) + " | " + std::to_string(node->data.Size) + " " +
                        std::to_string(node->identity.device) + ":" + std::to_string(node->identity.inode) +
                        " @" + std::to_string(node->identity.times.modifiedNs) + " check " +
                        std::to_string(node->CheckType) + std::to_string(node->CheckState) +
                        (node->Expanded ? " open" : ""));
    }
    return lines;
}

inline std::vector<std::string> SmallTreeNodes()
{
    ResultTree tree;
    BuildSmallTree(tree);
    return Nodes(tree);
}

inline void ExpectRefused(const std::string& text, const std::string& reason)
{
    ResultTree read;
    const Outcome<ResultFileContents> parsed = ParseResultFile(text, "r.json", read);
    // On failure this leaves only the helper, before Why() is asked of a successful outcome; the
    // calling test goes on.
    ASSERT_FALSE(parsed) << "accepted";
    EXPECT_EQ(parsed.Why(), "\"r.json\" ist keine gültige Ergebnisdatei: " + reason);
}

inline bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a write that fails only then still shows in fail().
    file.close();
    return !file.fail();
}

}  // namespace zwirnel::test
