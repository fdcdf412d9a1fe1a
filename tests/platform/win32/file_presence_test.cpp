#include "platform/file_presence.h"

#include "platform/win32/wide_path.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zwirnel::platform {
namespace {

// Windows (and Wine) still read the attributes of such a file, so this goes by them; where they
// cannot be read, the search of the folder decides (FindPlainFileTest).
TEST(FilePresentTest, CountsAFileThatAnotherHandleHoldsWithoutSharing)
{
    const test::TempTree tree({test::File("held", "x")});
    const HANDLE held = ::CreateFileW(win32::WidePath(tree.Path("held")).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FilePresent(tree.Path("held")));
    ::CloseHandle(held);
}

}  // namespace
}  // namespace zwirnel::platform
