#pragma once

#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/result_tree.h"
#include "scan/scan_host.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace zwirnel {

inline constexpr const char* kApplicationTitle = "Zwirnel";
inline constexpr std::int64_t kBlockSize = 4096;

class CompareHandle;

// The scan engine: roots, counters, timing, stop and pause, and the phases of a scan from
// the walk to the finished result tree. Runs on one thread and changes the tree only there.
class TScanObject {
public:
    TScanObject(platform::Platform& platform, ScanHost& host);
    TScanObject(const TScanObject&) = delete;
    TScanObject& operator=(const TScanObject&) = delete;
    virtual ~TScanObject();

    // A missing tree is ignored and the old one kept.
    void SetTree(ResultTree* tree);

    void Scan();
    void BeginScan();
    void EndScan();
    void Tick();
    void ShowStatus(const std::string& text);
    void SetProgress(std::int32_t percent);
    void SetBusy(bool busy);

    // Walk and size grouping.
    void ScanRoot(const std::string& root);
    void ScanDir(const std::string& dir, const platform::FileIdentity& identity);
    void GroupBySize();
    void AddSizeGroup(const PNodeArray& nodes, std::int32_t runLength, std::int32_t last, std::int64_t size);

    // Comparison and result grouping.
    void CompareGroups();
    void CompareGroup(const PNodeArray& members);
    // 1 identical, -1 different, 0 stopped before a verdict.
    std::int32_t CompareFiles(CompareHandle& a, CompareHandle& b);
    void AddDuplicateSet(const PNodeArray& members, std::int64_t size);
    void GroupDenied();
    void DeletePlainNodes();
    void DeleteEmptyGroups();

    // Tree utilities, by kind byte, over the whole tree in traversal order.
    void CollectNodes(PNodeArray& nodes, std::uint8_t kind) const;
    std::int32_t CountNodes(std::uint8_t kind) const;
    std::int64_t SumSizes(std::uint8_t kind) const;
    void SortBy(int column, TSortDirection direction);

    ResultTree* FTree = nullptr;
    std::vector<std::string> FRoots;
    std::uint8_t FStopped = 1;
    std::int32_t FElapsed = 0;
    std::uint32_t FNextUpdate = 0;
    std::uint32_t FStartTick = 0;
    std::int32_t FCandidates = 0;
    std::int32_t FFound = 0;
    std::int32_t FProcessed = 0;
    std::uint8_t FPaused = 0;
    std::int32_t FPausedTotal = 0;
    std::uint32_t FPauseStart = 0;
    std::string FFileOne;
    std::string FFileTwo;

private:
    bool Acquire(CompareHandle& handle);

    platform::Platform& platform_;
    ScanHost& host_;
    std::unordered_set<std::uint64_t> pseudoDevices_;

    // The size group under comparison.
    std::int64_t GroupSize = 0;
    std::int32_t BlockCount = 0;
    std::int32_t LastBlockSize = 0;
};

}  // namespace zwirnel
