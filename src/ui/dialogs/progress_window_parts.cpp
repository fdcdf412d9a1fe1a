#include "ui/dialogs/progress_window_parts.h"

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zwirnel {

namespace {

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 220;
constexpr int kIconSize = 32;

}  // namespace

void MakeProgressFrame(QWidget& window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(kClientWidth, kClientHeight);
}

QLabel* MakeProgressIcon(QWidget* window)
{
    auto* image = new QLabel(window);
    image->move(376, 16);
    const QIcon icon(QStringLiteral(":/ZFind"));
    if (!icon.isNull())
        image->setPixmap(icon.pixmap(kIconSize, kIconSize));
    image->resize(kIconSize, kIconSize);
    return image;
}

QProgressBar* MakeProgressBar(QWidget* window)
{
    auto* bar = new QProgressBar(window);
    bar->setGeometry(16, 64, 400, 18);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

QPushButton* MakeProgressButton(QWidget* window, const char* text, int left)
{
    auto* button = new QPushButton(QString::fromUtf8(text), window);
    button->setGeometry(left, 180, 120, 25);
    button->setAutoDefault(false);
    return button;
}

void PlaceRightOf(QLabel* caption, QLabel* value, int gap)
{
    caption->adjustSize();
    value->move(caption->x() + caption->width() + gap, value->y());
}

}  // namespace zwirnel
