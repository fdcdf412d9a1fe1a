#include "ui/main_window/main_form.h"

#include "common/path_text.h"
#include "common/shell/message_box.h"
#include "output/result_file/result_json_reader.h"
#include "output/result_file/result_json_writer.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/result_model.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// A result kept in a file between runs: saved from the list, opened into it.
namespace zwirnel {

namespace {

const QString kSaveCaption = QStringLiteral("Ergebnis speichern");
const QString kOpenCaption = QString::fromUtf8("Ergebnis öffnen");

}  // namespace

void TMainForm::ScanBegins()
{
    resultContext_ = ScanStartContext(ScanObject.FRoots, ScanObject.FFilters, {});
    listSource_ = cleanup::EntrySource::Scan;
    ScanObject.FIdenticalFolders = optionsForm_ && optionsForm_->SameFolders->isChecked();
}

std::optional<QString> TMainForm::ChooseResultFile(QFileDialog::AcceptMode mode, const char* caption)
{
    if (ResultDialog == nullptr) {
        ResultDialog = new QFileDialog(this);
        ResultDialog->setNameFilter(QStringLiteral("Zwirnel-Ergebnis (*.json)"));
        ResultDialog->setDefaultSuffix(QStringLiteral("json"));
    }
    ResultDialog->setAcceptMode(mode);
    ResultDialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                              : QFileDialog::ExistingFile);
    ResultDialog->setWindowTitle(QString::fromUtf8(caption));
    if (ResultDialog->exec() != QDialog::Accepted || ResultDialog->selectedFiles().isEmpty())
        return std::nullopt;
    return ResultDialog->selectedFiles().first();
}

void TMainForm::SaveResultClick()
{
    if (const auto fileName = ChooseResultFile(QFileDialog::AcceptSave, "Ergebnis speichern..."))
        SaveResult(QStringToPath(*fileName));
}

void TMainForm::OpenResultClick()
{
    if (const auto fileName = ChooseResultFile(QFileDialog::AcceptOpen, "Ergebnis öffnen..."))
        OpenResult(QStringToPath(*fileName));
}

void TMainForm::SaveResult(const std::string& fileName)
{
    // Protection is the one of now, not of the scan: it is what the list shows.
    ResultFileContext context = resultContext_;
    context.protectedFolders = ProtectedDirs.Folders();
    const auto isProtected = [this](std::string_view dir) { return ProtectedDirs.Covers(dir); };
    const std::string text = ResultFileText(Tree, ScanSummary::Of(ScanObject), context, isProtected);
    // Written beside and put in place only when complete, so that a failure midway leaves an
    // earlier result of the same name whole.
    const QString path = PathToQString(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        ShowMessageBox("\"" + QFileInfo(path).fileName() + "\" konnte nicht gespeichert werden.",
                       kSaveCaption, kMbOk | kMbIconError);
    }
}

void TMainForm::OpenResult(const std::string& fileName)
{
    ResultTree opened;
    Outcome<ResultFileContents> read = ReadResultFile(fileName, opened);
    if (!read) {
        ShowMessageBox(QString::fromStdString(read.Why()), kOpenCaption, kMbOk | kMbIconError);
        return;
    }
    ResultFileContents& contents = *read;
    // Its sets of identical folders are shown or not as "Gleiche Ordner zusammenfassen" says.
    DetachResult();
    Tree.Swap(opened);
    ScanObject.FFound = contents.summary.found;
    ScanObject.FCandidates = contents.summary.candidates;
    ScanObject.FProcessed = contents.summary.processed;
    ScanObject.FElapsed = contents.summary.elapsed;
    ScanObject.FFilters = {contents.context.minSize, contents.context.exclude};  // for summary and report
    ScanObject.FListing = contents.summary.listing;
    ScanObject.FIsolate = contents.summary.isolate;
    resultContext_ = std::move(contents.context);
    listSource_ = cleanup::EntrySource::ResultFile;
    // What was protected where the result was made stays protected here: a file is never
    // less safe for having been reviewed on another desktop.
    for (const std::string& folder : resultContext_.protectedFolders)
        ProtectedDirs.Add(folder);
    AttachResult();
    StatusbarFill();
    ProtectionChanged();
}

}  // namespace zwirnel
