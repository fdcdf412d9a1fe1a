#pragma once

#include <QIcon>

namespace zwirnel {

// The program's icon in both of its drawn sizes (":/Zwirnel" 48 × 48, ":/Zwirnel16" 16 × 16),
// so that small places get the small drawing instead of a scaled-down large one.
QIcon ApplicationIcon();

}  // namespace zwirnel
