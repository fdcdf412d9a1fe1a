/*
 * Runs the program against its real registry key and looks at that key from outside with the
 * system's reg tool. One test writes values with the tool and checks the windows after the start,
 * one writes values of a wrong type and expects an error box for each, and one lets the program
 * store its settings and reads their types back. The fixture clears the key before and after a
 * test, so that none depends on what another left, and it skips the test where the key may belong
 * to a user.
 */
#include "settings_runs.h"

#include "common/path_text.h"
#include "common/shell/answer_modal.h"
#include "common/shell/message_box.h"
#include "support/process_settings_key.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/result_list_view.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <windows.h>

#include <vector>

namespace zwirnel::test {
namespace {

// The short root name is what reg takes as an argument; its output spells out HKEY_CURRENT_USER,
// which is why StoredTypes matches the long form.
const QString kKey = QStringLiteral("HKCU\\Software\\Q57\\Zwirnel");

struct RegRun {
    // A crashed run reports -1, so it cannot pass for the 0 that Add expects.
    int exitCode = -1;
    QString output;
};

// The system's own registry tool, as a user of the program might have run it.
RegRun Reg(const QStringList& arguments)
{
    QProcess reg;
    reg.start(QStringLiteral("reg"), arguments);
    // Waits up to 30 seconds; the output is read after that.
    reg.waitForFinished(30000);
    return {reg.exitStatus() == QProcess::NormalExit ? reg.exitCode() : -1,
            QString::fromLocal8Bit(reg.readAllStandardOutput())};
}

// One value as reg.exe adds it, below the program's key.
struct RegValue {
    const char* subKey;  // "" for the program's key itself
    const char* name;
    const char* type;
    QString data;
};

// The /f makes reg overwrite an existing value without asking, as nobody is there to answer. A
// failed assertion leaves only this function; the calling test goes on.
void Add(const RegValue& value)
{
    const QString key = *value.subKey ? kKey + '\\' + value.subKey : kKey;
    ASSERT_EQ(Reg({"add", key, "/v", value.name, "/t", value.type, "/d", value.data, "/f"}).exitCode, 0)
        << value.name;
}

// Each value below the program's key as "Sub\Name" (or "Name") with its registry type.
QMap<QString, QString> StoredTypes()
{
    QMap<QString, QString> types;
    QString subKey;
    // The line of the program's key itself matches without the group, which leaves subKey empty,
    // and its values are then entered under their bare names.
    const QRegularExpression keyLine(
        QStringLiteral("^HKEY_CURRENT_USER\\\\Software\\\\Q57\\\\Zwirnel(?:\\\\(.+))?$"));
    // Takes a name without spaces and the type after it; the data at the end of the line is not
    // looked at.
    const QRegularExpression valueLine(QStringLiteral("^\\s+(\\S+)\\s+(REG_\\w+)"));
    // The tool prints a key's line first and its values below it, so the last key seen is the one
    // a value belongs to. Lines that match neither pattern, such as blank ones, are passed over.
    for (const QString& line : Reg({"query", kKey, "/s"}).output.split(QRegularExpression("\r?\n"))) {
        if (const auto key = keyLine.match(line); key.hasMatch())
            subKey = key.captured(1);
        else if (const auto value = valueLine.match(line); value.hasMatch())
            types[subKey.isEmpty() ? value.captured(1) : subKey + '\\' + value.captured(1)] =
                value.captured(2);
    }
    return types;
}

// Wine's own ntdll exports this function and the one of Windows does not. The library is loaded in
// every process, so asking for its handle is enough.
bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The program's own key HKEY_CURRENT_USER\Software\Q57\Zwirnel, which these tests alone use
// (ctest locks it for them). On Windows itself a key that is there already is a user's, and
// the tests leave it alone; under Wine it can only be what a stopped test left behind.
class SettingsRegistry : public SettingsRunTest {
protected:
    // The skip returns before owned_ is set, so TearDown, which runs after a skip too, does not
    // delete the user's key.
    void SetUp() override
    {
        if (RegistryKeyExists("Software\\Q57\\Zwirnel") && !UnderWine())
            GTEST_SKIP() << "HKEY_CURRENT_USER\\Software\\Q57\\Zwirnel holds a user's settings";
        owned_ = true;
        DeleteSettings();
    }
    void TearDown() override
    {
        if (owned_)
            DeleteSettings();
    }

    // As a member it is in force before SetUp and until after TearDown, so both calls of
    // DeleteSettings work on the program's own place.
    const ScopedSettingsPlace place{ProgramSettingsPlace()};
    // True once this test may delete the key; it stays false after a skip.
    bool owned_ = false;
};

TEST_F(SettingsRegistry, ValuesTheSystemsToolWroteInTheKnownLayoutAreLoaded)
{
    // A folder that really exists, for LastDir to name.
    const QTemporaryDir scanned;
    const std::string folder = QStringToPath(scanned.path());
    for (const RegValue& value : std::vector<RegValue>{
             {"", "SaveSettings", "REG_DWORD", "1"},
             {"", "Width", "REG_DWORD", "700"},
             {"", "Height", "REG_DWORD", "450"},
             {"", "Left", "REG_DWORD", "40"},
             {"", "Top", "REG_DWORD", "30"},
             {"", "WindowState", "REG_DWORD", "0"},
             {"", "GridPositions", "REG_SZ", "300,80,110,400,"},
             {"", "LastDir", "REG_SZ", PathToQString(folder)},
             {"", "SearchPage", "REG_DWORD", "1"},
             {"Export", "Title", "REG_SZ", "Alte Suche ä"},
             {"Export", "W3C", "REG_DWORD", "0"},
             {"Export", "Protected", "REG_DWORD", "5"},  // any non-zero number is on
             {"Export", "Summary", "REG_SZ", "1011111"},
             {"Colors", "Protected", "REG_DWORD", "197121"},
             {"Colors", "Duplicate", "REG_DWORD", "0x00FF0000"},
             {"Colors", "Group", "REG_DWORD", "8421504"},
             {"Status", "Left", "REG_DWORD", "0xFFFFFFF6"},  // -10: left of the first screen
             {"Status", "Top", "REG_DWORD", "25"},
         })
        Add(value);

    auto run = Start();
    const TMainForm& main = *run->MainForm;
    const TOptionsForm& options = *run->OptionsForm;
    EXPECT_TRUE(options.Settings->isChecked());
    EXPECT_EQ(main.geometry(), QRect(40, 30, 700, 450));
    EXPECT_FALSE(main.isMaximized());
    const QHeaderView& header = *main.ListView->header();
    // The stored widths end with a comma, which must not count as a fifth, empty number.
    EXPECT_EQ((std::vector{header.sectionSize(0), header.sectionSize(1), header.sectionSize(2),
                           header.sectionSize(3)}),
              (std::vector{300, 80, 110, 400}));
    EXPECT_EQ(run->SearchForm->SelectedFolder(), folder);
    EXPECT_EQ(run->SearchForm->PageControl->currentIndex(), 1);
    EXPECT_EQ(options.ExportTitle->text(), "Alte Suche ä");
    EXPECT_FALSE(options.ExportW3C->isChecked());
    EXPECT_TRUE(options.ExportProtected->isChecked());
    // Each character of 1011111 stands for one item, counted from 0: the character at 1 is 0, so
    // that item is unchecked, and the next is checked.
    EXPECT_EQ(options.ExportSummary->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(options.ExportSummary->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(options.SProtected->color(), QColor(1, 2, 3));
    // Red is in the lowest byte, so 0x00FF0000 is pure blue; 8421504 below is 0x808080, the grey
    // (128, 128, 128).
    EXPECT_EQ(options.SDuplicate->color(), QColor(0, 0, 255));
    EXPECT_EQ(options.SGroup->color(), QColor(128, 128, 128));
    // The DWORD 0xFFFFFFF6 has to be read as a signed number to give -10.
    EXPECT_EQ(run->StatusForm->pos(), QPoint(-10, 25));
}

// The type decides, not whether the text could be converted: 700 as a string is no width, a 64-bit
// number is no colour, and a number is no title.
TEST_F(SettingsRegistry, AValueOfAnotherRegistryTypeIsAnErrorThereEvenWhenItsTextIsANumber)
{
    struct Case {
        RegValue value;
        const char* text;
    };
    const std::vector<Case> cases{
        {{"", "Width", "REG_SZ", "700"}, "Ungültiger Datentyp für 'Width'"},
        {{"Colors", "Group", "REG_QWORD", "8421504"}, "Ungültiger Datentyp für 'Group'"},
        {{"Export", "Title", "REG_DWORD", "5"}, "Ungültiger Datentyp für 'Title'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Written anew for each case, because closing with the switch off at the end of the loop
        // removes the stored settings.
        Add({"", "SaveSettings", "REG_DWORD", "1"});
        Add(c.value);
        const MessageBoxesAnsweredOk boxes;
        const std::vector<SeenMessageBox>& seen = boxes.Seen();
        auto run = Start();
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_TRUE(run->OptionsForm->Settings->isChecked());  // read before the wrong value
        run->OptionsForm->Settings->setChecked(false);
        run->MainForm->close();
    }
}

TEST_F(SettingsRegistry, AStoreWritesEveryValueWithItsRegistryTypeAndDeletingLeavesOnlyTheOrganisation)
{
    {
        auto run = Start();
        run->OptionsForm->Settings->setChecked(true);
        // One pattern gives the exclusion list something to bring back in the second run below.
        run->OptionsForm->FilterPage->SetPatterns({".git"});
        run->MainForm->close();
    }
    const QMap<QString, QString> types = StoredTypes();
    // The whole maps are compared, so a value missing, added or stored with another type fails the
    // test. A setting newly stored by the program has to be entered here as well.
    QMap<QString, QString> expected;
    for (const char* name :
         {"SaveSettings", "Width", "Height", "Left", "Top", "WindowState", "SearchPage", "UseTrash",
          "Colors\\Protected", "Colors\\Duplicate", "Colors\\Group", "Colors\\ProtectedFolder", "Export\\W3C",
          "Export\\Protected", "Status\\Left", "Status\\Top", "Filter\\MinSize", "Filter\\MinSizeUnit",
          "IsolateFolders", "UniqueFiles", "WasteOrder", "SameFolders", "Preview", "PreviewWidth"})
        expected[name] = "REG_DWORD";
    for (const char* name : {"GridPositions", "LastDir", "Export\\Title", "Export\\Summary"})
        expected[name] = "REG_SZ";
    for (const char* name : {"ProtectedDirs", "CheckedDirs", "Filter\\Exclude"})
        expected[name] = "REG_MULTI_SZ";
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(Reg({"query", kKey, "/v", "SaveSettings"})
                    .output.contains(QRegularExpression("REG_DWORD\\s+0x1\\b")));

    {
        // The second run must first have loaded what the first stored; then it closes with the
        // switch off, which deletes the settings.
        auto run = Start();
        ASSERT_TRUE(run->OptionsForm->Settings->isChecked());
        EXPECT_EQ(run->OptionsForm->FilterPage->Patterns(), std::vector<std::string>{".git"});
        run->OptionsForm->Settings->setChecked(false);
        run->MainForm->close();
    }
    // The tool fails when asked for a key that is not there, while the key above it must still be
    // found.
    EXPECT_NE(Reg({"query", kKey}).exitCode, 0);
    EXPECT_EQ(Reg({"query", "HKCU\\Software\\Q57"}).exitCode, 0);
}

}  // namespace
}  // namespace zwirnel::test
