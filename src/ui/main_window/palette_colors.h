#pragma once

#include <QColor>

namespace zwirnel {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& first, const QColor& second);

// The contrast that text needs to be read well (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// The colour shown for a row colour that is still at its default: on a light background the
// default itself; on a dark one the default lightened, its hue kept, just enough to reach
// kReadableContrast against the background (white where nothing less does).
QColor ReadableDefault(const QColor& defaultColor, const QColor& background);

}  // namespace zwirnel
