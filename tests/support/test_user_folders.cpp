/*
 * Points Qt and the XDG folders at test settings through the environment; it has to run before the
 * application object, which picks its platform when constructed.
 */
#include "support/test_user_folders.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace zwirnel::test {

TestUserFolders::TestUserFolders()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!home_.isValid()) {
        std::fprintf(stderr, "no temporary folder for the test's per-user files\n");
        // The variables stay as they were; callers learn of it from Ready().
        return;
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(variable, QFile::encodeName(home_.filePath(QString::fromLatin1(variable))));
}

}  // namespace zwirnel::test
