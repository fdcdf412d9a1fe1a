/*
 * Filters the whole application's events and turns those that count into one deferred handler
 * call, with pending_ absorbing further requests until the timer fires.
 */
#include "ui/main_window/idle_scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace zwirnel {

namespace {

bool CanChangeState(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::ContextMenu:
        return true;
    // Paint and timer events, for instance, end here and start no run.
    default:
        return false;
    }
}

}  // namespace

IdleScheduler::IdleScheduler(std::function<void()> onIdle, QObject* parent)
    : QObject(parent), onIdle_(std::move(onIdle))
{
    QCoreApplication::instance()->installEventFilter(this);
}

void IdleScheduler::Schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the handler runs, so that a Schedule() from inside it arms a new timer
        // instead of being dropped.
        pending_ = false;
        onIdle_();
    });
}

bool IdleScheduler::eventFilter(QObject* watched, QEvent* event)
{
    if (CanChangeState(event->type()))
        Schedule();
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace zwirnel
