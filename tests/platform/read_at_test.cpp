// Opening and reading by the platform of the machine the tests run on.
#include "listing_helpers.h"
#include "platform/platform.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zwirnel::platform {
namespace {

using test::File;
using test::FindEntry;
using test::ReadText;
using test::Sparse;
using test::TempTree;

// The file is larger than 4 GiB, so a size or an offset cut to 32 bits anywhere on the way gives a
// wrong answer here instead of passing unnoticed.
TEST(NativePlatformTest, SizesAndOffsetsAreSixtyFourBits)
{
    constexpr std::int64_t kSize = (std::int64_t{5} << 32) + 3;  // low 32 bits: 3
    TempTree tree({Sparse("big", kSize, "end")});
    Platform& platform = NativePlatform();
    DirListing entries;
    ASSERT_TRUE(platform.ListDirectory(tree.Root(), entries));
    EXPECT_EQ(FindEntry(entries, "big")->size, kSize);

    // An open that compared only the low 32 bits of the size would take 3 for a match and answer
    // Opened.
    EXPECT_EQ(platform.OpenForCompare(tree.Path("big"), 3).status, OpenStatus::Changed);
    OpenResult opened = platform.OpenForCompare(tree.Path("big"), kSize);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    // The offset is 5 << 32, whose low 32 bits are 0: cut short, it would read from the start of
    // the file. The request for 4096 bytes must yield just the 3 that are left.
    EXPECT_EQ(ReadText(platform, opened.handle, kSize - 3, 4096), "end");
    EXPECT_EQ(ReadText(platform, opened.handle, kSize, 10), "");
}

TEST(NativePlatformTest, ReadAtFillsTheBufferUpToTheEndOfTheFile)
{
    std::string content;
    // The alphabet repeats every 26 bytes, which does not divide 4096: the block at 4096 starts
    // with 'o' (4096 % 26 = 14), so reading the first block in its place would show.
    for (int i = 0; i < 100'000; ++i)
        content += static_cast<char>('a' + i % 26);
    TempTree tree({File("file", content)});
    Platform& platform = NativePlatform();
    OpenResult opened = platform.OpenForCompare(tree.Path("file"), static_cast<std::int64_t>(content.size()));
    ASSERT_EQ(opened.status, OpenStatus::Opened);

    struct Case {
        std::int64_t offset;
        std::size_t length;
        std::string expected;
    };
    // Out of order, so that a read that went on from the file's position would show.
    for (const Case& c : {
             Case{4096, 4096, content.substr(4096, 4096)},
             Case{0, content.size(), content},
             Case{99'998, 4096, content.substr(99'998)},
             Case{100'000, 4096, ""},
             Case{200'000, 10, ""},
         }) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ReadText(platform, opened.handle, c.offset, c.length), c.expected);
    }

    std::byte buffer[16];
    // A negative offset and a handle that holds no file are errors, told by -1, unlike the empty
    // reads past the end above.
    EXPECT_EQ(platform.ReadAt(opened.handle, -1, buffer), -1);
    EXPECT_EQ(platform.ReadAt(FileHandle(), 0, buffer), -1);
}

}  // namespace
}  // namespace zwirnel::platform
