// Random damage to a valid result file: whatever the reader is given, it either gives back a
// sound tree or refuses the file with its message, and never crashes (this runs under the
// sanitizers too). Inputs that once went wrong stand as named cases in result_file_test.cpp.
#include "result_file_fixture.h"

#include "output/result_file/result_json_reader.h"
#include "scan/result_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zwirnel::test {
namespace {

constexpr int kCases = 4000;
// Bytes that change what the JSON means, beside any other.
constexpr std::string_view kTelling = "{}[]\":,0123456789-+.eE\\ntfu \xff";

std::string Damaged(std::string text, std::mt19937& random)
{
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    const int changes = std::uniform_int_distribution<int>(1, 3)(random);
    for (int change = 0; change < changes && !text.empty(); ++change) {
        const std::size_t where = at(text.size() - 1);
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            text.resize(where);
            break;
        case 1:
            text[where] = kTelling[at(kTelling.size() - 1)];
            break;
        case 2:
            text[where] = static_cast<char>(at(255));
            break;
        case 3:
            text.erase(where, at(16));
            break;
        default:
            text.insert(at(text.size()), text.substr(where, at(32)));
            break;
        }
    }
    return text;
}

// What every accepted tree must be, whatever the file said.
void ExpectSound(const ResultTree& tree, const ResultFileContents& contents)
{
    std::int32_t duplicates = 0;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        ASSERT_TRUE(set->Dummy == nkDupGroup || set->Dummy == nkDeniedGroup);
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            ASSERT_EQ(entry->FirstChild(), nullptr);
            ASSERT_EQ(entry->Dummy, set->Dummy == nkDupGroup ? nkDuplicate : nkDenied);
            ASSERT_FALSE(entry->data.Name.empty());
            ASSERT_EQ(entry->data.Name.View().find('/'), std::string::npos);
            ASSERT_TRUE(entry->data.Dir.Text().starts_with('/') && entry->data.Dir.Text().ends_with('/'))
                << entry->data.Dir.Text();
            ASSERT_GE(entry->data.Size, 0);
            duplicates += entry->Dummy == nkDuplicate ? 1 : 0;
        }
    }
    EXPECT_EQ(duplicates, contents.summary.duplicates);
}

TEST(ResultFileFuzz, DamagedFilesAreReadSoundlyOrRefusedWithTheMessage)
{
    const std::string valid = SmallResultText();
    std::mt19937 random(20240501);
    int accepted = 0;
    for (int i = 0; i < kCases; ++i) {
        const std::string text = Damaged(valid, random);
        SCOPED_TRACE(text);
        ResultTree tree;
        const Outcome<ResultFileContents> parsed = ParseResultFile(text, "r.json", tree);
        if (parsed) {
            ExpectSound(tree, *parsed);
            ++accepted;
        } else {
            ASSERT_TRUE(parsed.Why().starts_with("\"r.json\" ist keine gültige Ergebnisdatei: "))
                << parsed.Why();
        }
    }
    // Some damage leaves a valid file (a digit for a digit in an inode): both roads are taken.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, kCases / 2);
}

}  // namespace
}  // namespace zwirnel::test
