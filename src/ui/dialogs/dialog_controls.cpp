/*
 * Creates labels that belong to their parent, reading the text as UTF-8.
 */
#include "ui/dialogs/dialog_controls.h"

#include <QLabel>

namespace zwirnel {

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace zwirnel
