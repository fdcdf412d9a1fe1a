/*
 * Checks what the program does at its start when a stored value cannot be read. Each case stores
 * good values and one bad one, starts the program and expects a single error box; the good values
 * that are loaded before the bad one must have reached the windows, the later ones must not. The
 * probes therefore have to stand in the program's loading order. A separate test shows that the
 * trash choice survives such a broken load, since it is stored in a second place.
 */
#include "settings_runs.h"

#include "common/shell/answer_modal.h"
#include "common/shell/message_box.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"

#include <QCheckBox>
#include <QDir>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace zwirnel::test {
namespace {

using StoredValueErrors = SettingsRunTest;

// Stored values in the order in which they are loaded, each with a test of whether it arrived.
struct Probe {
    const char* key;
    QVariant value;
    // Looks at the started windows and says whether the value reached its control.
    std::function<bool(const StartWindows&)> applied;
};

// Each value has to differ from the program's default, or a probe would seem applied although the
// loading ended before it. 197121 is 0x030201 with red in the lowest byte, hence the colour (1, 2,
// 3).
std::vector<Probe> LoadOrderProbes()
{
    return {
        {"Height", 450, [](const StartWindows& w) { return w.MainForm->height() == 450; }},
        {"SearchPage", 1,
         [](const StartWindows& w) { return w.SearchForm->PageControl->currentIndex() == 1; }},
        {"Export/W3C", 0, [](const StartWindows& w) { return !w.OptionsForm->ExportW3C->isChecked(); }},
        {"Colors/Protected", 197121,
         [](const StartWindows& w) { return w.OptionsForm->SProtected->color() == QColor(1, 2, 3); }},
        {"Status/Left", 15, [](const StartWindows& w) { return w.StatusForm->x() == 15; }},
    };
}

TEST_F(StoredValueErrors, AreShownInAnErrorBoxAndEndTheLoadingThere)
{
    struct Case {
        const char* key;
        QVariant value;
        const char* text;
        std::size_t probesApplied;  // the leading probes that are loaded before the bad value
    };
    // Width comes before every probe, so none is applied; GridPositions comes after Height, so one
    // is; Colors/Duplicate comes after the protected colour, so four are. A list in place of a
    // string is a wrong type, a string with x in it a wrong number. The box names the last part of
    // the key, Duplicate without Colors.
    const std::vector<Case> cases{
        {"Width", "abc", "Ungültiger Datentyp für 'Width'", 0},
        {"GridPositions", "310,x,120,450,", "'x' ist kein gültiger Integerwert.", 1},
        {"GridPositions", QStringList{"310", "85"}, "Ungültiger Datentyp für 'GridPositions'", 1},
        {"Colors/Duplicate", "schwarz", "Ungültiger Datentyp für 'Duplicate'", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // The settings object goes out of scope before the program starts, so that its pending
            // values are written by then.
            const auto settings = OpenZwirnelSettings();
            settings->setValue("SaveSettings", 1);
            for (const Probe& probe : LoadOrderProbes())
                settings->setValue(probe.key, probe.value);
            // No bad key is also a probe's key, so this adds to the probes and replaces none.
            settings->setValue(c.key, c.value);
        }
        // Has to exist before Start, because the box comes up during the loading. The reference to
        // the seen boxes is kept, so that the later count includes boxes shown after the start.
        const MessageBoxesAnsweredOk boxes;
        const std::vector<SeenMessageBox>& seen = boxes.Seen();

        auto run = Start();
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_EQ(seen[0].caption, "Zwirnel");
        EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(run->OptionsForm->Settings->isChecked());  // the first value of all
        const std::vector<Probe> probes = LoadOrderProbes();
        // With one probe applied, Height must have arrived and the other four must not.
        for (std::size_t at = 0; at < probes.size(); ++at)
            EXPECT_EQ(probes[at].applied(*run), at < c.probesApplied) << probes[at].key;

        // The window is there and works; showing it again loads nothing a second time.
        EXPECT_TRUE(run->MainForm->isVisible());
        run->MainForm->MOptions->trigger();
        EXPECT_TRUE(run->OptionsForm->isVisible());
        run->MainForm->hide();
        run->MainForm->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.size(), 1U);
        // Closing with the switch off removes what is stored, so the next case does not meet this
        // one's bad value.
        run->OptionsForm->Settings->setChecked(false);
        run->MainForm->close();
        EXPECT_FALSE(run->MainForm->isVisible());
    }
}

// The trash choice is kept on its own so that nothing else in the settings can lose it.
TEST_F(StoredValueErrors, LeaveTheTrashChoiceAsItWasKept)
{
    {
        const auto settings = OpenZwirnelSettings();
        settings->setValue("SaveSettings", 1);
        // This bad value ends the loading early, as in the test above, yet the trash choice must
        // still arrive.
        settings->setValue("GridPositions", "310,x,120,450,");
        OpenSafetySettings()->setValue("UseTrash", 1);
    }
    const MessageBoxesAnsweredOk boxes;
    auto run = Start();
    EXPECT_EQ(boxes.Seen().size(), 1U);
    EXPECT_TRUE(run->OptionsForm->UseTrash->isChecked());
    run->MainForm->close();
    // The switch was loaded as on, so closing may store settings again; this clears them together
    // with the trash choice.
    DeleteSettings();
}

TEST(StoredValueErrorsHome, TheSettingsAreTheTestsOwn)
{
    EXPECT_TRUE(SettingsAreTheTestsOwn());
}

}  // namespace
}  // namespace zwirnel::test
