/*
 * Builds the shared upper part and the buttons of the progress windows at fixed pixel positions.
 * The constructor of ProgressWindowTop sets the frame and creates the widgets as children of the
 * window, which therefore owns them. PlaceTopValues then replaces the provisional places of the
 * two values with ones measured from the captions, and has to run again when the font changes.
 */
#include "ui/dialogs/progress_window_parts.h"

#include "ui/dialogs/dialog_controls.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zwirnel {

namespace {

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 220;
constexpr int kIconSize = 32;

void MakeProgressFrame(QWidget& window)
{
    // With CustomizeWindowHint only the hints named here apply, so there is no maximise button, in
    // keeping with the fixed size.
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
    // Sized even without a pixmap, though PlaceTopValues needs only its left edge as the limit for
    // the texts.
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

}  // namespace

QPushButton* MakeProgressButton(QWidget* window, const char* text, int left)
{
    auto* button = new QPushButton(QString::fromUtf8(text), window);
    button->setGeometry(left, 180, 120, 25);
    // Keeps the Enter key in a dialog from pressing the button merely because it has the focus.
    button->setAutoDefault(false);
    return button;
}

void PlaceRightOf(QLabel* caption, QLabel* value, int gap)
{
    caption->adjustSize();
    value->move(caption->x() + caption->width() + gap, value->y());
}

ProgressWindowTop::ProgressWindowTop(QWidget& window, const char* boxCaption)
{
    MakeProgressFrame(window);
    StatusLabel = MakeLabel(&window, "Status:", 16, 16);
    StatusLabelContent = MakeLabel(&window, "...", 120, 16);
    TimeLabel = MakeLabel(&window, "Verstrichene Zeit:", 16, 36);
    TimeLabelContent = MakeLabel(&window, "...", 120, 36);
    ImageSearch = MakeProgressIcon(&window);
    ProgressBar = MakeProgressBar(&window);
    GroupBox = new QGroupBox(QString::fromUtf8(boxCaption), &window);
    GroupBox->setGeometry(16, 92, 400, 75);
}

void ProgressWindowTop::PlaceTopValues()
{
    StatusLabel->adjustSize();
    PlaceRightOf(TimeLabel, TimeLabelContent, 15);
    // Both values share the column set by the time caption. If that caption is 100 wide, they
    // start at 16 + 100 + 15 = 131 and get 376 - 8 - 131 = 237 pixels, ending 8 short of the icon.
    StatusLabelContent->move(TimeLabelContent->x(), StatusLabelContent->y());
    for (QLabel* value : {StatusLabelContent, TimeLabelContent})
        value->resize(ImageSearch->x() - 8 - value->x(), value->sizeHint().height());
}

}  // namespace zwirnel
