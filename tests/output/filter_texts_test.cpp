/*
 * Checks the German wording for active scan filters, with no text when none is set, and for the
 * size limit named in it.
 */
#include "output/filter_texts.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(ScanFilters, SayWhatTheyLeaveOutOnlyWhenActive)
{
    EXPECT_EQ(ActiveFiltersText({}), "");
    EXPECT_EQ(ActiveFiltersText({.minSize = 1024}), "Filter aktiv: Dateien kleiner als 1 KB ignoriert");
    EXPECT_EQ(ActiveFiltersText({.excludePatterns = {".git", "*.tmp"}}),
              "Filter aktiv: ausgelassen: .git, *.tmp");
    EXPECT_EQ(ActiveFiltersText({.minSize = 3 << 20, .excludePatterns = {"node_modules"}}),
              "Filter aktiv: Dateien kleiner als 3 MB ignoriert; ausgelassen: node_modules");
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // A larger unit is used only when it divides evenly: 2048 is 2 KB, but 1536 stays in bytes.
    // Units end at GB, so 1 << 40 reads 1.024 GB.
    for (const auto& [bytes, text] :
         {Case{1, "1 Byte"}, Case{1000, "1.000 Bytes"}, Case{1536, "1.536 Bytes"}, Case{2048, "2 KB"},
          Case{std::int64_t{5} << 30, "5 GB"}, Case{std::int64_t{1} << 40, "1.024 GB"}})
        EXPECT_EQ(SizeLimitText(bytes), text);
}

}  // namespace
}  // namespace zwirnel
