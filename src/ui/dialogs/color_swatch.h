#pragma once

#include <QColor>
#include <QWidget>

namespace zwirnel {

// A filled rectangle with a button-shadow outline that shows one colour option. A press of
// any mouse button asks for a new colour.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QColor color, QWidget* parent);

    QColor color() const { return color_; }
    void setColor(QColor color);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor color_;
};

}  // namespace zwirnel
