#pragma once

namespace zwirnel {

// The application as a whole, as the task bar sees it: every visible top-level window is
// minimized or restored together.
void MinimizeApplication();
void RestoreApplication();
bool ApplicationMinimized();

}  // namespace zwirnel
