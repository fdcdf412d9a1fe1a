#include "support/test_user_folders.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Window tests need no display, and must never touch the real user's files.
int main(int argc, char** argv)
{
    const zwirnel::test::TestUserFolders folders;
    if (!folders.Ready())
        return EXIT_FAILURE;
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
