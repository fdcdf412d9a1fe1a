#include "ui/dialogs/application_windows.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace zwirnel {

namespace {

bool applicationMinimized = false;

// Ordinary windows only: menus, tool tips and the like come and go on their own.
bool IsApplicationWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace

void MinimizeApplication()
{
    // Set first: minimizing the windows reports back to them, and they must see that the
    // application as a whole is already on its way down.
    applicationMinimized = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsApplicationWindow(widget))
            widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    }
}

void RestoreApplication()
{
    applicationMinimized = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsApplicationWindow(widget) && widget->isMinimized())
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    }
}

bool ApplicationMinimized()
{
    return applicationMinimized;
}

void CenterOnPrimaryScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.x() + (area.width() - outer.width()) / 2,
                area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace zwirnel
