#pragma once

class QLabel;
class QWidget;

namespace zwirnel {

// A label at `left`, `top` as large as its text needs.
QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top);

}  // namespace zwirnel
