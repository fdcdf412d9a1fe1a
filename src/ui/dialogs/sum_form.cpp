#include "ui/dialogs/sum_form.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zwirnel {

TSumForm::TSumForm(QWidget* parent) : TTntSubForm(parent)
{
    setObjectName("SumForm");
    setWindowTitle(QStringLiteral("Zusammenfassung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(382, 235);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setGeometry(16, 16, 349, 161);
    Memo->setReadOnly(true);
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Memo->setPalette(palette);

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setGeometry(155, 194, 85, 25);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TSumForm::OKClick);
}

void TSumForm::OKClick()
{
    close();
}

}  // namespace zwirnel
