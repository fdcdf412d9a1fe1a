#include "support/test_user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The store is read and written without windows, but never in the real user's folder.
int main(int argc, char** argv)
{
    const zwirnel::test::TestUserFolders folders;
    if (!folders.Ready())
        return EXIT_FAILURE;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
