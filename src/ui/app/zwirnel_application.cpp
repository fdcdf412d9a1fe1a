/*
 * Routes event delivery through DeliverShowingErrors, so a throwing handler yields false.
 */
#include "ui/app/zwirnel_application.h"

#include "ui/app/handler_errors.h"

namespace zwirnel {

bool ZwirnelApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

}  // namespace zwirnel
