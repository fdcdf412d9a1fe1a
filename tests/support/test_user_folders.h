#pragma once

#include <QTemporaryDir>

namespace zwirnel::test {

// For as long as it lives, every per-user folder (settings, caches, data, state) points into
// one temporary folder, so that no test reads or writes the real user's files; window tests
// also get Qt's offscreen platform unless one is chosen.
class TestUserFolders {
public:
    TestUserFolders();
    bool Ready() const { return home_.isValid(); }

private:
    QTemporaryDir home_;
};

}  // namespace zwirnel::test
