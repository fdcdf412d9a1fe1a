#pragma once

#include "ui/dialogs/sub_form.h"

class QLabel;
class QPushButton;

namespace zwirnel {

// The program's icon, version and last change, with its rights and licence notices.
class TVersionForm : public TTntSubForm {
public:
    explicit TVersionForm(QWidget* parent);

    void CloseClick();

    QLabel* Logo;
    QLabel* InfoLabel;
    QLabel* NoticeLabel;
    QPushButton* Button;

private:
    void FormCreate();
};

}  // namespace zwirnel
