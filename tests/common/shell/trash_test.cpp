// Moving a listed file to the trash only while it is the file the walk recorded, and never
// deleting it where there is no trash to take it.
#include "common/shell/trash.h"

#include "platform/posix/posix_platform.h"
#include "support/temp_tree.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace zwirnel::test {
namespace {

platform::FileIdentity Recorded(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string TrashedFile(const std::string& name)
{
    return QFile::encodeName(qEnvironmentVariable("XDG_DATA_HOME")).toStdString() + "/Trash/files/" + name;
}

// Points the trash somewhere else for as long as it lives.
class TrashHome {
public:
    explicit TrashHome(const QByteArray& home) : saved_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", home);
    }
    ~TrashHome() { qputenv("XDG_DATA_HOME", saved_); }

private:
    QByteArray saved_;
};

TEST(MoveUnchangedFileToTrashTest, MovesOnlyTheRecordedFileToAUsableTrash)
{
    struct Case {
        const char* what;
        const char* name;
        std::function<void(TempTree& tree, std::int64_t& size)> change;
        bool moved;
    };
    const Case cases[] = {
        {"unchanged", "one.txt", [](TempTree&, std::int64_t&) {}, true},
        {"grown since", "two.txt",
         [](TempTree& tree, std::int64_t&) { std::ofstream(tree.Path("two.txt"), std::ios::app) << "more"; },
         false},
        {"a name that is not UTF-8", "thr\xff.txt", [](TempTree&, std::int64_t&) {}, false},
        {"no usable trash: its folder cannot be made", "four.txt",
         [](TempTree& tree, std::int64_t&) {
             tree.Add(File("not-a-folder", ""));
             qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tree.Path("not-a-folder/share")));
         },
         false},
    };
    platform::posix::PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrashHome home(qgetenv("XDG_DATA_HOME"));
        TempTree tree({File(c.name, "hello")});
        const std::string path = tree.Path(c.name);
        const platform::FileIdentity identity = Recorded(path);
        std::int64_t size = 5;
        c.change(tree, size);

        EXPECT_EQ(MoveUnchangedFileToTrash(platform, path, identity, size), c.moved);
        EXPECT_EQ(Exists(path), !c.moved);
        EXPECT_EQ(Exists(TrashedFile(c.name)), c.moved);
    }
}

}  // namespace
}  // namespace zwirnel::test
