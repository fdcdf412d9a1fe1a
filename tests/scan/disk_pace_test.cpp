#include "scan/disk_pace.h"
#include "scan_harness.h"

#include <gtest/gtest.h>

#include <array>

namespace zwirnel {
namespace {

// A disk that misses the cache at every read and takes, by its clock, as long for a read as
// the way the pace reads now costs it.
class TimedDisk : public test::FakePlatform {
public:
    std::int64_t oneAtATimeNs = 0;
    std::int64_t manyNs = 0;
    const DiskPace* pace = nullptr;

    std::int64_t ReadCachedAt(const platform::FileHandle&, std::int64_t, std::span<std::byte>) override
    {
        return -1;
    }
    std::int64_t ReadAt(const platform::FileHandle&, std::int64_t, std::span<std::byte> buffer) override
    {
        clockNs_ += pace->OneReadAtATime() ? oneAtATimeNs : manyNs;
        return static_cast<std::int64_t>(buffer.size());
    }
    std::int64_t ClockNs() override { return clockNs_; }

private:
    std::int64_t clockNs_ = 1;
};

TEST(DiskPace, TheProbeKeepsTheWayOfReadingTheDiskServesFaster)
{
    struct Case {
        const char* what;
        bool saysRotational;
        std::int64_t oneAtATimeNs;
        std::int64_t manyNs;
        bool oneAtATime;  // expected after the probe
    };
    const Case cases[] = {
        {"solid state said to turn", true, 1'000'000, 250'000, false},
        {"a turning disk said to be solid", false, 1'000'000, 900'000, true},
        {"a turning disk that says so", true, 1'000'000, 1'000'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedDisk disk;
        disk.oneAtATimeNs = c.oneAtATimeNs;
        disk.manyNs = c.manyNs;
        DiskPace pace(disk, c.saysRotational);
        disk.pace = &pace;
        std::array<std::byte, 4096> buffer{};
        // Both halves of the probe, well within the time the decision then holds.
        for (int read = 0; read < 400; ++read)
            EXPECT_EQ(pace.ReadAt(platform::FileHandle(), 0, buffer).count, 4096);
        EXPECT_EQ(pace.OneReadAtATime(), c.oneAtATime);
        EXPECT_TRUE(pace.MostlyMissesCache());
    }
}

}  // namespace
}  // namespace zwirnel
