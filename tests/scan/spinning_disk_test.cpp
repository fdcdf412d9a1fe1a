#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace zwirnel {
namespace {

using test::Sparse;
using test::TempTree;

// Scans `root` with one worker on `disk`, whose device says it turns.
ScanEnd ScanOnOneTurningDisk(test::FakePlatform& disk, const std::string& root, ResultTree& tree)
{
    platform::FileIdentity folder;
    EXPECT_TRUE(disk.DirectoryIdentity(root, folder));
    disk.rotationalDevices.insert(folder.device);
    test::ScriptedHost host;
    TScanObject scan(disk, host);
    scan.SetTree(&tree);
    scan.FThreads = 1;
    scan.FRoots = {root};
    return scan.Scan();
}

// A cold spinning disk that says so: every read waits for the disk, one at a time, and costs
// a seek unless it starts where the last one ended, and its bytes at the disk's rate. Files
// lie where `places` says. The clock is the disk's time.
class SpinningDisk : public test::FakePlatform {
public:
    static constexpr std::int64_t kSeekNs = 8'000'000;
    static constexpr double kNsPerByte = 1e9 / (100 << 20);

    struct Read {
        std::string path;
        std::int64_t offset;
        std::int64_t length;
    };

    std::int64_t CostNs(std::int64_t from, std::int64_t to, std::int64_t length) const
    {
        return (from == to ? 0 : kSeekNs) +
               static_cast<std::int64_t>(static_cast<double>(length) * kNsPerByte);
    }

    platform::OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override
    {
        platform::OpenResult opened = FakePlatform::OpenForCompare(path, expectedSize);
        const std::lock_guard lock(diskMutex_);
        if (opened.handle.IsOpen())
            paths_[opened.handle.Get()] = path;
        return opened;
    }
    std::int64_t ReadCachedAt(const platform::FileHandle&, std::int64_t, std::span<std::byte>) override
    {
        return -1;
    }
    std::int64_t ReadAt(const platform::FileHandle& file, std::int64_t offset,
                        std::span<std::byte> buffer) override
    {
        {
            const std::lock_guard lock(diskMutex_);
            const std::string& path = paths_.at(file.Get());
            const std::int64_t at = places.at(path) + offset;
            const auto length = static_cast<std::int64_t>(buffer.size());
            clockNs_ += CostNs(head_, at, length);
            head_ = at + length;
            reads.push_back({path, offset, length});
        }
        return FakePlatform::ReadAt(file, offset, buffer);
    }
    std::optional<std::uint64_t> DiskOffset(const std::string& path) override
    {
        return static_cast<std::uint64_t>(places.at(path));
    }
    std::int64_t ClockNs() override
    {
        const std::lock_guard lock(diskMutex_);
        return clockNs_;
    }

    std::map<std::string, std::int64_t> places;  // path -> where its data starts
    std::vector<Read> reads;                     // in the order the disk served them

private:
    std::mutex diskMutex_;
    std::map<std::intptr_t, std::string> paths_;
    std::int64_t clockNs_ = 1;
    std::int64_t head_ = 0;
};

TEST(SpinningDisk, TheComparisonReadsInDiskOrderInLargePiecesNearTheTimeOfOneSweep)
{
    // Two classes of three, apart only in their last byte, so that every byte is needed; the
    // files lie on the disk in the reverse of the walk's order, with gaps between them. A
    // pair of small files, compared first, shows that the disk misses its cache.
    constexpr std::int64_t kSize = 64 << 20;
    constexpr int kFiles = 6;
    std::vector<test::TreeEntry> entries;
    for (int i = 0; i < kFiles; ++i)
        entries.push_back(Sparse("f" + std::to_string(i), kSize, i % 2 == 0 ? "p" : "q"));
    entries.push_back(test::File("small/a", "tiny"));
    entries.push_back(test::File("small/b", "tiny"));
    TempTree fixture(entries);

    SpinningDisk disk;
    std::vector<std::string> diskOrder;
    disk.places[fixture.Path("small/a")] = 0;
    disk.places[fixture.Path("small/b")] = 4096;
    for (int i = kFiles; i-- > 0;) {
        diskOrder.push_back(fixture.Path("f" + std::to_string(i)));
        disk.places[diskOrder.back()] = static_cast<std::int64_t>(diskOrder.size()) * 2 * kSize;
    }
    ResultTree tree;
    ASSERT_EQ(ScanOnOneTurningDisk(disk, fixture.Root(), tree), ScanEnd::complete);
    EXPECT_EQ(test::Shape(tree, fixture.Root()),
              (std::vector<std::string>{"set 67108864", "  f1", "  f3", "  f5", "set 67108864", "  f0",
                                        "  f2", "  f4", "set 4", "  small/a", "  small/b"}));

    std::vector<std::string> firstTouches;
    std::int64_t bytes = 0;
    std::int64_t inLargePieces = 0;
    std::int64_t simulatedNs = 0;
    std::int64_t head = 0;
    std::erase_if(disk.reads, [](const SpinningDisk::Read& read) {
        return read.path.find("/small/") != std::string::npos;
    });
    for (const SpinningDisk::Read& read : disk.reads) {
        if (std::ranges::find(firstTouches, read.path) == firstTouches.end())
            firstTouches.push_back(read.path);
        bytes += read.length;
        // 16 MiB, or what is left of the middle before the last block.
        const bool large = read.length >= (16 << 20) || read.offset + read.length == kSize - 4096;
        inLargePieces += large ? read.length : 0;
        const std::int64_t at = disk.places.at(read.path) + read.offset;
        simulatedNs += disk.CostNs(head, at, read.length);
        head = at + read.length;
    }
    EXPECT_EQ(firstTouches, diskOrder);
    EXPECT_EQ(bytes, kFiles * kSize);  // every byte once
    EXPECT_GE(inLargePieces, bytes * 9 / 10);
    // One sweep: each file once, in disk order, a seek before each.
    std::int64_t sweepNs = 0;
    head = 0;
    for (const std::string& path : diskOrder) {
        sweepNs += disk.CostNs(head, disk.places.at(path), kSize);
        head = disk.places.at(path) + kSize;
    }
    EXPECT_LE(static_cast<double>(simulatedNs), 1.2 * static_cast<double>(sweepNs));
}

// A spinning disk whose cache holds the files but for `misses` reads; counts the requests
// for the files' places on the disk, each of which costs an open.
class MostlyCachedDisk : public test::FakePlatform {
public:
    std::optional<std::uint64_t> DiskOffset(const std::string&) override
    {
        ++placesAsked;
        return std::nullopt;
    }
    std::atomic<int> placesAsked{0};
};

TEST(SpinningDisk, PlacesOnTheDiskAreAskedForOnlyWhereMostReadsMissTheCache)
{
    std::vector<test::TreeEntry> entries;
    for (int size = 1; size <= 20; ++size) {
        entries.push_back(
            test::File("a" + std::to_string(size), std::string(static_cast<std::size_t>(size), 'x')));
        entries.push_back(
            test::File("b" + std::to_string(size), std::string(static_cast<std::size_t>(size), 'x')));
    }
    TempTree fixture(entries);
    auto placesAsked = [&](int misses) {
        MostlyCachedDisk disk;
        disk.cachedReadMisses = misses;
        ResultTree tree;
        EXPECT_EQ(ScanOnOneTurningDisk(disk, fixture.Root(), tree), ScanEnd::complete);
        EXPECT_EQ(test::Shape(tree, fixture.Root()).size(), 60u);
        return disk.placesAsked.load();
    };
    // A page the cache lost does not make the disk serve the scan.
    EXPECT_EQ(placesAsked(1), 0);
    EXPECT_GT(placesAsked(1000), 0);
}

}  // namespace
}  // namespace zwirnel
