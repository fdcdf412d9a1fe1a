#pragma once

#include "platform/platform.h"
#include "support/headless_host.h"
#include "scan/result_tree.h"
#include "scan/scan_object.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zwirnel::test {

// The machine's own platform, with a clock that moves only when told and with files that
// can be made unopenable, changed or short to read by path.
class FakePlatform : public platform::Platform {
public:
    bool DirectoryIdentity(const std::string& path, platform::FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, platform::DirListing& listing) override;
    platform::FileHandle OpenDirectory(const platform::FileHandle& parent, std::string_view name,
                                       const std::string& dir) override;
    bool ListOpenDirectory(const platform::FileHandle& folder, const std::string& dir,
                           platform::DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override { return pseudoDevices; }
    platform::OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool OpensBelowFolders() override { return opensBelowFolders; }
    // The machine's, without the settings below that name full paths.
    platform::OpenResult OpenForCompareBelow(const platform::FileHandle& folder, std::string_view below,
                                             std::int64_t expectedSize) override;
    std::int64_t ReadAt(const platform::FileHandle& file, std::int64_t offset,
                        std::span<std::byte> buffer) override;
    std::int64_t ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                              std::span<std::byte> buffer) override;
    bool IsRotational(std::uint64_t device) override { return rotationalDevices.contains(device); }
    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    void RaiseOpenFileLimit() override {}
    std::int64_t OpenFileLimit() override { return 4096; }
    // Only marks the thread: the descriptors stay the machine's, in the one table of the process.
    void OwnDescriptorTable(std::span<const platform::FileHandle::Native> keep) override;
    void LowerProcessPriority() override {}

    std::uint64_t now = 1000;
    std::uint64_t msPerTickRead = 0;  // how far each read of the clock moves it
    int tickReads = 0;
    std::unordered_set<std::uint64_t> pseudoDevices;
    std::map<std::string, platform::OpenStatus> openFailures;  // full path -> status
    std::set<std::string> shortReads;                          // full paths read one byte short
    // Opens fail for want of descriptors while this many files are open; -1: no limit.
    int descriptorLimit = -1;
    std::map<std::string, std::string> folderAliases;  // folder path -> path whose identity it reports
    std::map<std::string, std::uint64_t>
        fileDevices;  // file path -> device it reports, as a bind mount would
    std::unordered_set<std::uint64_t> rotationalDevices;
    int cachedReadMisses = 0;         // of a rotational device: the first reads miss the cache
    std::atomic<int> readDelayMs{0};  // real time each read takes
    std::atomic<int> reads{0};
    bool opensBelowFolders = false;  // as the machine does, where it can
    std::atomic<int> opensBelow{0};
    // Files opened on threads that asked for a descriptor table of their own, by their sizes,
    // the descriptors those threads were to keep, and reads of such files on another thread
    // than the one that opened them.
    std::vector<std::int64_t> ownTableOpenSizes;
    std::vector<std::vector<platform::FileHandle::Native>> ownTablesKept;
    int crossedReads = 0;

private:
    // Applies folderAliases and fileDevices to the entry at `path`.
    void Disguise(const std::string& path, platform::FileIdentity& identity);
    int OpenCount();
    bool ShortRead(const platform::FileHandle& file);

    // Workers open and read on several threads; the clock and the settings above belong
    // to the thread that runs the scan.
    std::mutex mutex_;
    struct OpenFile {
        std::string path;
        std::optional<std::uint64_t> object;  // what the descriptor stood for when handed out
        std::optional<std::thread::id> ownTableOf;  // the opener, where it has a table of its own
    };
    std::map<std::intptr_t, OpenFile> openPaths_;
};

// Counts message pumps and lets a test act at each, as the progress window's buttons would.
class ScriptedHost : public HeadlessHost {
public:
    void ProcessMessages() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
    void StatusbarFill() override { ++statusbarFills; }

    int pumps = 0;
    int statusbarFills = 0;
    std::function<void()> onPump;
};

struct ScanRun {
    explicit ScanRun(WalkCapacity walkCapacity = {}) : scan(platform, host, walkCapacity)
    {
        scan.SetTree(&tree);
    }
    // Scans the roots and returns the finished tree's shape, paths below `base`; `end`
    // says how the scan ended.
    std::vector<std::string> Run(std::vector<std::string> roots, const std::string& base);

    FakePlatform platform;
    ScriptedHost host;
    ResultTree tree;
    TScanObject scan;
    ScanEnd end = ScanEnd::complete;
};

// The tree as lines: headers as "set <size>", "denied" or "folder <dir below root> <bytes>", entries indented by two blanks as
// their path below `root` (written with '/' on every system), followed by " [k]" when the entry's kind is not
// the one its header implies.
std::vector<std::string> Shape(const ResultTree& tree, const std::string& root);

}  // namespace zwirnel::test
