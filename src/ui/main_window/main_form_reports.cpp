#include "ui/main_window/main_form.h"

#include "common/path_text.h"
#include "common/shell/message_box.h"
#include "common/shell/shell_actions.h"
#include "common/shell/show_sub_form.h"
#include "output/clock/report_clock.h"
#include "output/html_report.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/sum_form.h"
#include "ui/dialogs/version_form.h"
#include "ui/main_window/result_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// The views of the result beside the list: the summary of the last scan, the
// about window and the HTML report.
namespace zwirnel {

namespace {

// The report's options as the options window holds them at this moment, with
// the list's column captions in index order and, while the filter hides sets, the shown
// sets alone.
ReportOptions OptionsOf(const TOptionsForm& options, const ResultModel& list)
{
    ReportOptions report;
    for (int line = 0; line < options.HTMLHeader->count(); ++line)
        report.headerLines.push_back(options.HTMLHeader->itemText(line).toStdString());
    report.title = options.ExportTitle->text().toStdString();
    for (int column = 0; column < list.columnCount(); ++column)
        report.columnCaptions.push_back(
            list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    for (int item = 0; item < options.ExportSummary->count(); ++item) {
        const QListWidgetItem* entry = options.ExportSummary->item(item);
        report.summary.push_back({entry->text().toStdString(), entry->checkState() == Qt::Checked});
    }
    report.exportProtected = options.ExportProtected->isChecked();
    report.exportW3C = options.ExportW3C->isChecked();
    if (list.Filtered())
        report.writtenSet = [&list](const TreeNode& header) { return list.ShowsSetOf(header); };
    return report;
}

// The extension from the last dot of the file name, compared with A to Z
// lowered only.
bool HasHtmlExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return false;
    QString extension = name.mid(dot);
    for (QChar& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return extension == ".html" || extension == ".htm";
}

}  // namespace

void TMainForm::SummaryClick()
{
    ShowSubForm(sumForm_, this, kSubFormShow);
    QPlainTextEdit* memo = sumForm_->Memo;
    memo->clear();
    for (const std::string& line : ScanSummary::Of(ScanObject).WindowLines())
        memo->appendPlainText(QString::fromStdString(line));
}

void TMainForm::VersionClick()
{
    ShowSubForm(versionForm_, this, kSubFormShow);
}

void TMainForm::ExportClick()
{
    if (Tree.GetFirst() == nullptr)
        return;
    if (SaveDialog == nullptr) {
        SaveDialog = new QFileDialog(this);
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog->setNameFilter(QStringLiteral("HTML (*.html *.htm)"));
        SaveDialog->setOption(QFileDialog::HideNameFilterDetails);  // shows "HTML" alone
    }
    // With no name in it the dialog gives its folder.
    if (const QString current = SaveDialog->selectedFiles().value(0);
        current.isEmpty() || QFileInfo(current).isDir())
        SaveDialog->selectFile(QStringLiteral("Report.html"));
    SaveDialog->setWindowTitle(QString::fromUtf8("Exportieren..."));
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    QString fileName = SaveDialog->selectedFiles().first();
    if (!HasHtmlExtension(fileName)) {
        fileName += QStringLiteral(".html");
        SaveDialog->selectFile(fileName);
        // The dialog asked about the name as typed; a file under the longer name would
        // otherwise be replaced without a word.
        if (QFileInfo::exists(fileName) &&
            ShowMessageBox("Die Datei \"" + QFileInfo(fileName).fileName() +
                               "\" ist schon vorhanden.\r\nSoll sie ersetzt werden?",
                           QStringLiteral("Exportieren"), kMbYesNo | kMbIconWarning) != kIdYes)
            return;
    }
    ExportHtml(QStringToPath(fileName));
}

void TMainForm::ExportHtml(const std::string& fileName)
{
    const std::string report = BuildHtmlReport(Tree, ScanSummary::Of(ScanObject),
                                               OptionsOf(*optionsForm_, *ListModel), LocalReportClock());
    if (!WriteReportFile(fileName, report)) {
        const QString name = QFileInfo(PathToQString(fileName)).fileName();
        ShowMessageBox("\"" + name + "\" konnte nicht exportiert werden.", QStringLiteral("Exportieren"),
                       kMbOk | kMbIconError);
        return;
    }
    if (ShowMessageBox(QStringLiteral("Soll die exportierte Datei nun angezeigt werden?") + FilterLine(),
                       QStringLiteral("Exportieren"), kMbYesNo | kMbIconQuestion) == kIdYes)
        OpenFile(fileName);
}

}  // namespace zwirnel
