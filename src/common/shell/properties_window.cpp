/*
 * Fills a dialog with label and value rows for one file, taken from its path and a single status
 * query. Name and folder are shown in any case, the other rows only when the status could be read.
 * The values are a snapshot from the constructor and are not refreshed while the window is open.
 */
#include "common/shell/properties_window.h"

#include "common/path_text.h"
#include "common/shell/date_text.h"
#include "common/shell/display_name.h"
#include "common/text_forms.h"
#include "platform/file_status.h"
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace zwirnel {
namespace {

// "rwxr-xr-x" as file managers show it, with the octal form for those who know it.
QString PermissionText(std::uint32_t permissions)
{
    QString text;
    const char letters[] = {'r', 'w', 'x'};
    // Runs from the owner's read bit (8) down to the execute bit for others (0), while (8 - bit) %
    // 3 cycles through r, w, x. Permissions of octal 644 give "rw-r--r-- (0644)".
    for (int bit = 8; bit >= 0; --bit)
        text += (permissions & (1u << bit)) != 0 ? QChar::fromLatin1(letters[(8 - bit) % 3])
                                                 : QChar::fromLatin1('-');
    return text + QStringLiteral(" (%1)").arg(permissions, 4, 8, QChar::fromLatin1('0'));
}

}  // namespace

PropertiesWindow::PropertiesWindow(const std::string& path, QWidget* parent) : QDialog(parent)
{
    const auto [folder, name] = platform::SplitPath(path);
    setWindowTitle(QStringLiteral("Eigenschaften von ") + DisplayName(name));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddRow(form, QStringLiteral("Name:"), DisplayName(name));
    AddRow(form, QStringLiteral("Ordner:"), DisplayName(folder));

    if (const std::optional<platform::FileStatus> status = platform::StatusOf(path)) {
        AddRow(
            form, QStringLiteral("Größe:"),
            QString::fromStdString(FormatSize(status->size) + " (" + FormatCount(status->size) + " Byte)"));
        // The default match mode may look into the file's content as well as its name. It gets the
        // converted path, not the display name, because it has to reach the file.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(PathToQString(path));
        AddRow(form, QStringLiteral("Typ:"),
               type.comment() + QStringLiteral(" (") + type.name() + QStringLiteral(")"));
        AddRow(form, QStringLiteral("Geändert:"), DateText(status->modifiedMs));
        AddRow(form, QStringLiteral("Letzter Zugriff:"), DateText(status->accessedMs));
        AddRow(form, QStringLiteral("Berechtigungen:"), PermissionText(status->permissions));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    // Close has the reject role in a button box, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void PropertiesWindow::AddRow(QFormLayout* form, const QString& label, const QString& value)
{
    auto* text = new QLabel(value, this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Left to itself, a QLabel guesses the format and could show a name with tags as rich text.
    text->setTextFormat(Qt::PlainText);
    form->addRow(label, text);
}

}  // namespace zwirnel
