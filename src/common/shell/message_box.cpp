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
    box.setTextFormat(Qt::PlainText);
    if ((flags & kButtonBits) == kMbYesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        yes->setText(QStringLiteral("Ja"));
        QPushButton* no = box.addButton(QMessageBox::No);
        no->setText(QStringLiteral("Nein"));
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? kIdYes : kIdNo;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    box.setEscapeButton(ok);
    box.exec();
    return kIdOk;
}

}  // namespace zwirnel
