// The freedesktop.org trash: an unchanged file lands there, and a file the trash cannot take
// stays where it is and is never deleted instead.
#include "common/shell/trash.h"

#include "support/disk_entry.h"
#include "support/temp_tree.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zwirnel::test {
namespace {

std::string TrashedFile(const std::string& name)
{
    // The variable is read at each call, so the answer follows whatever trash is in force at that
    // moment.
    return QFile::encodeName(qEnvironmentVariable("XDG_DATA_HOME")).toStdString() + "/Trash/files/" + name;
}

// Points the trash somewhere else for as long as it lives.
class TrashHome {
public:
    explicit TrashHome(const QByteArray& home) : saved_(qgetenv("XDG_DATA_HOME"))
    {
        // The old value is already saved here, because the member is initialised before the body
        // runs.
        qputenv("XDG_DATA_HOME", home);
    }
    ~TrashHome() { qputenv("XDG_DATA_HOME", saved_); }

private:
    QByteArray saved_;
};

TEST(MoveUnchangedFileToTrashTest, GoesToTheUsersTrashAndOnlyWhereTheNameSurvivesAndATrashCanBeMade)
{
    struct Case {
        const char* what;
        const char* name;
        std::function<void(TempTree& tree)> change;
        bool moved;
    };
    const Case cases[] = {
        {"unchanged", "one.txt", [](TempTree&) {}, true},
        {"a name that is not UTF-8", "thr\xff.txt", [](TempTree&) {}, false},
        {"no usable trash: its folder cannot be made", "four.txt",
         [](TempTree& tree) {
             tree.Add(File("not-a-folder", ""));
             // The data home lies below a plain file, so no folder can be created there, whatever
             // rights the user has.
             qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tree.Path("not-a-folder/share")));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the value that is already there. Its purpose is the destructor, which undoes a
        // change made by the case before the next one runs.
        const TrashHome home(qgetenv("XDG_DATA_HOME"));
        TempTree tree({File(c.name, "hello")});
        const std::string path = tree.Path(c.name);
        // Taken before the change, as a walk would have recorded it.
        const platform::FileIdentity identity = FactsOf(path).identity;
        c.change(tree);

        // The 5 is the recorded size, the length of "hello".
        EXPECT_EQ(MoveUnchangedFileToTrash(platform::NativePlatform(), {path, identity, 5}, {}).outcome ==
                      platform::ChangeOutcome::Done,
                  c.moved);
        // The file is in exactly one place: in the trash if moved, otherwise still at its path.
        EXPECT_EQ(Exists(path), !c.moved);
        EXPECT_EQ(Exists(TrashedFile(c.name)), c.moved);
    }
}

}  // namespace
}  // namespace zwirnel::test
