#pragma once

#include <QColor>

namespace zwirnel {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& first, const QColor& second);

// The contrast that text needs to be read well (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// The contrast a default colour gets on a dark palette: the one it has on white, so that the
// rows keep their weight (black duplicates stand out, grey set headers recede), but never
// less than kReadableContrast.
double DarkPaletteContrast(const QColor& defaultColor);

// The colour shown for a row colour that is still at its default: on a light background the
// default itself; on a dark one the default lightened, its hue kept, just enough to reach
// DarkPaletteContrast against the background, or white where nothing less reaches it.
QColor ReadableDefault(const QColor& defaultColor, const QColor& background);

}  // namespace zwirnel
