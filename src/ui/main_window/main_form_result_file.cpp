#include "ui/main_window/main_form.h"

#include "common/shell/message_box.h"
#include "output/result_file/result_json_reader.h"
#include "output/result_file/result_json_writer.h"
#include "ui/main_window/result_model.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>

// A result kept in a file between runs: saved from the list, opened into it.
namespace zwirnel {

namespace {

const QString kSaveCaption = QStringLiteral("Ergebnis speichern");
const QString kOpenCaption = QString::fromUtf8("Ergebnis öffnen");

}  // namespace

void TMainForm::ScanBegins()
{
    resultContext_ = {};
    resultContext_.roots = ScanObject.FRoots;
    resultContext_.time = IsoUtcTime(std::chrono::system_clock::now());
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
        SaveResult(QFile::encodeName(*fileName).toStdString());
}

void TMainForm::OpenResultClick()
{
    if (const auto fileName = ChooseResultFile(QFileDialog::AcceptOpen, "Ergebnis öffnen..."))
        OpenResult(QFile::encodeName(*fileName).toStdString());
}

void TMainForm::SaveResult(const std::string& fileName)
{
    const std::string text = ResultFileText(Tree, ScanSummary::Of(ScanObject), resultContext_);
    // Written beside and put in place only when complete, so that a failure midway leaves an
    // earlier result of the same name whole.
    const QString path = QFile::decodeName(QByteArray::fromStdString(fileName));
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
    ResultFileContents contents;
    try {
        contents = ReadResultFile(fileName, opened);
    } catch (const InvalidResultFile& refusal) {
        ShowMessageBox(QString::fromUtf8(refusal.what()), kOpenCaption, kMbOk | kMbIconError);
        return;
    }
    DetachResult();
    Tree.Swap(opened);
    ScanObject.FFound = contents.summary.found;
    ScanObject.FCandidates = contents.summary.candidates;
    ScanObject.FProcessed = contents.summary.processed;
    ScanObject.FElapsed = contents.summary.elapsed;
    resultContext_ = std::move(contents.context);
    AttachResult();
    StatusbarFill();
}

}  // namespace zwirnel
