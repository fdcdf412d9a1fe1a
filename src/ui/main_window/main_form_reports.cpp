#include "ui/main_window/main_form.h"

#include "common/shell/message_box.h"
#include "common/shell/shell_actions.h"
#include "common/shell/sub_form.h"
#include "common/text_forms.h"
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

// The views of the result beside the list: the summary of the last scan, the about window
// and the HTML report.
namespace zwirnel {

void TMainForm::SummaryClick()
{
    ShowSubForm(sumForm_, this, kSubFormShow);
    QPlainTextEdit* memo = sumForm_->Memo;
    memo->clear();
    const std::string lines[] = {
        "Gefundene Dateien: " + FormatCount(ScanObject.FFound),
        "Durchsuchte Dateien: " + FormatCount(ScanObject.FProcessed),
        "Duplikate: " + FormatCount(ScanObject.CountNodes(nkDuplicate)),
        "",
        "Belegter Speicherplatz: " + FormatSize(ScanObject.SumSizes(nkDuplicate)),
        "Dauer: " + FormatDuration(ScanObject.FElapsed),
    };
    for (const std::string& line : lines)
        memo->appendPlainText(QString::fromStdString(line));
}

void TMainForm::VersionClick()
{
    ShowSubForm(versionForm_, this, kSubFormShow);
}

}  // namespace zwirnel
