#include "support/test_user_folders.h"
#include "ui/app/zwirnel_application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Under the program's own application object, whose general handler shows escaped errors.
int main(int argc, char** argv)
{
    const zwirnel::test::TestUserFolders folders;
    if (!folders.Ready())
        return EXIT_FAILURE;
    testing::InitGoogleTest(&argc, argv);
    zwirnel::ZwirnelApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
