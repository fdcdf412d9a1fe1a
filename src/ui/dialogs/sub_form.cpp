#include "ui/dialogs/sub_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace zwirnel {

TTntSubForm::TTntSubForm(QWidget* parent) : QDialog(parent)
{
    ApplySystemFont();
    // Key preview: the window sees every key of its controls before they do. Watching at the
    // application also covers controls that are created later (editors, inner viewports).
    qApp->installEventFilter(this);
}

void TTntSubForm::ApplySystemFont()
{
    QFont font = QApplication::font("QMessageBox");
    // Marked as set in every property, so that the children inherit all of it even where the
    // application has a font of its own for their class.
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
}

void TTntSubForm::MakeFixedDialog(const char* name, const QString& caption, QSize clientSize)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
}

QPushButton* TTntSubForm::AddOkButton(const char* name, QPoint place)
{
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(name);
    button->setGeometry(QRect(place, QSize(85, 25)));
    button->setDefault(true);
    return button;
}

void TTntSubForm::reject()
{
    close();
}

bool TTntSubForm::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::ThemeChange)
        ApplySystemFont();
    return handled;
}

// Closing hides the window and nothing else; QDialog's own handling would call reject().
void TTntSubForm::closeEvent(QCloseEvent* event)
{
    event->accept();
}

bool TTntSubForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != this)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace zwirnel
