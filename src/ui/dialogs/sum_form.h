#pragma once

#include "ui/dialogs/sub_form.h"

class QPlainTextEdit;
class QPushButton;

namespace zwirnel {

// Six lines about the last scan; the main window fills them each time it shows the window.
class TSumForm : public TTntSubForm {
public:
    explicit TSumForm(QWidget* parent);

    void OKClick();

    QPlainTextEdit* Memo;
    QPushButton* ButtonOK;
};

}  // namespace zwirnel
