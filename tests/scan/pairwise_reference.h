#pragma once

#include "platform/platform.h"
#include "scan/result_tree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zwirnel::test {

// The straightforward scan, kept as the measure of the engine's result: one thread, a
// raw node per walked file, a sort by size, and every candidate of a size group compared
// with every later one in blocks of 4096 bytes, file against file.
class PairwiseReference {
public:
    explicit PairwiseReference(platform::Platform& platform) : platform_(platform) {}

    void Scan(const std::vector<std::string>& roots, ResultTree& tree);

    std::int32_t FFound = 0;
    std::int32_t FCandidates = 0;
    std::int32_t FProcessed = 0;
    std::string FFileOne = "...";
    std::string FFileTwo = "...";

private:
    struct Handle;

    void ScanDir(const std::string& dir, const platform::FileIdentity& identity);
    void GroupBySize();
    void CompareGroup(const std::vector<TreeNode*>& members);
    std::int32_t CompareFiles(Handle& a, Handle& b);
    bool Acquire(Handle& handle);
    void AddDuplicateSet(const std::vector<TreeNode*>& members, std::int64_t size);
    std::vector<TreeNode*> Collect(std::uint8_t kind) const;

    platform::Platform& platform_;
    ResultTree* tree_ = nullptr;
    std::unordered_set<std::uint64_t> pseudoDevices_;
    std::int64_t groupSize_ = 0;
    std::int32_t blockCount_ = 0;
    std::int32_t lastBlockSize_ = 0;
};

}  // namespace zwirnel::test
