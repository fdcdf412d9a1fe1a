// The rules a result file's names and folders keep, for Linux and for Windows alike: the
// rules are data, so both tables run on either system.
#include "output/result_file/path_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace zwirnel::test {
namespace {

using enum PathVerdict;

// Counts copies, not bytes: Times(127, "\xc3\xa4") is 254 bytes long but only 127 UTF-16 units, a
// difference the two name limits below turn on.
std::string Times(std::size_t count, const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

// `root` and names of 250 letters or fewer, each followed by `separator`, to `length` in all.
std::string FolderOfLength(std::string folder, std::size_t length, char separator)
{
    // Each pass adds 251 characters, 250 letters and a separator, and the loop ends with 1 to 251
    // still to fill. From "/" to 65,536 that is 261 passes with 24 left over. `length` must exceed
    // the size of `folder`, because the subtraction is unsigned and would wrap.
    while (length - folder.size() > 251)
        folder += std::string(250, 'a') + separator;
    // One character is held back for the closing separator: 24 left over become 23 letters and the
    // separator. A remainder of exactly 1 would give an empty name, so the lengths asked for must
    // not hit it.
    folder += std::string(length - folder.size() - 1, 'a') + separator;
    return folder;
}

struct Case {
    std::string what;
    std::string path;
    PathVerdict verdict;
};

TEST(PathRules, LinuxNamesAreBytesUpTo255WithoutSlashOrNul)
{
    const std::string longest = Times(255, "a");
    // The limit counts bytes, not letters: 127 two-byte letters and one more byte make 255, while
    // 128 of them make 256. The name with a NUL is built with its length, since a plain literal
    // would end at the NUL and test only "a".
    const Case names[] = {
        {"255 bytes", longest, Sound},
        {"256 bytes", longest + "a", NameTooLong},
        {"255 bytes of two-byte letters and one", Times(127, "\xc3\xa4") + "a", Sound},
        {"256 bytes of two-byte letters", Times(128, "\xc3\xa4"), NameTooLong},
        {"a slash", "a/b", NotNamesAlone},
        {"a NUL", std::string("a\0b", 3), NotNamesAlone},
        {"empty", "", NotNamesAlone},
        {"a dot", ".", NotNamesAlone},
        {"two dots", "..", NotNamesAlone},
        {"what Windows refuses", "a:b\\c?*<>|\". ", Sound},
        {"bytes that are no UTF-8", "\xff\xfe", Sound},
    };
    for (const Case& c : names)
        EXPECT_EQ(CheckFileName(c.path, kPosixPathRules), c.verdict) << c.what;
}

TEST(PathRules, LinuxFoldersAreAbsoluteNamesUpTo65536Bytes)
{
    const std::string longest = FolderOfLength("/", 65'536, '/');
    const std::string tooLong = FolderOfLength("/", 65'537, '/');
    // Checks the helper itself: with a wrong length here, the cases on either side of the limit
    // would prove nothing.
    ASSERT_EQ(longest.size(), 65'536u);
    // A recorded folder must start and end with the separator and hold no empty or climbing name.
    // The name limit applies to each part, so 256 bytes fail even in a path far below the length
    // limit.
    const Case folders[] = {
        {"the root", "/", Sound},
        {"a name of 255 bytes", "/" + Times(255, "a") + "/x/", Sound},
        {"a name of 256 bytes", "/x/" + Times(256, "a") + "/", NameTooLong},
        {"65,536 bytes", longest, Sound},
        {"65,537 bytes", tooLong, PathTooLong},
        {"relative", "a/", NotNamesAlone},
        {"without the separator at the end", "/a", NotNamesAlone},
        {"climbing", "/a/../b/", NotNamesAlone},
        {"an empty name", "/a//b/", NotNamesAlone},
    };
    for (const Case& c : folders)
        EXPECT_EQ(CheckRecordedFolder(c.path, kPosixPathRules), c.verdict) << c.what;

    // Roots and protected folders are kept as the user typed them.
    const Case given[] = {
        {"climbing and doubled slashes", "/a/../b//c/./d", Sound},
        {"relative", "a/b", Sound},
        {"empty", "", Sound},
        {"a name of 256 bytes", "/a/" + Times(256, "b"), NameTooLong},
        {"65,537 bytes", tooLong, PathTooLong},
    };
    // Relative, climbing and unterminated paths pass here, though CheckRecordedFolder refuses
    // them, but both length limits still hold.
    for (const Case& c : given)
        EXPECT_EQ(CheckGivenFolder(c.path, kPosixPathRules), c.verdict) << c.what;
}

TEST(PathRules, WindowsNamesAre255Utf16UnitsOfWhatNtfsHolds)
{
    const std::string smiley = "\xf0\x9f\x98\x80";  // two UTF-16 units
    // 127 pairs and one unit are 255 units, 128 pairs are 256. A lone surrogate takes three bytes
    // yet counts as one unit, so 255 of them pass. Malformed bytes count singly: 85 times 3 is
    // 255, 86 times 3 is 258, and 63 times 4 plus 3 is 255 again.
    const Case names[] = {
        {"255 two-byte letters", Times(255, "\xc3\xa4"), Sound},
        {"256 two-byte letters", Times(256, "\xc3\xa4"), NameTooLong},
        {"127 pairs and one unit", Times(127, smiley) + "a", Sound},
        {"128 pairs", Times(128, smiley), NameTooLong},
        {"255 lone surrogates", Times(255, "\xed\xa0\x80"), Sound},
        // Bytes that are no WTF-8 become one U+FFFD each on the way to the system.
        {"85 overlong forms of three bytes", Times(85, "\xe0\x80\xaf"), Sound},
        {"86 overlong forms of three bytes", Times(86, "\xe0\x80\xaf"), NameTooLong},
        {"64 sequences past U+10FFFF and a unit", Times(63, "\xf4\x90\x80\x80") + "abc", Sound},
        {"64 sequences past U+10FFFF", Times(64, "\xf4\x90\x80\x80"), NameTooLong},
        {"a dot inside and a blank inside", "a.b c", Sound},
        {"a leading dot", ".git", Sound},
        {"a trailing dot", "a.", NotNamesAlone},
        {"a trailing blank", "a ", NotNamesAlone},
        {"a control character", "a\x1f" "b", NotNamesAlone},
        {"a tab", "a\tb", NotNamesAlone},
        {"a backslash", "a\\b", NotNamesAlone},
        {"two dots", "..", NotNamesAlone},
    };
    for (const Case& c : names)
        EXPECT_EQ(CheckFileName(c.path, kWindowsPathRules), c.verdict) << c.what;
    // A std::string leaves out the closing NUL that a loop over the bare literal would also visit.
    // The character stands between two letters, so no rule about the end of a name can cause the
    // refusal.
    for (const char reserved : std::string("<>:\"/|?*")) {
        EXPECT_EQ(CheckFileName(std::string("a") + reserved + "b", kWindowsPathRules), NotNamesAlone)
            << reserved;
    }
}

TEST(PathRules, WindowsFoldersBeginWithADriveOrAShareAndHoldNoOtherForm)
{
    // The drive takes 3 units, 130 full names take 32,630, and a last name of 133 letters with its
    // backslash brings the total to 32,767.
    const std::string longest = FolderOfLength("C:\\", 32'767, '\\');
    const std::string tooLong = FolderOfLength("C:\\", 32'768, '\\');
    ASSERT_EQ(longest.size(), 32'767u);
    // A colon passes after the drive letter, in the long form too, but not in a folder or server
    // name. In the row with a two-byte letter, substr(4) drops "C:\a" and "C:\" with the new
    // letter replaces it: 32,768 bytes, but still 32,767 units, so the path passes.
    const Case folders[] = {
        {"a drive", "C:\\", Sound},
        {"a small drive letter", "c:\\x\\", Sound},
        {"a share", "\\\\server\\share\\x\\", Sound},
        {"a drive in the long form", "\\\\?\\C:\\x\\", Sound},
        {"a share in the long form", "\\\\?\\UNC\\server\\share\\x\\", Sound},
        {"a slash that climbs", "C:\\a/..\\P\\", NotNamesAlone},
        {"a stream", "C:\\a:stream\\", NotNamesAlone},
        {"a stream in the long form", "\\\\?\\C:\\a:stream\\", NotNamesAlone},
        {"a server with a colon", "\\\\server:x\\share\\", NotNamesAlone},
        {"a drive without its backslash", "C:x\\", NotNamesAlone},
        {"a name the system would cut", "C:\\a.\\", NotNamesAlone},
        {"a name of 256 units", "C:\\" + Times(256, "\xc3\xa4") + "\\", NameTooLong},
        {"32,767 units", longest, Sound},
        {"32,768 units", tooLong, PathTooLong},
        {"32,767 units, one of them two bytes", "C:\\\xc3\xa4" + longest.substr(4), Sound},
        {"slashes for backslashes", "C:/a/", NotNamesAlone},
    };
    for (const Case& c : folders)
        EXPECT_EQ(CheckRecordedFolder(c.path, kWindowsPathRules), c.verdict) << c.what;

    // A typed folder may climb or be relative, so ".." passes although it ends in a dot. A stream,
    // a slash or a trailing blank is refused as in a recorded folder.
    const Case given[] = {
        {"a drive as typed", "C:\\a\\..\\b", Sound},
        {"a relative folder", "a\\b", Sound},
        {"a stream", "C:\\a\\b:s", NotNamesAlone},
        {"a slash", "C:\\a/b", NotNamesAlone},
        {"a trailing blank", "C:\\a \\b", NotNamesAlone},
        {"32,768 units", tooLong, PathTooLong},
    };
    for (const Case& c : given)
        EXPECT_EQ(CheckGivenFolder(c.path, kWindowsPathRules), c.verdict) << c.what;
}

}  // namespace
}  // namespace zwirnel::test
