#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zwirnel::test {

// While it lives, hands every modal window to `answer` as soon as it is shown; `answer` must
// close it. Counting the answers also shows that no box came up where none should.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++answered_;
                answer_(modal);
            }
        });
        timer_.start();
    }
    int Answered() const { return answered_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int answered_ = 0;
};

// What a message box showed, read before it is answered.
struct SeenMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;  // the one Enter presses
};

inline SeenMessageBox Read(const QMessageBox& box)
{
    SeenMessageBox seen{box.text(), box.windowTitle(), box.icon(), {}, {}};
    for (const QAbstractButton* button : box.buttons())
        seen.buttons << button->text();
    if (const QPushButton* button = box.defaultButton())
        seen.defaultButton = button->text();
    return seen;
}

}  // namespace zwirnel::test
