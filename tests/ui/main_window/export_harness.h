#pragma once

#include "program_harness.h"

#include "common/shell/answer_modal.h"
#include "ui/main_window/main_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zwirnel::test {

// Exporting the result from the main window through its save dialog.
class ExportTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // Runs "Exportieren..." typing `typed` into the save dialog; the message boxes that
    // follow are recorded and answered in turn with `answers`, the last one for every further
    // box, or with OK where that is the only button.
    void ExportAs(const QString& typed, std::vector<QMessageBox::StandardButton> answers = {QMessageBox::No})
    {
        bool acceptQueued = false;
        std::size_t asked = 0;
        int dialogTurns = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (acceptQueued)
                    return;
                if (++dialogTurns > 1) {
                    ADD_FAILURE() << "the save dialog did not take " << typed.toStdString();
                    dialog->reject();
                    return;
                }
                dialogTitle = dialog->windowTitle();
                proposed = dialog->selectedFiles().value(0);
                // Typed into the dialog's own name field. The proposed file may also be
                // selected in the file list, which would win over the typed name; Qt drops
                // that selection only while the name field has the focus, which an offscreen
                // window need not have, so it is dropped here as typing would.
                dialog->findChild<QAbstractItemView*>("listView")->clearSelection();
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                // Later, so that a question the dialog itself asks is answered as well.
                acceptQueued = true;
                QTimer::singleShot(0, dialog, [dialog, &acceptQueued] {
                    acceptQueued = false;
                    QMetaObject::invokeMethod(dialog, "accept");
                });
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                const QMessageBox::StandardButton answer = answers.at(std::min(asked++, answers.size() - 1));
                boxes.push_back(Read(*box));
                box->button(box->buttons().contains(box->button(answer)) ? answer : QMessageBox::Ok)->click();
            }
        });
        Main().MExport->trigger();
    }

    QString dialogTitle;
    QString proposed;
    std::vector<SeenMessageBox> boxes;
};

inline std::string Content(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace zwirnel::test
