#include "ui/app/application_setup.h"

#include "resources/application_icon.h"
#include "common/application_title.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace zwirnel {

void PrepareApplication(QApplication& application)
{
    // No display name: on xcb it would be appended to every window title.
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setEffectEnabled(Qt::UI_FadeMenu);
    // The main window ends the program when it closes, also while the progress window or
    // another secondary window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace zwirnel
