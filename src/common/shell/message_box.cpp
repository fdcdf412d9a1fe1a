/*
 * Translates Windows-style flags into a QMessageBox and the clicked button back into an
 * identifier. The lowest hexadecimal digit of the flags selects the buttons, the next one the
 * icon, and a separate bit the default button.
 */
#include "common/shell/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zwirnel {
namespace {

constexpr unsigned kButtonBits = 0x0F;
constexpr unsigned kIconBits = 0xF0;

QMessageBox::Icon IconOf(unsigned flags)
{
    // The icon field is compared as a whole because its values share bits: 0x30 contains both 0x10
    // and 0x20.
    switch (flags & kIconBits) {
    case kMbIconError:
        return QMessageBox::Critical;
    case kMbIconQuestion:
        return QMessageBox::Question;
    case kMbIconWarning:
        return QMessageBox::Warning;
    case kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int ShowMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IconOf(flags), caption, shown, QMessageBox::NoButton, QApplication::activeWindow());
    // Keeps a file name that contains tags from being rendered as markup.
    box.setTextFormat(Qt::PlainText);
    const unsigned buttons = flags & kButtonBits;
    if (buttons == kMbYesNo || buttons == kMbYesNoCancel) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        yes->setText(QStringLiteral("Ja"));
        QPushButton* no = box.addButton(QMessageBox::No);
        no->setText(QStringLiteral("Nein"));
        QPushButton* cancel = nullptr;
        if (buttons == kMbYesNoCancel) {
            cancel = box.addButton(QMessageBox::Cancel);
            cancel->setText(QStringLiteral("Abbrechen"));
        }
        box.setDefaultButton((flags & kMbDefButton2) != 0 ? no : yes);
        // Escape answers Abbrechen where that button exists, otherwise Nein, so it can never
        // confirm.
        box.setEscapeButton(cancel ? cancel : no);
        box.exec();
        if (box.clickedButton() == yes)
            return kIdYes;
        return box.clickedButton() == no ? kIdNo : (cancel ? kIdCancel : kIdNo);
    }
    // Button bits other than the two question styles end here, with one button and one possible
    // answer.
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    box.setEscapeButton(ok);
    box.exec();
    return kIdOk;
}

}  // namespace zwirnel
