/*
 * Writes settings to the program's real settings file and reads them back, both as whole records
 * and as single values. A record's fields are optional: an unset one is not written, and a missing
 * one reads as unset, not as a default. Reading returns the values found so far together with the
 * problem that ended it. All tests share one file, so each must leave it deleted, and a settings
 * object that wrote values is let go before they are read.
 */
#include "output/settings/settings_store.h"

#include "output/settings/settings_file.h"
#include "output/settings/settings_values.h"
#include "output/settings/stored_file.h"
#include "support/problem_of.h"

#include <QDir>
#include <QPoint>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

// Clears the file before a test as well as after it, so that leftovers of an aborted run cannot
// pass for stored values.
class SettingsStore : public testing::Test {
protected:
    SettingsStore() { DeleteSettings(); }
    ~SettingsStore() override { DeleteSettings(); }
};

TEST_F(SettingsStore, AnEmptyStoreGivesNoValues)
{
    const PartialRead<StoredSettings> read = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(read.Complete), std::nullopt);
    EXPECT_EQ(read.Read.Main.SaveSettings, std::nullopt);
    EXPECT_EQ(read.Read.Main.Width, std::nullopt);
    EXPECT_EQ(read.Read.Main.UseTrash, std::nullopt);
    EXPECT_EQ(read.Read.Export.Title, std::nullopt);
    EXPECT_EQ(read.Read.Colors.Group, std::nullopt);
    EXPECT_EQ(read.Read.Status.Top, std::nullopt);
    EXPECT_EQ(read.Read.Main.CheckedDirs, std::nullopt);
    EXPECT_EQ(read.Read.Filter.MinSize, std::nullopt);
    EXPECT_EQ(read.Read.Filter.Exclude, std::nullopt);
}

TEST_F(SettingsStore, AWrittenRecordIsInTheFileInItsFormatAndReadsBack)
{
    // \xff is not valid UTF-8 and \x01 is a control character, so the folder cannot be stored as
    // ordinary text. The space before b also ends the hex escape, which would otherwise take in
    // the b.
    const std::string folder = "/tmp/a\xff\x01 b";
    StoredSettings values;
    const std::vector<std::string> protectedDirs{"/srv/Fotos ä/", folder + "/"};
    // The values are given by position, so a field inserted in the middle of the record shifts all
    // that follow. The unset one is a list that is not to be written.
    values.Main = {true, 700,  450,           40,          30, 1, QStringLiteral("200,60,150,500,"), folder,
                   1,    true, protectedDirs, std::nullopt, true, false, true, false, true, 420};
    values.Export = {QStringLiteral("Fotos <&> doppelt"), false, true, QStringLiteral("1011011")};
    values.Colors = {Rgb{1, 2, 3}, Rgb{0, 0, 0}, Rgb{128, 128, 128}, Rgb{0, 128, 0}};
    values.Status = {15, 25};
    ASSERT_TRUE(WriteStoredSettings(values));

    const StoredFile stored;
    // No "Filter" group appears, because no filter value was set.
    EXPECT_EQ(stored->childGroups(), QStringList({"Colors", "Export", "Status"}));
    EXPECT_EQ(stored.Text("SaveSettings"), "1");
    EXPECT_EQ(stored.Text("Width"), "700");
    EXPECT_EQ(stored.Text("GridPositions"), "200,60,150,500,");
    EXPECT_EQ(stored.Text("UseTrash"), "1");
    EXPECT_EQ(stored.Text("Export/W3C"), "0");
    EXPECT_EQ(stored.Text("Export/Title"), "Fotos <&> doppelt");
    // Red is the lowest byte: {1, 2, 3} is 1 + 2 * 256 + 3 * 65536 = 197121. Likewise {0, 128, 0}
    // is 128 * 256 = 32768.
    EXPECT_EQ(stored.Text("Colors/Protected"), "197121");
    EXPECT_EQ(stored.Text("Colors/Group"), "8421504");
    EXPECT_EQ(stored.Text("Colors/ProtectedFolder"), "32768");
    EXPECT_EQ(stored.Text("Status/Left"), "15");

    const PartialRead<StoredSettings> read = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(read.Complete), std::nullopt);
    EXPECT_EQ(read.Read.Main.SaveSettings, true);
    EXPECT_EQ(read.Read.Main.Height, 450);
    EXPECT_EQ(read.Read.Main.WindowState, 1);
    EXPECT_EQ(read.Read.Main.LastDir, folder);
    EXPECT_EQ(read.Read.Main.UseTrash, true);
    EXPECT_EQ(read.Read.Main.ProtectedDirs, protectedDirs);
    EXPECT_EQ(stored.Text("IsolateFolders"), "1");
    EXPECT_EQ(read.Read.Main.IsolateFolders, true);
    EXPECT_EQ(read.Read.Main.UniqueFiles, false);
    EXPECT_EQ(read.Read.Main.WasteOrder, true);
    EXPECT_EQ(stored.Text("SameFolders"), "0");
    EXPECT_EQ(read.Read.Main.SameFolders, false);
    EXPECT_EQ(stored.Text("PreviewWidth"), "420");
    EXPECT_EQ(read.Read.Main.Preview, true);
    EXPECT_EQ(read.Read.Main.PreviewWidth, 420);
    EXPECT_EQ(read.Read.Export.W3C, false);
    EXPECT_EQ(read.Read.Export.Summary, "1011011");
    EXPECT_EQ(read.Read.Colors.Protected, (Rgb{1, 2, 3}));
    EXPECT_EQ(read.Read.Colors.ProtectedFolder, (Rgb{0, 128, 0}));
    EXPECT_EQ(read.Read.Status.Top, 25);
}

TEST_F(SettingsStore, AWrongTypeEndsTheReadingThereAndKeepsWhatCameBefore)
{
    {
        // The block ends the life of this object before the reading, so its values are in the file
        // by then.
        const auto settings = OpenZwirnelSettings();
        settings->setValue("SaveSettings", 1);
        settings->setValue("SearchPage", 1);
        settings->setValue("Export/Title", "Fotos");
        settings->setValue("Colors/Protected", 197121);
        settings->setValue("Colors/Duplicate", "schwarz");
        // A sound value, yet it must stay unset below: it is read after Duplicate, where the
        // reading ends. The same holds for Status/Left, while Main and Export come before the
        // colors.
        settings->setValue("Colors/Group", 0);
        settings->setValue("Status/Left", 15);
    }
    const PartialRead<StoredSettings> read = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(read.Complete), "Ungültiger Datentyp für 'Duplicate'");
    EXPECT_EQ(read.Read.Main.SaveSettings, true);
    EXPECT_EQ(read.Read.Main.SearchPage, 1);
    EXPECT_EQ(read.Read.Export.Title, "Fotos");
    EXPECT_EQ(read.Read.Colors.Protected, (Rgb{1, 2, 3}));
    EXPECT_EQ(read.Read.Colors.Duplicate, std::nullopt);
    EXPECT_EQ(read.Read.Colors.Group, std::nullopt);
    EXPECT_EQ(read.Read.Status.Left, std::nullopt);
}

TEST_F(SettingsStore, TheFolderChoiceAndTheFiltersAreKeptAndAFileWithoutThemReadsAsBefore)
{
    StoredSettings values;
    values.Main.LastDir = "/tmp/x";
    // The second folder holds a byte that is not UTF-8 and a comma followed by a space, which must
    // not split it into two entries.
    values.Main.CheckedDirs = {{"/tmp/a", "/tmp/b\xff, c"}};
    values.Filter = {2, 1, {{".git", "*.tmp", "[!a-z]"}}};
    ASSERT_TRUE(WriteStoredSettings(values));
    const StoredFile stored;
    EXPECT_EQ(stored->childGroups(), QStringList({"Filter"}));
    EXPECT_EQ(stored.Text("Filter/MinSize"), "2");
    EXPECT_EQ(stored.Text("Filter/MinSizeUnit"), "1");
    EXPECT_EQ(*ReadPathList(*stored, "CheckedDirs"), values.Main.CheckedDirs);
    // The key is looked up relative to the current group, so the group is entered for "Exclude"
    // and left again, or later lookups through this object would go wrong.
    stored->beginGroup("Filter");
    EXPECT_EQ(*ReadPathList(*stored, "Exclude"), values.Filter.Exclude);
    stored->endGroup();
    const PartialRead<StoredSettings> read = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(read.Complete), std::nullopt);
    EXPECT_EQ(read.Read.Main.CheckedDirs, values.Main.CheckedDirs);
    EXPECT_EQ(read.Read.Filter.MinSize, 2);
    EXPECT_EQ(read.Read.Filter.MinSizeUnit, 1);
    EXPECT_EQ(read.Read.Filter.Exclude, values.Filter.Exclude);

    // A file written before the folder choice and the filters existed.
    DeleteSettings();
    {
        // Written key by key, since this file must lack the newer keys. They read back as unset
        // and not as a problem, so a caller can tell "not stored" from a stored 0 or an empty
        // list.
        const auto settings = OpenZwirnelSettings();
        settings->setValue("LastDir", "/tmp/x");
        settings->setValue("Export/Title", "Fotos");
    }
    const PartialRead<StoredSettings> old = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(old.Complete), std::nullopt);
    EXPECT_EQ(old.Read.Main.LastDir, "/tmp/x");
    EXPECT_EQ(old.Read.Export.Title, "Fotos");
    EXPECT_EQ(old.Read.Main.CheckedDirs, std::nullopt);
    EXPECT_EQ(old.Read.Main.IsolateFolders, std::nullopt);
    EXPECT_EQ(old.Read.Main.UniqueFiles, std::nullopt);
    EXPECT_EQ(old.Read.Filter.MinSize, std::nullopt);
    EXPECT_EQ(old.Read.Filter.MinSizeUnit, std::nullopt);
    EXPECT_EQ(old.Read.Filter.Exclude, std::nullopt);
}

// This test has no fixture to clear the file, so it deletes it itself after each round; otherwise
// a list could be read that an earlier round stored.
TEST(SettingsPathList, ListsOfNoneAndOneReadBackFromTheFileAndOtherTypesAreRefused)
{
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{}, {"/tmp/one, two"}, {"\xff"}, {"/a", "/b"}}) {
        SCOPED_TRACE(testing::PrintToString(paths));
        {
            const auto settings = OpenZwirnelSettings();
            settings->setValue("CheckedDirs", PathListValue(paths));
        }
        EXPECT_EQ(*ReadPathList(*StoredFile(), "CheckedDirs"), paths);
        DeleteSettings();
    }
    {
        const auto settings = OpenZwirnelSettings();
        // A plain number is no list of paths. The message names the key without its group.
        settings->setValue("Filter/Exclude", 5);
    }
    const PartialRead<StoredSettings> read = ReadStoredSettings();
    EXPECT_EQ(ProblemOf(read.Complete), "Ungültiger Datentyp für 'Exclude'");
    DeleteSettings();
}

TEST_F(SettingsStore, AFileThatCannotBeWrittenIsNamed)
{
    const QString file = OpenZwirnelSettings()->fileName();
    // With a folder of that name in place, the file cannot be opened for writing, whatever rights
    // the user has.
    ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file belongs
    StoredSettings values;
    values.Status.Left = 15;
    // The problem consists of the file's path alone, without a sentence around it.
    EXPECT_EQ(ProblemOf(WriteStoredSettings(values)), file.toStdString());
    // Must go before later tests run, because they need a file at this place. Removing works just
    // for an empty folder, so nothing else can be lost.
    QDir().rmdir(file);
}

TEST(SettingsPathValue, AFolderNameKeepsItsBytesThroughTheFile)
{
    for (const std::string& path : {std::string("/tmp/Fotos ä"), std::string("/tmp/a\xff\x01 b")}) {
        SCOPED_TRACE(path);
        {
            const auto settings = OpenZwirnelSettings();
            settings->setValue("LastDir", PathValue(path));
        }
        EXPECT_EQ(*ReadPath(*StoredFile(), "LastDir"), path);
        DeleteSettings();
    }
    // Valid UTF-8 is stored as a string; the other path above is not, and still has to come back
    // byte for byte.
    EXPECT_EQ(PathValue("/tmp/Fotos ä").typeId(), QMetaType::QString);  // readable as text in the file
}

// The file-based store writes lists of none and of one in forms of their own.
TEST(SettingsPathValue, AListOfFoldersOfAnyLengthKeepsItsBytesThroughTheFile)
{
    // The last list mixes a path that is valid UTF-8 with one that is not, so a single odd path
    // must not damage its neighbor.
    const std::vector<std::vector<std::string>> lists{
        {}, {"/srv/a/"}, {"/tmp/a\xff\x01 b/"}, {"/srv/a/", "/srv/b, c/"}, {"/srv/a/", "/tmp/a\xff/"}};
    for (const std::vector<std::string>& list : lists) {
        SCOPED_TRACE(list.size());
        {
            const auto settings = OpenZwirnelSettings();
            settings->setValue("ProtectedDirs", PathListValue(list));
        }
        EXPECT_EQ(*ReadPathList(*StoredFile(), "ProtectedDirs"), list);
        DeleteSettings();
    }
    {
        const auto settings = OpenZwirnelSettings();
        settings->setValue("ProtectedDirs", QPoint(1, 2));  // what no path list reads as
    }
    // A wrong type gives no result at all, which differs from the empty list in the first round:
    // that one is a value.
    EXPECT_FALSE(ReadPathList(*StoredFile(), "ProtectedDirs"));
    DeleteSettings();
}

}  // namespace
}  // namespace zwirnel::test
