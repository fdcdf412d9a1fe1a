#pragma once

#include <QApplication>

namespace zwirnel {

// The application object: an error that escapes an event handler is shown, not fatal.
class ZwirnelApplication : public QApplication {
public:
    ZwirnelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zwirnel
