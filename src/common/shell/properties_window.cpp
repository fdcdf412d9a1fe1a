#include "common/shell/properties_window.h"

#include "common/shell/display_name.h"
#include "common/text_forms.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace zwirnel {
namespace {

QString DateText(const timespec& time)
{
    const QDateTime when =
        QDateTime::fromMSecsSinceEpoch(qint64{time.tv_sec} * 1000 + time.tv_nsec / 1000000);
    return when.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
}

// "rwxr-xr-x" as file managers show it, with the octal form for those who know it.
QString PermissionText(mode_t mode)
{
    QString text;
    const char letters[] = {'r', 'w', 'x'};
    for (int bit = 8; bit >= 0; --bit)
        text +=
            (mode & (1u << bit)) != 0 ? QChar::fromLatin1(letters[(8 - bit) % 3]) : QChar::fromLatin1('-');
    return text + QStringLiteral(" (%1)").arg(mode & 07777, 4, 8, QChar::fromLatin1('0'));
}

}  // namespace

PropertiesWindow::PropertiesWindow(const std::string& path, QWidget* parent) : QDialog(parent)
{
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    setWindowTitle(QStringLiteral("Eigenschaften von ") + DisplayName(name));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddRow(form, QStringLiteral("Name:"), DisplayName(name));
    AddRow(form, QStringLiteral("Ordner:"), DisplayName(folder));

    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        AddRow(
            form, QStringLiteral("Größe:"),
            QString::fromStdString(FormatSize(info.st_size) + " (" + FormatCount(info.st_size) + " Byte)"));
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString(path)));
        AddRow(form, QStringLiteral("Typ:"),
               type.comment() + QStringLiteral(" (") + type.name() + QStringLiteral(")"));
        AddRow(form, QStringLiteral("Geändert:"), DateText(info.st_mtim));
        AddRow(form, QStringLiteral("Letzter Zugriff:"), DateText(info.st_atim));
        AddRow(form, QStringLiteral("Berechtigungen:"), PermissionText(info.st_mode));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void PropertiesWindow::AddRow(QFormLayout* form, const QString& label, const QString& value)
{
    auto* text = new QLabel(value, this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setTextFormat(Qt::PlainText);
    form->addRow(label, text);
}

}  // namespace zwirnel
