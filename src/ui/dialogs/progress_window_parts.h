#pragma once

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// What the progress windows are made of, so that the scan's and the file commands' look alike:
// a small fixed window that stays on top, the program's search icon at the top right, the
// percentage bar across and the buttons in one row at the bottom.
namespace zwirnel {

// A button of the bottom row, `left` pixels from the window's left edge.
QPushButton* MakeProgressButton(QWidget* window, const char* text, int left);

// Puts `value` right of `caption`, by the caption's width in its current font, `gap` apart.
void PlaceRightOf(QLabel* caption, QLabel* value, int gap);

// The top of a progress window, made into `window` with its frame: what it does and the time
// it has taken, the icon, the bar, and the box below them that each window fills with lines
// of its own.
struct ProgressWindowTop {
    ProgressWindowTop(QWidget& window, const char* boxCaption);

    // Puts the status and the time right of their captions, whose widths follow the font;
    // both texts change while the window is up and may use the room up to the icon.
    void PlaceTopValues();

    QLabel *StatusLabel, *StatusLabelContent, *TimeLabel, *TimeLabelContent;
    QLabel* ImageSearch;
    QProgressBar* ProgressBar;
    QGroupBox* GroupBox;
};

}  // namespace zwirnel
