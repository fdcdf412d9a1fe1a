#pragma once

#include <QPointer>
#include <QWidget>

namespace zwirnel {

// Show commands, numbered like the Windows ones.
inline constexpr int kSubFormHide = 0, kSubFormModal = 1, kSubFormShow = 5;

// Creates the one instance of a secondary window on first use, with `owner` as its Qt parent,
// then hides it (mode 0), shows it modally (1) or shows it without blocking (5); any other mode
// only creates it.
template <class Form>
void ShowSubForm(QPointer<Form>& instance, QWidget* owner, int mode)
{
    if (instance.isNull())
        instance = new Form(owner);
    switch (mode) {
    case kSubFormHide:
        instance->hide();
        break;
    case kSubFormModal:
        instance->exec();
        break;
    case kSubFormShow:
        instance->show();
        instance->raise();
        instance->activateWindow();
        break;
    default:
        break;
    }
}

}  // namespace zwirnel
