/*
 * Paints one colour and reports presses; setColor repaints only on a real change.
 */
#include "ui/dialogs/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace zwirnel {

ColorSwatch::ColorSwatch(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

void ColorSwatch::setColor(QColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(color_);
    // The outline extends one pixel past the given width and height, so a 20 by 10 widget draws 19
    // by 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

}  // namespace zwirnel
