#pragma once

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// What the progress windows are made of, so that the scan's and the file commands' look alike:
// a small fixed window that stays on top, the program's search icon at the top right, the
// percentage bar across and the buttons in one row at the bottom.
namespace zwirnel {

void MakeProgressFrame(QWidget& window);
QLabel* MakeProgressIcon(QWidget* window);
QProgressBar* MakeProgressBar(QWidget* window);
// A button of the bottom row, `left` pixels from the window's left edge.
QPushButton* MakeProgressButton(QWidget* window, const char* text, int left);

// Puts `value` right of `caption`, by the caption's width in its current font, `gap` apart.
void PlaceRightOf(QLabel* caption, QLabel* value, int gap);

}  // namespace zwirnel
