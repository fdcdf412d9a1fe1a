/*
 * Builds the actions of the main window and ties them to slots of TMainForm. An action carries no
 * logic of its own: a click or key emits a signal, and the slot works out when it runs which
 * entries it acts on, so nothing about the list is stored here. The menu bar, the toolbar and the
 * context menu hold separate actions but share slots, so a change to one slot shows in each place
 * that offers the command. Items appear in the order in which they are added. The image lists and
 * ListView must be ready before the toolbar and the context menu are built, since both are used at
 * once.
 */
#include "ui/main_window/main_form.h"

#include "ui/main_window/result_list_view.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// The window's commands: menu bar, toolbar and the list's context menu, each item with its
// caption (blanks included), shortcut and object name.
namespace zwirnel {

namespace {

// Captions hold umlauts as UTF-8 bytes, hence fromUtf8. The menu owns the new action and deletes
// it. Without a shortcut argument the key sequence is empty and the item gets no key.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

// Made by hand rather than with the addSeparator of a menu or toolbar, so that one function serves
// both and the separator can be named before it is added. The owner is its parent and deletes it.
QAction* AddSeparator(QWidget* owner, const char* name)
{
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    separator->setObjectName(name);
    owner->addAction(separator);
    return separator;
}

// Being the parent does not make the new menu show up in its owner; that takes adding its
// menuAction. The same call therefore works for the menu bar and for a menu inside a menu. The
// menu and its action bear the same name, so a lookup by name has to give the type too.
QMenu* AddSubmenu(QWidget* owner, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    owner->addAction(menu->menuAction());
    return menu;
}

}  // namespace

// Meant to run once: a second call would append another set of menus and overwrite the members
// that point to the first.
void TMainForm::CreateMenuBar()
{
    menuBar()->setObjectName("Menu");

    MFile = AddSubmenu(menuBar(), "MFile", "  &Datei  ");
    // The ampersand marks the letter that picks the item by keyboard. In this menu S, P, F, N, E,
    // L, V, M, D, K and B are taken, so a new item needs another letter, or the key would only
    // step between the two.
    MScan = AddItem(MFile, "MScan", "&Suchen...", Qt::CTRL | Qt::Key_S);
    MSaveResult = AddItem(MFile, "MSaveResult", "Ergebnis s&peichern...", Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    MOpenResult = AddItem(MFile, "MOpenResult", "Ergebnis ö&ffnen...", Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    m1 = AddSeparator(MFile, "m1");
    MOpen = AddItem(MFile, "MOpen", "Öffne&n", Qt::CTRL | Qt::Key_O);
    MProperty = AddItem(MFile, "MProperty", "&Eigenschaften      ", Qt::CTRL | Qt::Key_E);
    MDelete = AddItem(MFile, "MDelete", "&Löschen", Qt::Key_Delete);
    MMove = AddItem(MFile, "MMove", "In Ordner &verschieben...");
    // The toolbar's "Löschen", which acts on the ticked entries, by keyboard as well.
    MDeleteSelected = AddItem(MFile, "MDeleteSelected", "&Markierte löschen", Qt::SHIFT | Qt::Key_Delete);
    MHardLink = AddItem(MFile, "MHardLink", "&Durch harte Verknüpfungen ersetzen");
#ifndef _WIN32
    // On Windows neither this item nor its connection is made, so code that uses MClone needs the
    // same condition.
    MClone = AddItem(MFile, "MClone", "Durch &Klone ersetzen");
    connect(MClone, &QAction::triggered, this, &TMainForm::CloneSelectedClick);
#endif
    m2 = AddSeparator(MFile, "m2");
    MExit = AddItem(MFile, "MExit", "&Beenden", Qt::ALT | Qt::Key_F4);

    MView = AddSubmenu(menuBar(), "MView", "  &Ansicht  ");
    MOptions = AddItem(MView, "MOptions", "&Optionen");
    N4 = AddSeparator(MView, "N4");
    MExport = AddItem(MView, "MExport", "E&xportieren...");
    MResult_Item = AddSubmenu(MView, "MResult_Item", "&Ergebnisse");
    MFullCollapse = AddItem(MResult_Item, "MFullCollapse", "&Einklappen");
    MFullExpand = AddItem(MResult_Item, "MFullExpand", "&Ausklappen");
    MWasteOrder = AddItem(MView, "MWasteOrder", "Nach verschwendetem &Platz ordnen");
    MWasteOrder->setCheckable(true);
    MFolderOverview = AddItem(MView, "MFolderOverview", "Or&dnerübersicht...");
    N5 = AddSeparator(MView, "N5");
    MSummary = AddItem(MView, "MSummary", "&Zusammenfassung");

    MHelp = AddSubmenu(menuBar(), "MHelp", "  &Hilfe  ");
    MHomepage = AddItem(MHelp, "MHomepage", "Zwirnel-&Homepage");
    N3 = AddSeparator(MHelp, "N3");
    MVersion = AddItem(MHelp, "MVersion", "Über &Zwirnel...");

    connect(MScan, &QAction::triggered, this, &TMainForm::ScanClick);
    connect(MSaveResult, &QAction::triggered, this, &TMainForm::SaveResultClick);
    connect(MOpenResult, &QAction::triggered, this, &TMainForm::OpenResultClick);
    connect(MExit, &QAction::triggered, this, &TMainForm::ExitClick);
    connect(MOptions, &QAction::triggered, this, &TMainForm::ShowOptions);
    connect(MFullCollapse, &QAction::triggered, this, &TMainForm::FullCollapseClick);
    connect(MFullExpand, &QAction::triggered, this, &TMainForm::FullExpandClick);
    connect(MHomepage, &QAction::triggered, this, &TMainForm::HomepageClick);
    connect(MOpen, &QAction::triggered, this, &TMainForm::FileOpenClick);
    connect(MProperty, &QAction::triggered, this, &TMainForm::FilePropertyClick);
    // The two deletions differ in what they act on: FileDeleteClick takes the focused entry and
    // ignores ticks, DeleteSelectedClick takes the ticked entries and ignores the focus.
    connect(MDelete, &QAction::triggered, this, &TMainForm::FileDeleteClick);
    connect(MDeleteSelected, &QAction::triggered, this, &TMainForm::DeleteSelectedClick);
    connect(MMove, &QAction::triggered, this, &TMainForm::MoveSelectedClick);
    connect(MHardLink, &QAction::triggered, this, &TMainForm::HardLinkSelectedClick);
    connect(MExport, &QAction::triggered, this, &TMainForm::ExportClick);
    connect(MSummary, &QAction::triggered, this, &TMainForm::SummaryClick);
    // The signal is toggled, not triggered, so the slot also runs when code changes the check mark
    // with setChecked, and not only on a click.
    connect(MWasteOrder, &QAction::toggled, this, &TMainForm::WasteOrderToggled);
    connect(MFolderOverview, &QAction::triggered, this, &TMainForm::FolderOverviewClick);
    connect(MVersion, &QAction::triggered, this, &TMainForm::VersionClick);
}

void TMainForm::CreateToolbar()
{
    Standard = addToolBar("Standard");
    Standard->setObjectName("Standard");
    Standard->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Standard->setIconSize(QSize(ToolbarImageList.width, ToolbarImageList.height));

    // The image number is an index into both lists, and each list is checked by itself. Were the
    // first list to hold four images, number 4 ("Version") would get an empty icon and show its
    // text alone.
    const auto addButton = [this](const char* name, const char* caption, int image) {
        QIcon icon = image < ToolbarImageList.images.size() ? ToolbarImageList.images.at(image) : QIcon();
        // The second list supplies the picture for the disabled state. If it is too short, the
        // icon stays as it is and Qt derives the greyed look itself.
        if (image < ToolbarImageList1.images.size())
            icon = WithModePictures(icon, ToolbarImageList1.images.at(image), QIcon::Disabled);
        QAction* action = Standard->addAction(icon, QString::fromUtf8(caption));
        action->setIconText(action->text());  // as it stands: Qt would drop the "..."
        action->setObjectName(name);
        // Tab reaches the buttons, as it reaches every other control.
        Standard->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
        return action;
    };
    TFindButton = addButton("TFindButton", "Suchen...", 0);
    Sep1 = AddSeparator(Standard, "Sep1");
    TOpenButton = addButton("TOpenButton", "Öffnen", 1);
    TDeleteButton = addButton("TDeleteButton", "Löschen", 2);
    TPropertyButton = addButton("TPropertyButton", "Eigenschaften", 3);
    Sep2 = AddSeparator(Standard, "Sep2");
    TVersionButton = addButton("TVersionButton", "Version", 4);
    TExitButton = addButton("TExitButton", "Beenden", 5);
    // Has to follow the last addButton: a button added later would keep its own width.
    EqualizeToolbarButtons();

    connect(TFindButton, &QAction::triggered, this, &TMainForm::ScanClick);
    connect(TExitButton, &QAction::triggered, this, &TMainForm::ExitClick);
    connect(TOpenButton, &QAction::triggered, this, &TMainForm::FileOpenClick);
    connect(TPropertyButton, &QAction::triggered, this, &TMainForm::FilePropertyClick);
    // Despite the caption "Löschen", which MDelete has too, this button deletes the ticked entries
    // and not the focused one.
    connect(TDeleteButton, &QAction::triggered, this, &TMainForm::DeleteSelectedClick);
    connect(TVersionButton, &QAction::triggered, this, &TMainForm::VersionClick);
}

// All buttons as wide as the widest; run again when the font changes.
void TMainForm::EqualizeToolbarButtons()
{
    // Two passes, because the widest button is known only after all have been measured. With size
    // hints of 48, 61 and 55 pixels, each button gets a minimum width of 61.
    QList<QToolButton*> buttons;
    int width = 0;
    for (QAction* action : Standard->actions()) {
        // A separator's widget is no QToolButton, so the cast gives null and it is neither
        // measured nor widened.
        if (auto* button = qobject_cast<QToolButton*>(Standard->widgetForAction(action))) {
            button->setMinimumWidth(0);
            width = std::max(width, button->sizeHint().width());
            buttons.append(button);
        }
    }
    for (QToolButton* button : buttons)
        button->setMinimumWidth(width);
}

void TMainForm::CreatePopupMenu()
{
    // ListView has to exist by now: it is the parent that deletes this menu, it takes some of the
    // shortcuts, and its double clicks and key presses are hooked up below.
    PopupMenu = new QMenu(ListView);
    PopupMenu->setObjectName("PopupMenu");
    POpenFolder = AddItem(PopupMenu, "POpenFolder", "&Ordner öffnen             ", Qt::Key_F2);
    n2 = AddSeparator(PopupMenu, "n2");
    // The shortcuts repeated from the menu bar serve here to be shown beside the captions. Adding
    // these actions to ListView as well would give one key two active actions in the same window,
    // which Qt treats as ambiguous and then triggers neither.
    POpen = AddItem(PopupMenu, "POpen", "Ö&ffnen", Qt::CTRL | Qt::Key_O);
    PProperty = AddItem(PopupMenu, "PProperty", "&Eigenschaften", Qt::CTRL | Qt::Key_E);
    PDelete = AddItem(PopupMenu, "PDelete", "&Löschen", Qt::Key_Delete);
    PMove = AddItem(PopupMenu, "PMove", "In Ordner &verschieben...");
    PHardLink = AddItem(PopupMenu, "PHardLink", "&Durch harte Verknüpfungen ersetzen");
#ifndef _WIN32
    // Under the same condition as MClone, so that both menus offer the same commands on each
    // platform.
    PClone = AddItem(PopupMenu, "PClone", "Durch &Klone ersetzen");
    connect(PClone, &QAction::triggered, this, &TMainForm::CloneSelectedClick);
#endif
    N6 = AddSeparator(PopupMenu, "N6");
    PSelect = AddSubmenu(PopupMenu, "PSelect", "&Markieren");
    PUnSelectGroup = AddItem(PSelect, "PUnSelectGroup", "&Gruppe setzen", Qt::Key_F5);
    PSelectGroup = AddItem(PSelect, "PSelectGroup", "Gruppe auf&heben    ", Qt::Key_F6);
    N1 = AddSeparator(PSelect, "N1");
    PUnSelectAll = AddItem(PSelect, "PUnSelectAll", "&Alle aufheben");
    PSelectAllButNotFirst = AddItem(PSelect, "PSelectAllButNotFirst", "Alle, außer &1.Element");
    PSelectAllButNewest = AddItem(PSelect, "PSelectAllButNewest", "Alle, außer der &neuesten");
    PSelectAllButOldest = AddItem(PSelect, "PSelectAllButOldest", "Alle, außer der ä&ltesten");
    PSelectAllButShortestPath =
        AddItem(PSelect, "PSelectAllButShortestPath", "Alle, außer dem kürzesten &Pfad");
    N7 = AddSeparator(PSelect, "N7");
    PSelectFolder = AddItem(PSelect, "PSelectFolder", "Alle in diesem &Ordner");
    PInvertSelection = AddItem(PSelect, "PInvertSelection", "Markierung &umkehren");
    N8 = AddSeparator(PopupMenu, "N8");
    PProtectFolder = AddItem(PopupMenu, "PProtectFolder", kProtectCaption);
    // The keys that only the context menu carries work in the list without opening it; the
    // others belong to the menu bar's items as well.
    ListView->addActions({POpenFolder, PUnSelectGroup, PSelectGroup});

    connect(POpenFolder, &QAction::triggered, this, &TMainForm::OpenFolderClick);
    connect(POpen, &QAction::triggered, this, &TMainForm::FileOpenClick);
    connect(PProperty, &QAction::triggered, this, &TMainForm::FilePropertyClick);
    connect(PDelete, &QAction::triggered, this, &TMainForm::FileDeleteClick);
    connect(PMove, &QAction::triggered, this, &TMainForm::MoveSelectedClick);
    connect(PHardLink, &QAction::triggered, this, &TMainForm::HardLinkSelectedClick);
    // The names are crossed over: "Gruppe setzen" is PUnSelectGroup.
    connect(PUnSelectGroup, &QAction::triggered, this, &TMainForm::GroupSelectClick);
    connect(PSelectGroup, &QAction::triggered, this, &TMainForm::GroupUnSelectClick);
    connect(PUnSelectAll, &QAction::triggered, this, &TMainForm::UnSelectAllClick);
    connect(PSelectAllButNotFirst, &QAction::triggered, this, &TMainForm::SelectAllButNotFirst);
    connect(PSelectAllButNewest, &QAction::triggered, this, &TMainForm::SelectAllButNewest);
    connect(PSelectAllButOldest, &QAction::triggered, this, &TMainForm::SelectAllButOldest);
    connect(PSelectAllButShortestPath, &QAction::triggered, this, &TMainForm::SelectAllButShortestPath);
    connect(PSelectFolder, &QAction::triggered, this, &TMainForm::SelectFolderClick);
    connect(PInvertSelection, &QAction::triggered, this, &TMainForm::InvertSelectionClick);
    connect(PProtectFolder, &QAction::triggered, this, &TMainForm::ProtectFolderClick);
    // The index that the signal carries is dropped. ListViewDblClick asks for the focused node
    // instead and opens only file and folder entries, so a double click on a set header opens
    // nothing.
    connect(ListView, &QAbstractItemView::doubleClicked, this, &TMainForm::ListViewDblClick);
    // Set on the view and not on its viewport, because the view is the widget that has the
    // keyboard focus. ListViewKeyPress treats character 13, the Enter key, like a double click.
    ListView->installEventFilter(this);  // the key presses for ListViewKeyPress
}

}  // namespace zwirnel
