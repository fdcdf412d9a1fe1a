// The main window's vocabulary and life: menus, toolbar and context menu as one table, the
// enabling of the commands, window state codes, size limits, and the general error handler.
#include "program_harness.h"

#include "common/shell/message_box.h"
#include "support/temp_tree.h"
#include "ui/app/handler_errors.h"
#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace zwirnel::test {
namespace {

// One expected entry of a menu or toolbar. An entry without keys must have no shortcut at all,
// since the empty default is compared like any other text.
struct Item {
    const char* name;
    const char* caption;  // nullptr for a separator
    const char* keys = "";
};

// Compares the actions of a menu, menu bar or toolbar with the table, position by position, so a
// moved item fails as surely as a renamed one. Spaces in a caption count too.
void ExpectItems(const QWidget* owner, const std::vector<Item>& expected)
{
    const QList<QAction*> actions = owner->actions();
    // Stops here on a different count, because the loop below indexes both lists by the same
    // number. Only this call ends; the caller goes on to its next menu.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size())) << owner->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction& action = *actions.at(static_cast<qsizetype>(i));
        const Item& item = expected[i];
        SCOPED_TRACE(item.name);
        EXPECT_EQ(action.objectName(), item.name);
        EXPECT_EQ(action.isSeparator(), item.caption == nullptr);
        if (item.caption) {
            EXPECT_EQ(action.text(), QString::fromUtf8(item.caption));
            // Native text gives the key names as the user reads them, which is why the tables say
            // "Strg+S" and "Entf" rather than "Ctrl+S" and "Del".
            EXPECT_EQ(action.shortcut().toString(QKeySequence::NativeText), QString::fromUtf8(item.keys));
        }
    }
}

class CommandsTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }
};

// The clones, after the hard links, where the system compares the bytes before it shares
// blocks: Linux, not Windows.
#ifdef _WIN32
constexpr bool kClones = false;
#else
constexpr bool kClones = true;
#endif

// `items` with the clone item after the hard-link item, where the system offers it.
std::vector<Item> WithClone(std::vector<Item> items, const char* hardLink, const char* clone)
{
    if (kClones) {
        // Compares the characters of the names; comparing the two const char pointers would only
        // compare addresses.
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&](const Item& item) { return std::string_view(item.name) == hardLink; });
        // `hardLink` must name an item of the list, as the new one goes directly behind the
        // position found. In the file menu MHardLink has index 9, so MClone gets 10 and the
        // separator m2 moves to 11.
        items.insert(at + 1, Item{clone, "Durch &Klone ersetzen"});
    }
    return items;
}

TEST_F(CommandsTest, EveryItemHasItsCaptionShortcutAndName)
{
    // The tables below are the full contents of each menu: adding, moving or renaming an item in
    // the window means changing its row here as well.
    TMainForm& main = Main();
    ExpectItems(main.menuBar(),
                {{"MFile", "  &Datei  "}, {"MView", "  &Ansicht  "}, {"MHelp", "  &Hilfe  "}});
    ExpectItems(main.MFile, WithClone({{"MScan", "&Suchen...", "Strg+S"},
                             {"MSaveResult", "Ergebnis s&peichern...", "Strg+Umschalt+S"},
                             {"MOpenResult", "Ergebnis ö&ffnen...", "Strg+Umschalt+O"},
                             {"m1", nullptr},
                             {"MOpen", "Öffne&n", "Strg+O"},
                             {"MProperty", "&Eigenschaften      ", "Strg+E"},
                             {"MDelete", "&Löschen", "Entf"},
                             {"MMove", "In Ordner &verschieben..."},
                             {"MDeleteSelected", "&Markierte löschen", "Umschalt+Entf"},
                             {"MHardLink", "&Durch harte Verknüpfungen ersetzen"},
                             {"m2", nullptr},
                             {"MExit", "&Beenden", "Alt+F4"}},
                                      "MHardLink", "MClone"));
    ExpectItems(main.MView, {{"MOptions", "&Optionen"},
                             {"N4", nullptr},
                             {"MExport", "E&xportieren..."},
                             {"MResult_Item", "&Ergebnisse"},
                             {"MWasteOrder", "Nach verschwendetem &Platz ordnen"},
                             {"MFolderOverview", "Or&dnerübersicht..."},
                             {"MPreview", "&Vorschau"},
                             {"N5", nullptr},
                             {"MSummary", "&Zusammenfassung"}});
    ExpectItems(main.MResult_Item, {{"MFullCollapse", "&Einklappen"}, {"MFullExpand", "&Ausklappen"}});
    ExpectItems(main.MHelp,
                {{"MHomepage", "Zwirnel-&Homepage"}, {"N3", nullptr}, {"MVersion", "Über &Zwirnel..."}});
    // The toolbar's entries carry no shortcuts; those belong to the menu items that do the same.
    ExpectItems(main.Standard, {{"TFindButton", "Suchen..."},
                                {"Sep1", nullptr},
                                {"TOpenButton", "Öffnen"},
                                {"TDeleteButton", "Löschen"},
                                {"TPropertyButton", "Eigenschaften"},
                                {"Sep2", nullptr},
                                {"TVersionButton", "Version"},
                                {"TExitButton", "Beenden"}});
    ExpectItems(main.PopupMenu, WithClone({{"POpenFolder", "&Ordner öffnen             ", "F2"},
                                 {"n2", nullptr},
                                 {"POpen", "Ö&ffnen", "Strg+O"},
                                 {"PProperty", "&Eigenschaften", "Strg+E"},
                                 {"PDelete", "&Löschen", "Entf"},
                                 {"PMove", "In Ordner &verschieben..."},
                                 {"PHardLink", "&Durch harte Verknüpfungen ersetzen"},
                                 {"N6", nullptr},
                                 {"PSelect", "&Markieren"},
                                 {"N8", nullptr},
                                 {"PProtectFolder", "Ordner &schützen"}},
                                          "PHardLink", "PClone"));
    // Nowhere else on Windows either, where its block cloning would not compare the bytes.
    EXPECT_EQ(main.findChild<QAction*>("MClone") != nullptr, kClones);
    EXPECT_EQ(main.findChild<QAction*>("PClone") != nullptr, kClones);
    ExpectItems(main.PSelect, {{"PUnSelectGroup", "&Gruppe setzen", "F5"},
                               {"PSelectGroup", "Gruppe auf&heben    ", "F6"},
                               {"N1", nullptr},
                               {"PUnSelectAll", "&Alle aufheben"},
                               {"PSelectAllButNotFirst", "Alle, außer &1.Element"},
                               {"PSelectAllButNewest", "Alle, außer der &neuesten"},
                               {"PSelectAllButOldest", "Alle, außer der ä&ltesten"},
                               {"PSelectAllButShortestPath", "Alle, außer dem kürzesten &Pfad"},
                               {"N7", nullptr},
                               {"PSelectFolder", "Alle in diesem &Ordner"},
                               {"PInvertSelection", "Markierung &umkehren"}});
}

// Every item of every menu has its letter for Alt or a typed key, and no letter stands twice
// in one menu; the toolbar's commands are all in the menu bar too.
TEST_F(CommandsTest, MenusHaveDistinctMnemonicsAndHoldEveryToolbarCommand)
{
    TMainForm& main = Main();
    for (const QWidget* menu :
         std::initializer_list<const QWidget*>{main.menuBar(), main.MFile, main.MView, main.MResult_Item,
                                               main.MHelp, main.PopupMenu, main.PSelect}) {
        // A new set for each menu, since a letter may return in another menu: "&Optionen" in one
        // and "&Ordner öffnen" in another do not clash.
        QSet<QChar> letters;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            SCOPED_TRACE(item->objectName().toStdString());
            const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
            // Also guards the next step: without an ampersand indexOf gives -1, and the item's
            // first letter would pass for its mnemonic.
            ASSERT_FALSE(mnemonic.isEmpty());
            // The character behind the ampersand, in lower case because the keys make no
            // difference: "Ergebnis s&peichern..." gives "p", and "&Einklappen" gives "e".
            const QChar letter = item->text().at(item->text().indexOf('&') + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << QString(letter).toStdString();
            letters.insert(letter);
        }
    }
    // The delete button belongs with MDeleteSelected, which works on the ticked files, and not
    // with MDelete, which takes the selected one. The two follow different conditions when they
    // are enabled.
    const std::vector<std::pair<QAction*, QAction*>> twins{{main.TFindButton, main.MScan},
                                                           {main.TOpenButton, main.MOpen},
                                                           {main.TDeleteButton, main.MDeleteSelected},
                                                           {main.TPropertyButton, main.MProperty},
                                                           {main.TVersionButton, main.MVersion},
                                                           {main.TExitButton, main.MExit}};
    // The same handler behind both: the menu item is enabled exactly when the button is.
    main.OnIdle();
    for (const auto& [button, item] : twins)
        EXPECT_EQ(button->isEnabled(), item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(CommandsTest, ToolbarButtonsShowImageAboveCaptionAllEquallyWide)
{
    QToolBar& toolbar = *Main().Standard;
    EXPECT_EQ(toolbar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Negative until the first button has been measured; the later ones are compared with that
    // width, so no pixel count is fixed here.
    int width = -1;
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        // A toolbar creates the widget for an action itself, so the button has to be asked for.
        // Separators have no tool button and were skipped above.
        auto* button = qobject_cast<QToolButton*>(toolbar.widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), action->text());  // "Suchen..." keeps its dots
        const QIcon icon = action->icon();
        // Drawn for the screen scales 1, 1.5 and 2, in both looks.
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            EXPECT_EQ(icon.availableSizes(mode), (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32)}));
        EXPECT_FALSE(icon.pixmap(16, QIcon::Normal).isNull());
        // A disabled command must look different from an enabled one, so the two images may not be
        // equal.
        EXPECT_NE(icon.pixmap(16, QIcon::Disabled).toImage(), icon.pixmap(16, QIcon::Normal).toImage());
        if (width < 0)
            width = button->width();
        EXPECT_EQ(button->width(), width);
    }
}

TEST_F(CommandsTest, HandlersOfThisWindow)
{
    // Both windows must open without blocking the main window; a modal one would keep the user
    // from working in the list beside it.
    Main().TFindButton->trigger();
    EXPECT_TRUE(windows.SearchForm->isVisible());
    EXPECT_FALSE(windows.SearchForm->isModal());
    windows.SearchForm->CloseClick();

    Main().MOptions->trigger();
    EXPECT_TRUE(windows.OptionsForm->isVisible());
    EXPECT_FALSE(windows.OptionsForm->isModal());

    // Comes last because it closes the main window the other commands are triggered from.
    Main().MExit->trigger();
    EXPECT_FALSE(Main().isVisible());
}

// The enabling after OnIdle, by the three conditions.
struct Enabling {
    // There are results in the list, whatever is selected.
    bool list;
    // The selected node is an entry and its file is still on the disk.
    bool file;
    // The selected node is the header of a set, not one of its files.
    bool setHeader;
    bool entry;  // the selected node is an entry, of a set or of the access-denied list
};

// Checks the commands in groups, each tied to one field of `expected`. A new command belongs in
// the group whose condition its handler needs, or in the last one if it needs none.
void ExpectEnabling(TMainForm& main, Enabling expected)
{
    for (QAction* action : {main.MOpen, main.MProperty, main.MDelete, main.POpen, main.POpenFolder,
                            main.PProperty, main.PDelete, main.TOpenButton, main.TPropertyButton})
        EXPECT_EQ(action->isEnabled(), expected.file) << action->objectName().toStdString();
    for (QAction* action : {main.MExport, main.MSaveResult, main.MFullCollapse, main.MFullExpand,
                            main.MSummary, main.TDeleteButton, main.MHardLink, main.PHardLink, main.MMove,
                            main.PMove})
        EXPECT_EQ(action->isEnabled(), expected.list) << action->objectName().toStdString();
    for (QAction* action : {main.MClone, main.PClone}) {
        // Both pointers are null where the system offers no clones, and then there is nothing to
        // check.
        if (action) {
            EXPECT_EQ(action->isEnabled(), expected.list) << action->objectName().toStdString();
        }
    }
    for (QAction* action : {main.PUnSelectGroup, main.PSelectGroup})
        EXPECT_EQ(action->isEnabled(), expected.setHeader) << action->objectName().toStdString();
    // These two work on the entry's folder, so they need the entry but not its file.
    EXPECT_EQ(main.PSelectFolder->isEnabled(), expected.entry);
    EXPECT_EQ(main.PProtectFolder->isEnabled(), expected.entry);
    // Enabled in every state, even with an empty list.
    for (QAction* action : {main.MScan, main.MOpenResult, main.MExit, main.MOptions, main.MHomepage,
                            main.MVersion, main.TFindButton, main.TVersionButton, main.TExitButton,
                            main.PUnSelectAll, main.PSelectAllButNotFirst, main.PSelectAllButNewest,
                            main.PSelectAllButOldest, main.PSelectAllButShortestPath, main.PInvertSelection})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(CommandsTest, IdleHandlerEnablesByListSelectionAndFile)
{
    {
        // OnIdle is deliberately not called here: the commands must be right from the start.
        SCOPED_TRACE("empty list, right after creation");
        ExpectEnabling(Main(), {false, false, false, false});
    }
    // Two files with equal content make one set, so the list has a header at row 0 with the
    // entries below it.
    const TempTree tree({File("a.txt", "same"), File("b.txt", "same")});
    ScanThroughDialog(tree.Root());
    ResultListView& list = *Main().ListView;
    const QModelIndex header = Row(0);
    const QModelIndex entry = Row(0, header);
    {
        SCOPED_TRACE("list, nothing selected");
        Main().OnIdle();
        ExpectEnabling(Main(), {true, false, false, false});
    }
    {
        SCOPED_TRACE("set header selected with a click, idle run by the event");
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(header).center());
        // Lets the event loop run once, so that the idle handler does its work without a direct
        // call.
        QTest::qWait(1);
        ExpectEnabling(Main(), {true, false, true, false});
    }
    {
        SCOPED_TRACE("entry selected with a right click");
        // A right click must select the entry too, because the context menu's commands act on the
        // selected node.
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualRect(entry).center());
        QTest::qWait(1);
        EXPECT_EQ(Main().SelectedNode(), ResultModel::NodeOf(entry));
        ExpectEnabling(Main(), {true, true, false, true});
    }
    {
        SCOPED_TRACE("the selected entry's file vanished");
        const TreeNode& node = *ResultModel::NodeOf(entry);
        // Removes the file without telling the program. Dir and Name are joined as they stand, so
        // Dir ends with its separator.
        std::filesystem::remove(node.data.Dir + node.data.Name);
        Main().OnIdle();
        // The selection is unchanged, so only the file's commands go off, while those for the
        // entry stay on.
        ExpectEnabling(Main(), {true, false, false, true});
    }
}

TEST_F(CommandsTest, WindowStateCodes)
{
    TMainForm& main = Main();
    EXPECT_EQ(main.GetWindowState(), 0);
    main.SetWindowState(1);
    EXPECT_EQ(main.GetWindowState(), 0);  // posted: only once messages run
    QTest::qWait(1);
    EXPECT_EQ(main.GetWindowState(), 1);
    // Codes outside 0 to 2 change nothing. Trying them in state 1 also shows that they do not fall
    // back to 0.
    for (int ignored : {3, -1}) {
        main.SetWindowState(ignored);
        QTest::qWait(1);
        EXPECT_EQ(main.GetWindowState(), 1) << ignored;
    }
    // Takes effect at once, unlike 1 above, so no messages have to run before the check.
    main.SetWindowState(0);
    EXPECT_EQ(main.GetWindowState(), 0);
    // Code 2 minimizes the whole application and not just this window, so the way back is
    // RestoreApplication.
    main.SetWindowState(2);
    QTest::qWait(1);
    EXPECT_TRUE(ApplicationMinimized());
    EXPECT_EQ(main.GetWindowState(), 2);
    RestoreApplication();
    EXPECT_EQ(main.GetWindowState(), 0);
}

TEST_F(CommandsTest, SizeAndMinimumSize)
{
    TMainForm& main = Main();
    EXPECT_EQ(main.windowTitle(), "Zwirnel");
    EXPECT_EQ(main.size(), QSize(829, 522));
    // Below the minimum in both directions, so the window stops at the minimum of 500 by 400.
    main.resize(100, 100);
    EXPECT_EQ(main.size(), QSize(500, 400));
}

TEST_F(CommandsTest, FontFollowsTheOptionsWindow)
{
    QFont font = windows.OptionsForm->font();
    font.setFamilies({"DejaVu Serif"});
    // Differs from the current font in family and in size, so a widget that takes over only one of
    // them fails.
    font.setPointSize(font.pointSize() + 3);
    windows.OptionsForm->setFont(font);
    // The header is a widget of its own inside the list, so it is checked separately. The casts
    // give the three pointers one type for the loop.
    for (const QWidget* widget : {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(Main().ListView),
                                  static_cast<QWidget*>(Main().ListView->header())}) {
        EXPECT_EQ(widget->font().families(), font.families()) << widget->metaObject()->className();
        EXPECT_EQ(widget->font().pointSize(), font.pointSize()) << widget->metaObject()->className();
    }
}

TEST(HandlerErrors, AnEscapedErrorIsShownAndTheProgramGoesOn)
{
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    // The message box keeps the call below from returning until it is closed, so the answer has to
    // come from a timer that fires inside the box's own event loop. It repeats every 10 ms and
    // does nothing until a box is open.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Copied before the box closes, since the checks run after it is gone.
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            box->done(kIdOk);
        }
    });
    answer.start(10);

    // False because the handler never delivered a result. The return type is written out since a
    // body that only throws would be deduced as void.
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw std::runtime_error("Kein Speicher mehr."); }));
    EXPECT_EQ(text, "Kein Speicher mehr.");
    EXPECT_EQ(caption, "Zwirnel");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // Without an error the handler's own result is passed on.
    EXPECT_TRUE(DeliverShowingErrors([] { return true; }));
}

}  // namespace
}  // namespace zwirnel::test
