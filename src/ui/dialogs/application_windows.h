#pragma once

class QWidget;

namespace zwirnel {

// The application as a whole, as the task bar sees it: every visible top-level window is
// minimized or restored together.
void MinimizeApplication();
void RestoreApplication();
bool ApplicationMinimized();

// Puts `window` by its outer size in the middle of the whole primary screen (not the work area).
void CenterOnPrimaryScreen(QWidget& window);

}  // namespace zwirnel
