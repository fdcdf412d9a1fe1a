/*
 * Builds a fixed-size window around a read-only text box that other code fills through the public
 * Memo, with an OK button that closes it.
 */
#include "ui/dialogs/sum_form.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zwirnel {

TSumForm::TSumForm(QWidget* parent) : TTntSubForm(parent)
{
    MakeFixedDialog("SumForm", QStringLiteral("Zusammenfassung"), {382, 235});

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setGeometry(16, 16, 349, 161);
    Memo->setReadOnly(true);
    // Base is the box's background; in the button colour it does not look like an input field.
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Memo->setPalette(palette);

    ButtonOK = AddOkButton("ButtonOK", {155, 194});
    connect(ButtonOK, &QPushButton::clicked, this, &TSumForm::OKClick);
}

void TSumForm::OKClick()
{
    close();
}

}  // namespace zwirnel
