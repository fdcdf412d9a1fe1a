#include "ui/app/zwirnel_application.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Under the program's own application object, whose general handler shows escaped errors.
// HOME is a temporary folder and the XDG folders are unset, so every per-user file lands
// below it and none of the real user's is read or written.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary home folder\n");
        return EXIT_FAILURE;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);

    testing::InitGoogleTest(&argc, argv);
    zwirnel::ZwirnelApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
