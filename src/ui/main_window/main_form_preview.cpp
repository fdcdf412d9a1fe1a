/*
 * Puts a preview pane beside the result list and keeps it in step with the focused entry.
 * CreatePreviewPane needs the list to be the central widget already, with ListModel and MView in
 * place, because it moves the one and connects to the others. After that a focus change, a model
 * reset or switching the pane on leads to UpdatePreview, which builds the facts from the node and
 * passes a recorded file along for file entries alone. While the pane is hidden, previewWidth_
 * holds its width; while it is shown, the widget's own width counts.
 */
#include "ui/main_window/main_form.h"

#include "common/path_text.h"
#include "common/shell/date_text.h"
#include "common/shell/display_name.h"
#include "common/text_forms.h"
#include "ui/main_window/preview_pane.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QMenu>
#include <QMimeDatabase>
#include <QSplitter>

namespace zwirnel {

namespace {

constexpr std::int64_t kNsPerMs = 1000000;

bool IsFileEntry(const TreeNode& node)
{
    return node.Dummy == nkDuplicate || node.Dummy == nkUnique || node.Dummy == nkDenied;
}

// The lines the pane shows at once, from what the list knows: nothing is read for them.
QString FactsOf(const TreeNode& node, const QString& title)
{
    QStringList lines{title};
    if (!node.data.Dir.empty())
        lines << QStringLiteral("Ordner: ") + DisplayName(node.data.Dir);
    // A negative size gets no line, while an empty file still shows its 0.
    if (node.data.Size >= 0) {
        std::string size = FormatSize(node.data.Size);
        // The exact count where the size text rounds.
        if (node.data.Size >= 1024)
            size += " (" + FormatCount(node.data.Size) + " Byte)";
        lines << QString::fromUtf8("Größe: ") + QString::fromStdString(size);
    }
    if (IsFileEntry(node)) {
        // By the name alone: the file itself is the worker's to read.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(PathToQString(node.data.Name), QMimeDatabase::MatchExtension);
        lines << QStringLiteral("Typ: ") + type.comment();
    } else if (node.Dummy == nkFolder) {
        lines << QStringLiteral("Typ: Ordner");
    }
    const platform::FileTimes& times = node.identity.times;
    if (times.known & platform::FileTimes::kModified)
        lines << QString::fromUtf8("Geändert: ") + DateText(times.modifiedNs / kNsPerMs);
    if (times.known & platform::FileTimes::kBorn)
        lines << QStringLiteral("Erstellt: ") + DateText(times.bornNs / kNsPerMs);
    return lines.join(QChar::fromLatin1('\n'));
}

}  // namespace

void TMainForm::CreatePreviewPane()
{
    Preview = new PreviewPane(platform_, this);
    Preview->resize(previewWidth_, Preview->height());
    Preview->hide();
    ListSplitter = new QSplitter(Qt::Horizontal, this);
    ListSplitter->setObjectName("ListSplitter");
    ListSplitter->setChildrenCollapsible(false);
    // Taken out first, since setCentralWidget would delete a widget still in that place; the
    // splitter becomes its new parent.
    ListSplitter->addWidget(takeCentralWidget());
    ListSplitter->addWidget(Preview);
    ListSplitter->setStretchFactor(0, 1);
    setCentralWidget(ListSplitter);

    MPreview = new QAction(QStringLiteral("&Vorschau"), this);
    MPreview->setObjectName("MPreview");
    MPreview->setCheckable(true);
    MView->insertAction(N5, MPreview);
    connect(MPreview, &QAction::toggled, this, &TMainForm::PreviewClick);
    connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this, &TMainForm::UpdatePreview);
    connect(ListModel, &QAbstractItemModel::modelReset, this, &TMainForm::UpdatePreview);
}

void TMainForm::PreviewClick(bool shown)
{
    // Read before the pane is hidden: afterwards PreviewWidth returns the stored value and a
    // dragged width would be lost.
    if (!shown)
        previewWidth_ = PreviewWidth();
    Preview->setVisible(shown);
    if (!shown)
        return;
    // With 1000 in all and 300 for the pane the list gets 700; a splitter narrower than the pane
    // still gives it 1.
    const int total = ListSplitter->width();
    ListSplitter->setSizes({std::max(total - previewWidth_, 1), previewWidth_});
    // Focus changes were skipped while the pane was hidden, so it catches up here.
    UpdatePreview();
}

int TMainForm::PreviewWidth() const
{
    return Preview->isHidden() ? previewWidth_ : Preview->width();
}

void TMainForm::SetPreviewWidth(int width)
{
    // A width of 20 becomes 50; for a hidden pane it waits here until PreviewClick applies it.
    previewWidth_ = std::max(width, 50);
    if (!Preview->isHidden())
        ListSplitter->setSizes({std::max(ListSplitter->width() - previewWidth_, 1), previewWidth_});
}

void TMainForm::UpdatePreview()
{
    // Also while the window is hidden for a scan: the list it showed is gone then.
    if (Preview->isHidden())
        return;
    const TreeNode* node = FocusedNode();
    if (!node) {
        Preview->Show(QString::fromUtf8("Kein Eintrag ausgewählt."), std::nullopt);
        return;
    }
    const QString title = ListModel->data(ListModel->IndexOf(node), Qt::DisplayRole).toString();
    // Stays empty for other entries, and the pane then starts no reading.
    std::optional<platform::RecordedFile> file;
    if (IsFileEntry(*node))
        file = FilesOnDisk().Recorded(*node);
    Preview->Show(FactsOf(*node, title), std::move(file));
}

}  // namespace zwirnel
